// SharedGroupsWorld.h - a test profile whose vendor container holds a group of one name under two vendors
// whose sub-options are otherwise, so that a vendor change keeps the group and reads what it holds anew.
#pragma once

#include "DocsisFixture.h"
#include "TwoVendorsWorld.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"

#include <string>
#include <tuple>

namespace tav::test {

/// The profile "Shared Groups": VendorSpecific holds the group Shared (43/7) under AA-AA-AA and under
/// BB-BB-BB alike, and in it the group Inner (43/7/3) alike, but what they hold is otherwise under each
/// vendor: 43/7/1 is ValueA or ValueB (a number under both), 43/7/2 the string AlphaText or the number list
/// BetaNum, 43/7/3/1 the string DeepA or the number list DeepB. A vendor change keeps Shared and Inner as
/// they are and reads their children again, one and two levels below the vendor container.
class SharedGroupsWorld {
public:
    static constexpr const char* kSpec = "Shared Groups";

    /// One per test program, for the tests that only read it.
    static SharedGroupsWorld& instance() {
        static SharedGroupsWorld world;
        return world;
    }

    SharedGroupsWorld() { loadVendorProfile(world, profiles, kSpec, records()); }

    /// The records of the profile.
    static std::string records() {
        std::string records = vendorProfileBase();
        for (const auto& [vendor, first, text, deep] :
             {std::tuple<std::string, std::string, std::string, std::string>{
                  "0xaaaaaa", "ValueA", "AlphaText\ntype = string", "DeepA\ntype = string"},
              std::tuple<std::string, std::string, std::string, std::string>{
                  "0xbbbbbb", "ValueB", "BetaNum\ntype = 8bit\narrayed = true",
                  "DeepB\ntype = 8bit\narrayed = true"}}) {
            records += vendorRecord("43/7", vendor, "Shared", "subencoded", "max_instances = 0\n") +
                       vendorRecord("43/7/1", vendor, first, "8bit") +
                       "tagpath = 43/7/2\nvendor_id = " + vendor + "\nname = " + text + "\n\n" +
                       vendorRecord("43/7/3", vendor, "Inner", "subencoded") +
                       "tagpath = 43/7/3/1\nvendor_id = " + vendor + "\nname = " + deep + "\n\n";
        }
        return records;
    }

    DocsisWorld world;
    /// Spec name -> context: the profile alone.
    CDocument::Profiles profiles;
};

} // namespace tav::test
