// TwoVendorsWorld.h - a test profile whose vendor container holds a group under two vendors, so that a
// vendor change reads a container again under another vendor, which no shipped profile does.
#pragma once

#include "VendorProfileWorld.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"

#include <string>
#include <utility>

namespace tav::test {

/// The profile "Two Vendors": its vendor container holds a group under two vendors, AA-AA-AA and BB-BB-BB,
/// the same tags under other names, so that the group is read again when the vendor changes. Inside it
/// under AA-AA-AA, a vendor container of its own, whose one value CC-CC-CC defines.
class TwoVendorsWorld : public VendorProfileWorld<TwoVendorsWorld> {
public:
    static constexpr const char* kSpec = "Two Vendors";

    /// The records of the profile.
    static std::string records() {
        std::string records = vendorProfileBase();
        for (const auto& [vendor, prefix] : {std::pair<std::string, std::string>{"0xaaaaaa", "Alpha"},
                                             std::pair<std::string, std::string>{"0xbbbbbb", "Beta"}}) {
            // Groups and rules side by side, as many as the user likes: a rule cut and pasted back among them
            // is no offence under either vendor.
            records += vendorRecord("43/5", vendor, prefix + "Group", "subencoded", "max_instances = 0\n") +
                       vendorRecord("43/5/1", vendor, prefix + "Label", "byte_sequence") +
                       vendorRecord("43/5/2", vendor, prefix + "Rule", "subencoded", "max_instances = 0\n") +
                       vendorRecord("43/5/2/1", vendor, prefix + "First", "8bit") +
                       vendorRecord("43/5/2/2", vendor, prefix + "Second", "8bit") +
                       vendorRecord("43/5/2/3", vendor, prefix + "Third", "8bit");
        }
        records +=
            "tagpath = 43/5/43\ncontext_vendor_id = <43/5/43/8,,>\nvendor_id = 0xaaaaaa\nname = AlphaVendor\n"
            "type = subencoded\n\n"
            "tagpath = 43/5/43/8\nvendor_id = 0xaaaaaa\nname = VendorIdentifier\ntype = byte_sequence\n"
            "min_value = 3\nmax_value = 3\n\n" +
            vendorRecord("43/5/43/1", "0xcccccc", "GammaValue", "32bit");
        return records;
    }
};

} // namespace tav::test
