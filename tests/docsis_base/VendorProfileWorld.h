// VendorProfileWorld.h - the shell of the test profiles of vendors: the records they share, and a world that
// loads one of them alone among its profiles.
#pragma once

#include "DocsisFixture.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"

#include <string>

namespace tav::test {

/// The record of a definition of the path under the vendor ("0xaaaaaa"), with more lines where given.
inline std::string vendorRecord(const std::string& path, const std::string& vendor, const std::string& name,
                                const std::string& type, const std::string& more = std::string()) {
    return "tagpath = " + path + "\nvendor_id = " + vendor + "\nname = " + name + "\ntype = " + type + "\n" +
           more + "\n";
}

/// The records every test profile of vendors starts with: the pad, NetworkAccess, the MICs, which the
/// generator writes itself and a user may not add (without them no document of the profile can be
/// generated), the end marker and a vendor container whose identifier, 43/8, names the vendor of its other
/// sub-options.
inline std::string vendorProfileBase() {
    return "tagpath = 0\nname = Pad\ntype = control\n\n"
           "tagpath = 3\nname = NetworkAccess\ntype = 8bit\n\n"
           "tagpath = 6\nname = CmMic\ntype = byte_sequence\nuser_definable = disallowed\nmin_value = 16\n"
           "max_value = 16\n\n"
           "tagpath = 7\nname = CmtsMic\ntype = byte_sequence\nuser_definable = disallowed\nmin_value = 16\n"
           "max_value = 16\n\n"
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

} // namespace tav::test
