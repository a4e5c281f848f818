// CProtocolAttributes.h - the encoding parameters of one TLV protocol: family, header widths, end tag.
#pragma once

#include "dhcp_base/CDHCPPacket.h"
#include "standard/CGeneralPtr.h"
#include "standard/CIPAddress.h"
#include "standard/CProtocolFamily.h"

#include <cstdint>

namespace tav {

/// What binds the generic option model to one protocol's wire layout: every codec takes the widths of
/// the tag, length and type fields of a TLV header, the address kind and the end-of-data tag from here
/// rather than from constants, so one option model serves every protocol that a spec file describes.
class CProtocolAttributes {
public:
    virtual ~CProtocolAttributes() = default;

    virtual CProtocolFamily protocolFamily() const = 0;
    /// Holds its place among the operations; nothing calls it.
    virtual void reserved() {}
    /// Bytes of the tag field of a TLV header (1 to 4).
    virtual uint32_t tagWidth() const = 0;
    /// Bytes of the length field of a TLV header (1 to 4).
    virtual uint32_t lengthWidth() const = 0;
    /// Bytes of the optional type field of a TLV header (1 to 4).
    virtual uint32_t typeWidth() const = 0;
    /// An address of the protocol's kind; its size is the size of an address value on the wire.
    virtual CIPAddress address() const = 0;
    /// The packet prototype of the protocol; empty for a protocol without packets.
    virtual CGeneralPtr<CDHCPPacket> packet() const { return CGeneralPtr<CDHCPPacket>(); }
    /// The tag of the end-of-data option.
    virtual uint32_t endTag() const = 0;
};

} // namespace tav
