// SharedGroupsWorld.h - a test profile whose vendor container holds a group of one name under two vendors
// whose sub-options are otherwise, so that a vendor change keeps the group and reads what it holds anew.
#pragma once

#include "VendorProfileWorld.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"

#include <string>

namespace tav::test {

/// The profile "Shared Groups": VendorSpecific holds the group Shared (43/7) under AA-AA-AA and under
/// BB-BB-BB alike, and in it the group Inner (43/7/3) alike, but what they hold is otherwise under each
/// vendor: 43/7/1 is ValueA or ValueB (a number under both), 43/7/2 the string AlphaText or the number list
/// BetaNum, 43/7/3/1 the string DeepA or the number list DeepB. A vendor change keeps Shared and Inner as
/// they are and reads their children again, one and two levels below the vendor container.
class SharedGroupsWorld : public VendorProfileWorld<SharedGroupsWorld> {
public:
    static constexpr const char* kSpec = "Shared Groups";

    /// The records of the profile.
    static std::string records() {
        struct Vendor {
            const char* id;
            const char* first;
            const char* text;
            const char* deep;
            /// The type of the text and the deep option, with the lines it takes.
            const char* type;
            const char* more;
        };
        std::string records = vendorProfileBase();
        for (const Vendor& v : {Vendor{"0xaaaaaa", "ValueA", "AlphaText", "DeepA", "string", ""},
                                Vendor{"0xbbbbbb", "ValueB", "BetaNum", "DeepB", "8bit", "arrayed = true\n"}})
            records += vendorRecord("43/7", v.id, "Shared", "subencoded", "max_instances = 0\n") +
                       vendorRecord("43/7/1", v.id, v.first, "8bit") +
                       vendorRecord("43/7/2", v.id, v.text, v.type, v.more) +
                       vendorRecord("43/7/3", v.id, "Inner", "subencoded") +
                       vendorRecord("43/7/3/1", v.id, v.deep, v.type, v.more);
        return records;
    }
};

} // namespace tav::test
