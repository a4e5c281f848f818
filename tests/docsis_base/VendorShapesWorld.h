// VendorShapesWorld.h - a test profile of the shapes of vendor identifier no other profile has: one outside
// the container it names, at the top level and beside it in a vendor container, one that is a number, two
// alternatives of a container's own, one without a definition and one whose header carries a type field,
// and a group alike under three vendors that one lacks a sub-option of.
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
/// - Holder (50) holds HolderId (50/1), which names the vendor of Held (51): its sub-option 1 is the number
///   HeldA under AA-AA-AA and the string HeldB under BB-BB-BB. An identifier inside another container.
/// - VendorSpecific (43) holds the group Shared (43/7) alike under AA-AA-AA, BB-BB-BB and CC-CC-CC, with
///   Common (43/7/1) a number under each, and SameName (43/7/4) a number of one byte under AA-AA-AA, of two
///   under BB-BB-BB and absent under CC-CC-CC.
/// - Under AA-AA-AA and BB-BB-BB, VendorSpecific also holds Tray (43/6), whose vendor its sibling 43/9 names:
///   an identifier outside its container inside the container around both, read only where it comes before
///   Tray. 43/9 is the three bytes TrayVendor under AA-AA-AA and the 32-bit TrayNumber under BB-BB-BB, which
///   three bytes do not fill: a vendor change of VendorSpecific may leave it naming no vendor. Tray's
///   sub-option 1 is the number TrayA under AA-AA-AA and the string TrayB under BB-BB-BB.
/// - Badge (48) names its vendor by either of two sub-options of its own, the one its reader meets first:
///   BadgeVendor (48/8), three bytes after a type field of two bytes (Badge's sub-options have one of that
///   width where their definition says so), and 48/9, which has no definition and so names the vendor of
///   its bytes. Badge's sub-option 1 is the number BadgeA under AA-AA-AA and the string BadgeB under
///   BB-BB-BB.
class VendorShapesWorld : public VendorProfileWorld<VendorShapesWorld> {
public:
    static constexpr const char* kSpec = "Vendor Shapes";

    /// The record of a three-byte vendor identifier, of which its container holds one, or any number.
    static std::string identifierRecord(const std::string& path, const std::string& name, bool many = false) {
        return "tagpath = " + path + "\nname = " + name +
               "\ntype = byte_sequence\nmin_value = 3\nmax_value = 3\n" +
               (many ? "max_instances = 0\n\n" : "\n");
    }
    /// The records of the sub-option that is the number <prefix>A under AA-AA-AA and the string <prefix>B
    /// under BB-BB-BB, as its container's vendor says.
    static std::string numberOrString(const std::string& path, const std::string& prefix) {
        return vendorRecord(path, "0xaaaaaa", prefix + "A", "8bit") +
               vendorRecord(path, "0xbbbbbb", prefix + "B", "string");
    }
    /// The records of a container named by the vendor setting, whose sub-option 1 is the number <name>A
    /// under AA-AA-AA and the string <name>B under BB-BB-BB.
    static std::string boxRecords(const std::string& tag, const std::string& setting,
                                  const std::string& name) {
        return "tagpath = " + tag + "\ncontext_vendor_id = " + setting + "\nname = " + name +
               "\ntype = subencoded\nmax_instances = 0\n\n" + numberOrString(tag + "/1", name);
    }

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
        records += identifierRecord("46", "BoxVendor", true) + boxRecords("45", "<46,,>", "Box");
        records += boxRecords("47", "<47/9,46,,>", "Box2") + identifierRecord("47/9", "Box2Vendor");
        records += "tagpath = 50\nname = Holder\ntype = subencoded\nmax_instances = 0\n\n" +
                   identifierRecord("50/1", "HolderId") + boxRecords("51", "<50/1,,>", "Held");
        for (const char* vendor : {"0xaaaaaa", "0xbbbbbb"})
            records += vendorRecord("43/6", vendor, "Tray", "subencoded",
                                    "context_vendor_id = <43/9,,>\nmax_instances = 0\n");
        records += vendorRecord("43/9", "0xaaaaaa", "TrayVendor", "byte_sequence",
                                "min_value = 3\nmax_value = 3\nmax_instances = 0\n") +
                   vendorRecord("43/9", "0xbbbbbb", "TrayNumber", "32bit", "max_instances = 0\n") +
                   numberOrString("43/6/1", "Tray");
        records += "tagpath = 48\ncontext_vendor_id = <48/8, 48/9,,>\nname = Badge\ntype = subencoded\n"
                   "subtype_width = 2\nmax_instances = 0\n\n"
                   "tagpath = 48/8\nname = BadgeVendor\ntype = byte_sequence\nmin_value = 3\nmax_value = 3\n"
                   "input_type_encoding_value = 1\noutput_type_encoding_value = 1\n\n" +
                   numberOrString("48/1", "Badge");
        return records;
    }
};

} // namespace tav::test
