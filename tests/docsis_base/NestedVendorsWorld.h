// NestedVendorsWorld.h - a test profile of vendor containers nested three deep, each inside a group under one
// vendor of the container around it, so that a vendor change keeps bytes inside bytes inside bytes.
#pragma once

#include "VendorProfileWorld.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"

#include <string>

namespace tav::test {

/// The profile "Nested Vendors": VendorSpecific holds AlphaGroup under AA-AA-AA and BetaGroup under BB-BB-BB;
/// AlphaGroup holds the vendor container AlphaVendor, whose groups are GammaGroup under CC-CC-CC and
/// DeltaGroup under DD-DD-DD; GammaGroup holds the vendor container GammaVendor, whose groups are EpsGroup
/// under EE-EE-EE and ZetaGroup under 11-11-11, each with a label and a rule of two numbers. Every vendor
/// container's identifier is its sub-option 8. A vendor change at any depth keeps the groups below it as
/// bytes, or reads them again under the other vendor of their depth.
class NestedVendorsWorld : public VendorProfileWorld<NestedVendorsWorld> {
public:
    static constexpr const char* kSpec = "Nested Vendors";

    /// The records of the profile.
    static std::string records() {
        std::string records = vendorProfileBase();
        // A group of each vendor at each depth, as many as the user likes.
        const auto group = [](const std::string& path, const std::string& vendor, const std::string& prefix) {
            return vendorRecord(path, vendor, prefix + "Group", "subencoded", "max_instances = 0\n") +
                   vendorRecord(path + "/1", vendor, prefix + "Label", "byte_sequence");
        };
        // The vendor container inside a group of the vendor, and its identifier.
        const auto vendorContainer = [](const std::string& path, const std::string& vendor,
                                        const std::string& name) {
            return "tagpath = " + path + "\ncontext_vendor_id = <" + path + "/8,,>\nvendor_id = " + vendor +
                   "\nname = " + name + "\ntype = subencoded\n\n" +
                   vendorRecord(path + "/8", vendor, "VendorIdentifier", "byte_sequence",
                                "min_value = 3\nmax_value = 3\n");
        };
        records += group("43/5", "0xaaaaaa", "Alpha") + group("43/5", "0xbbbbbb", "Beta") +
                   vendorContainer("43/5/43", "0xaaaaaa", "AlphaVendor") +
                   group("43/5/43/5", "0xcccccc", "Gamma") + group("43/5/43/5", "0xdddddd", "Delta") +
                   vendorContainer("43/5/43/5/43", "0xcccccc", "GammaVendor");
        for (const auto& [vendor, prefix] : {std::pair<std::string, std::string>{"0xeeeeee", "Eps"},
                                             std::pair<std::string, std::string>{"0x111111", "Zeta"}}) {
            const std::string path = "43/5/43/5/43/5";
            records +=
                group(path, vendor, prefix) +
                vendorRecord(path + "/2", vendor, prefix + "Rule", "subencoded", "max_instances = 0\n") +
                vendorRecord(path + "/2/1", vendor, prefix + "First", "8bit") +
                vendorRecord(path + "/2/2", vendor, prefix + "Second", "8bit");
        }
        return records;
    }
};

} // namespace tav::test
