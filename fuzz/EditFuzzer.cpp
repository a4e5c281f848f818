// EditFuzzer.cpp - libFuzzer target: the input spells a random edit script on a document of a shipped
// profile or a test profile of vendors (its first byte the profile, the rest every choice of the script),
// and every step is checked as
// the document's property test checks it (EditScript lists the checks): the text opens again as itself, a
// refused step changes nothing, an edit changes only what it names, a Cut and its Paste back give the
// option and its container back, raw bytes and containers typed whole go where their parts would.
#include "docsis_base/EditScript.h"
#include "docsis_base/NestedVendorsWorld.h"
#include "docsis_base/SharedGroupsWorld.h"
#include "docsis_base/ShippedWorld.h"
#include "docsis_base/TwoVendorsWorld.h"
#include "docsis_base/VendorShapesWorld.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 4096)
        return 0;
    // The shipped profiles, then the four test profiles whose vendor containers a vendor change reads
    // again, keeps as bytes inside bytes, or keeps while it reads what they hold anew, and whose identifiers
    // stand outside their containers or are numbers.
    const tav::CDocument::Profiles& shipped = tav::test::ShippedWorld::instance().profiles;
    const size_t pick = data[0] % (shipped.size() + 4);
    const tav::CDocument::Profiles* profiles = &shipped;
    std::string spec;
    if (pick < shipped.size()) {
        spec = tav::test::ShippedWorld::instance().pick(static_cast<uint8_t>(pick)).first;
    } else if (pick == shipped.size()) {
        profiles = &tav::test::TwoVendorsWorld::instance().profiles;
        spec = tav::test::TwoVendorsWorld::kSpec;
    } else if (pick == shipped.size() + 1) {
        profiles = &tav::test::NestedVendorsWorld::instance().profiles;
        spec = tav::test::NestedVendorsWorld::kSpec;
    } else if (pick == shipped.size() + 2) {
        profiles = &tav::test::SharedGroupsWorld::instance().profiles;
        spec = tav::test::SharedGroupsWorld::kSpec;
    } else {
        profiles = &tav::test::VendorShapesWorld::instance().profiles;
        spec = tav::test::VendorShapesWorld::kSpec;
    }
    tav::test::ByteChoices choices(data + 1, size - 1);
    tav::test::EditScript script(
        *profiles, spec, choices,
        [](const std::string& violation) {
            // libFuzzer keeps the input that made it.
            std::fprintf(stderr, "%s\n", violation.c_str());
            std::abort();
        },
        "fuzz input");
    script.play(64);
    return 0;
}
