// CBootfileTags.h - the tags of the boot-file format the program itself knows, and the two hash object
// identifiers.
#pragma once

#include <cstdint>

namespace tav {

/// The TLVs of a cable modem or PacketCable file that the program acts on by their tag, named once: the
/// generators write some of them, the table of their own TLVs and the import recognise them, the
/// profile guess reads a file's framing and vendor by them. Every other tag is known only through the
/// spec files.
struct CBootfileTags {
    /// A pad byte of a cable modem file's top level: a tag without length or value.
    static constexpr uint32_t kPad = 0;
    /// The CM message integrity check: MD5 of the options before it.
    static constexpr uint32_t kCmMic = 6;
    /// The CMTS message integrity check: HMAC-MD5, keyed with the CMTS shared key, of the TLVs it covers.
    static constexpr uint32_t kCmtsMic = 7;
    /// An SNMP MIB object (one-byte length field).
    static constexpr uint32_t kSnmpObject = 11;
    /// The vendor-specific options, whose sub-options are read with the definitions of the vendor that
    /// their identifier names.
    static constexpr uint32_t kVendorSpecific = 43;
    /// The vendor identifier, a sub-option of kVendorSpecific.
    static constexpr uint32_t kVendorIdentifier = 8;
    /// PacketCable's SNMP MIB object with a two-byte length field.
    static constexpr uint32_t kLongSnmpObject = 64;
    /// The PacketCable delimiter that frames a terminal adapter's file, of value kStartOfFile or kEndOfFile.
    static constexpr uint32_t kDelimiter = 254;
    static constexpr uint8_t kStartOfFile = 1;
    static constexpr uint8_t kEndOfFile = 255;
    /// The end-of-data marker of a cable modem file: a tag without length or value, pads after it.
    static constexpr uint32_t kEndOfData = 255;

    /// The vendor identifier of the DOCSIS general extension, whose sub-options every profile defines.
    static constexpr uint8_t kGeneralExtension[] = {0xFF, 0xFF, 0xFF};

    /// The object identifier of the PacketCable configuration hash: the scalar's instance (".0"), the
    /// name terminal adapters look up.
    static constexpr const char* kConfigHashOid = "1.3.6.1.4.1.4491.2.2.1.1.2.7.0";
    /// The object identifier of the EuroPacketCable configuration hash. The generator writes only the
    /// hash of kConfigHashOid, which takes its place.
    static constexpr const char* kEuroConfigHashOid = "1.3.6.1.4.1.7432.1.1.2.9.0";
};

} // namespace tav
