// TwoVendorsWorld.h - a test profile whose vendor container holds a group under two vendors, so that a
// vendor change reads a container again under another vendor, which no shipped profile does.
#pragma once

#include "DocsisFixture.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"

#include <string>
#include <utility>

namespace tav::test {

/// The record of a definition of the path under the vendor ("0xaaaaaa"), with more lines where given.
inline std::string vendorRecord(const std::string& path, const std::string& vendor, const std::string& name,
                                const std::string& type, const std::string& more = std::string()) {
    return "tagpath = " + path + "\nvendor_id = " + vendor + "\nname = " + name + "\ntype = " + type + "\n" +
           more + "\n";
}

/// The records every test profile of vendors starts with: the pad, NetworkAccess, the end marker and a
/// vendor container whose identifier, 43/8, names the vendor of its other sub-options.
inline std::string vendorProfileBase() {
    return "tagpath = 0\nname = Pad\ntype = control\n\n"
           "tagpath = 3\nname = NetworkAccess\ntype = 8bit\n\n"
           "tagpath = 255\nname = EndOfData\ntype = control\n\n"
           "tagpath = 43\ncontext_vendor_id = <43/8,,>\nname = VendorSpecific\ntype = subencoded\n"
           "max_instances = 0\n\n"
           "tagpath = 43/8\nname = VendorIdentifier\ntype = byte_sequence\nmin_value = 3\n"
           "max_value = 3\n\n";
}

/// Loads the test profile of vendors of the name and records into the world, generated as a cable modem's
/// file without a shared key, and adds it to the profiles.
inline void loadVendorProfile(DocsisWorld& world, CDocument::Profiles& profiles, const std::string& spec,
                              const std::string& records) {
    CDocsisContext& context = world.load(
        spec + ".spec",
        specText("spec_name = " + spec + "\nspec_generator = docsis-generic\nrequires_secret = false\n",
                 records));
    profiles[context.specName()] = &context;
}

/// A test profile of vendors: the records World::records() gives, loaded under the spec name World::kSpec
/// as a cable modem's file without a shared key, the profile alone among its profiles.
template <typename World> class VendorProfileWorld {
public:
    /// One per test program, for the tests that only read it.
    static World& instance() {
        static World world;
        return world;
    }

    VendorProfileWorld() { loadVendorProfile(world, profiles, World::kSpec, World::records()); }

    DocsisWorld world;
    /// Spec name -> context: the profile alone.
    CDocument::Profiles profiles;
};

/// The profile "Two Vendors": its vendor container holds a group under two vendors, AA-AA-AA and BB-BB-BB,
/// the same tags under other names, so that the group is read again when the vendor changes. Inside it
/// under AA-AA-AA, a vendor container of its own, whose one value CC-CC-CC defines.
class TwoVendorsWorld : public VendorProfileWorld<TwoVendorsWorld> {
public:
    static constexpr const char* kSpec = "Two Vendors";

    /// The records of the profile.
    static std::string records() {
        // The MICs, which the generator writes itself, have no definition, as in the shipped profiles.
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
