// VendorShapesWorld.h - a test profile of the shapes of vendor identifier no other profile has: one outside
// the container it names, one that is a number, and a group alike under three vendors that one lacks a
// sub-option of.
#pragma once

#include "VendorProfileWorld.h"

#include <string>

namespace tav::test {

/// The profile "Vendor Shapes":
/// - BoxVendor (46), three bytes at the top level, names the vendor of Box (45), whose sub-option 1 is the
///   number BoxA under AA-AA-AA and the string BoxB under BB-BB-BB: an identifier outside its container,
///   read only where it comes before it.
/// - NumVendor (44) names its vendor by VendorNumber (44/8), a 32-bit number; its group NumGroup (44/5)
///   holds the string NumA under 0xAAAAAA (11184810) and the number NumB under 0xBBBBBB (12303291). Raw
///   bytes of 44/8 that no 32-bit number reads name no vendor.
/// - Box2 (47) is named by its own Box2Vendor (47/9), else by BoxVendor (46): its sub-option 1 is the number
///   Box2A under AA-AA-AA and the string Box2B under BB-BB-BB.
/// - Holder (48) holds HolderId (48/1), which names the vendor of Held (49): its sub-option 1 is the number
///   HeldA under AA-AA-AA and the string HeldB under BB-BB-BB. An identifier inside another container.
/// - VendorSpecific (43) holds the group Shared (43/7) alike under AA-AA-AA, BB-BB-BB and CC-CC-CC, with
///   Common (43/7/1) a number under each, and SameName (43/7/4) a number of one byte under AA-AA-AA, of two
///   under BB-BB-BB and absent under CC-CC-CC.
class VendorShapesWorld : public VendorProfileWorld<VendorShapesWorld> {
public:
    static constexpr const char* kSpec = "Vendor Shapes";

    /// The records of the profile.
    static std::string records() {
        std::string records = vendorProfileBase();
        for (const char* vendor : {"0xaaaaaa", "0xbbbbbb", "0xcccccc"})
            records += vendorRecord("43/7", vendor, "Shared", "subencoded", "max_instances = 0\n") +
                       vendorRecord("43/7/1", vendor, "Common", "8bit");
        records += vendorRecord("43/7/4", "0xaaaaaa", "SameName", "8bit") +
                   vendorRecord("43/7/4", "0xbbbbbb", "SameName", "16bit");
        records += "tagpath = 44\ncontext_vendor_id = <44/8,,>\nname = NumVendor\ntype = subencoded\n"
                   "max_instances = 0\n\n"
                   "tagpath = 44/8\nname = VendorNumber\ntype = 32bit\n\n" +
                   vendorRecord("44/5", "0xaaaaaa", "NumGroup", "subencoded", "max_instances = 0\n") +
                   vendorRecord("44/5/1", "0xaaaaaa", "NumA", "string") +
                   vendorRecord("44/5", "0xbbbbbb", "NumGroup", "subencoded", "max_instances = 0\n") +
                   vendorRecord("44/5/1", "0xbbbbbb", "NumB", "8bit");
        records += "tagpath = 46\nname = BoxVendor\ntype = byte_sequence\nmin_value = 3\nmax_value = 3\n"
                   "max_instances = 0\n\n"
                   "tagpath = 45\ncontext_vendor_id = <46,,>\nname = Box\ntype = subencoded\n"
                   "max_instances = 0\n\n" +
                   vendorRecord("45/1", "0xaaaaaa", "BoxA", "8bit") +
                   vendorRecord("45/1", "0xbbbbbb", "BoxB", "string");
        records +=
            "tagpath = 47\ncontext_vendor_id = <47/9,46,>\nname = Box2\ntype = subencoded\n"
            "max_instances = 0\n\n"
            "tagpath = 47/9\nname = Box2Vendor\ntype = byte_sequence\nmin_value = 3\nmax_value = 3\n\n" +
            vendorRecord("47/1", "0xaaaaaa", "Box2A", "8bit") +
            vendorRecord("47/1", "0xbbbbbb", "Box2B", "string");
        records += "tagpath = 48\nname = Holder\ntype = subencoded\nmax_instances = 0\n\n"
                   "tagpath = 48/1\nname = HolderId\ntype = byte_sequence\nmin_value = 3\nmax_value = 3\n\n"
                   "tagpath = 49\ncontext_vendor_id = <48/1,,>\nname = Held\ntype = subencoded\n"
                   "max_instances = 0\n\n" +
                   vendorRecord("49/1", "0xaaaaaa", "HeldA", "8bit") +
                   vendorRecord("49/1", "0xbbbbbb", "HeldB", "string");
        return records;
    }
};

} // namespace tav::test
