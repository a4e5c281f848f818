// DocumentFuzzer.cpp - libFuzzer target: any text opened as a document body under a shipped profile (as
// the document the window edits) keeps what it read through save and open, generates the same file again, and
// that file imported and generated once more gives the same bytes.
#include "docsis_base/CDocument.h"
#include "docsis_base/FileChecks.h"
#include "docsis_base/ImportFile.h"
#include "docsis_base/ShippedWorld.h"
#include "standard/CException.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace tav;

/// Stops the run with what differs; libFuzzer keeps the input that made it.
[[noreturn]] void fail(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, first.c_str(), second.c_str());
    std::abort();
}

std::string hex(const CHexStore& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X ", bytes.data()[i]);
        text += pair;
    }
    return text;
}

bool same(const CHexStore& a, const CHexStore& b) {
    return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

/// The document's file, generated; empty with the failure's text when the generator refuses it.
CHexStore generate(CDocsisContext& context, CGeneralPtr<COption> root, std::string& refusal) {
    const std::string secret = "secret";
    try {
        return CBootfileImpl(&context).generateBootfile(root, CHexStore(secret.data(), secret.size(), "-"));
    } catch (CException& e) {
        refusal = e.text();
        return CHexStore();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096)
        return 0;
    const auto& [spec, profile] = test::ShippedWorld::instance().pick(data[0]);
    CDocsisContext& context = *profile;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

    // The body goes under the header a new document of the profile has, and the document is opened,
    // saved and opened again as the window does it. What a partly read body keeps is a document of its
    // own: it must hold through save and open.
    CDocument document(test::ShippedWorld::instance().profiles);
    document.create(spec);
    if (document.open(document.text() + body, "fuzz.cfg").kind != CDocument::Opened::Kind::Document)
        return 0;
    CGeneralPtr<COption> root = document.root();
    if (root->size() == 0)
        return 0;
    const std::string text = document.text();
    CDocument saved(test::ShippedWorld::instance().profiles);
    const CDocument::Opened opened = saved.open(text, "fuzz.cfg");
    if (opened.kind != CDocument::Opened::Kind::Document || !opened.failure.empty())
        fail("the saved document does not open", text, opened.failure);
    if (saved.text() != text)
        fail("the reopened document differs", text, saved.text());
    CGeneralPtr<COption> reopened = saved.root();

    std::string refusal;
    const CHexStore generated = generate(context, root, refusal);
    std::string again;
    const CHexStore regenerated = generate(context, reopened, again);
    if (refusal != again || !same(generated, regenerated))
        fail("the reopened document generates another file", hex(generated) + refusal,
             hex(regenerated) + again);
    if (generated.size() == 0)
        return 0;
    // A document may ask for a PacketCable file without its hash, which the check would miss.
    CGeneralPtr<COption> suppress;
    const bool hashed = !root->find(CTagPath(0xFFFFFFFFu), suppress, OPTION_UNKNOWN, 0) ||
                        suppress->size() == 0 || suppress->string() == "0";
    const std::string fault =
        test::verifyFile(generated, test::FileLayout{spec.find("PacketCable") != std::string::npos},
                         CHexStore("secret", 6, "-"));
    if (hashed && !fault.empty())
        fail("the generated file does not verify", fault, hex(generated));

    // The generated file imported and generated again is the same file, but for the BER form of SNMP
    // objects typed as bytes, which generating writes in its own form: that file imports as the same
    // document. A setting of the generator's own, such as the suppressed hash, is not in the file.
    if (!hashed)
        return 0;
    CBootfileImpl::ImportReport report;
    CGeneralPtr<COption> imported = test::importFile(context, generated, &report);
    std::string third;
    const CHexStore thirdBytes = generate(context, imported, third);
    if (!same(generated, thirdBytes) && test::importFile(context, thirdBytes)->string() != imported->string())
        fail("the generated file imported generates another file", hex(generated), hex(thirdBytes) + third);
    return 0;
}
