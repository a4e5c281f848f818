// CDocsisAttributes.h - the DOCSIS wire parameters: one-byte tag and length fields, end-of-data tag 255.
#pragma once

#include "dhcp_base/CProtocolAttributes.h"
#include "docsis_base/CBootfileTags.h"

#include <cstdint>

namespace tav {

/// Cable modem and PacketCable files share one header layout, so one object serves every context of the
/// program; no context or mediator frees it.
class CDocsisAttributes : public CProtocolAttributes {
public:
    CDocsisAttributes() = default;
    ~CDocsisAttributes() override = default;

    /// IPv4 numbering.
    CProtocolFamily protocolFamily() const override { return CProtocolFamily(4); }
    /// Kept for the interface's layout; there is nothing to reserve.
    void reserved() override {}
    uint32_t tagWidth() const override { return 1; }
    uint32_t lengthWidth() const override { return 1; }
    uint32_t typeWidth() const override { return 1; }
    /// An all-zero IPv4 address: the address codecs take their 4-byte size from it.
    CIPAddress address() const override { return CIPAddress(0u, 4); }
    /// Boot files travel in no packet: none.
    CGeneralPtr<CDHCPPacket> packet() const override { return CGeneralPtr<CDHCPPacket>(); }
    uint32_t endTag() const override { return CBootfileTags::kEndOfData; }
    /// The CMTS message integrity check, the one option keyed with the shared secret.
    bool isCmtsMicTag(uint32_t tag) const { return tag == CBootfileTags::kCmtsMic; }
};

} // namespace tav
