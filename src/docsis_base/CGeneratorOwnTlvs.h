// CGeneratorOwnTlvs.h - the one table of the top-level TLVs a boot-file generator writes itself.
#pragma once

#include "dhcp_base/COption.h"
#include "docsis_base/CBootfileTags.h"
#include "standard/CSnmpOid.h"

#include <cstdint>
#include <vector>

namespace tav {

class CVarbind;

/// A generator writes some top-level TLVs itself, once each: the DOCSIS pad (0), CM MIC (6), CMTS MIC (7)
/// and end-of-data marker (255); the PacketCable delimiters (254), the pad definition (a lone 00 would end
/// the file's options for a terminal adapter) and the configuration hash object, named by either hash
/// object identifier, as an object of TLV 11 or 64 or among its bytes that form no object, decoded or
/// kept as bytes (withoutHashObjects()). A document's copy of one of them
/// would give two MICs, end the file early or make it fail its hash. Import takes them out, a document may
/// hold them (typed or kept), and both generators leave them out and name them: all ask this table.
class CGeneratorOwnTlvs {
public:
    /// How much of a top-level option the generator writes itself.
    enum class Share {
        None,
        /// An SNMP option, decoded or as bytes, that carries a hash object beside other objects or bytes:
        /// the others are the document's.
        Some,
        All,
    };

    /// The table of the DOCSIS generator (whose end-of-data tag is given) or of the PacketCable one.
    CGeneratorOwnTlvs(bool packetCable, uint32_t endTag);

    /// How much of the top-level option is the generator's own. Asked of every top-level option written,
    /// so the cable modem table, tags alone, is answered inline.
    Share share(COption& option) const {
        if (m_packetCable)
            return _packetCableShare(option);
        const uint32_t tag = option.tag();
        return tag == CBootfileTags::kPad || tag == CBootfileTags::kCmMic || tag == CBootfileTags::kCmtsMic ||
                       tag == m_endTag
                   ? Share::All
                   : Share::None;
    }

    /// True for a binding that names the configuration hash, under either object identifier.
    bool isHash(const CVarbind& binding) const;

    /// Takes every hash object out of an SNMP option of Share::Some, leaving the document's other objects:
    /// the bindings that name the hash of a decoded option, the bytes of withoutHashObjects() of a raw one.
    void eraseHashes(COption& option) const;

    /// The bytes of a raw SNMP value without its hash objects. A hash object is a SEQUENCE of any BER
    /// length form, indefinite included, whose first element is an OBJECT IDENTIFIER of either hash
    /// identifier. The value is walked object by object, never past its end, and what forms an object is
    /// what the decoder reads as an element: one identifier octet (no high tag number) and a definite
    /// length whose contents lie within the value. Such an object is taken out when it is a hash object
    /// and else kept whole with whatever it holds, so that no object is left with a header that claims
    /// contents no longer there. A byte that starts no object (one the decoder refuses) stays; the walk
    /// goes on at the next byte, so a hash object among such bytes is found all the same, of indefinite
    /// length too. A hash object that does not end within the value (damaged, or cut short) takes the rest
    /// of the value along; bytes that join into a hash object once one between them is out are taken out
    /// too.
    std::vector<uint8_t> withoutHashObjects(const uint8_t* bytes, uint32_t length) const;

private:
    /// A stretch of a raw value.
    struct Span {
        uint32_t start;
        uint32_t length;
    };

    Share _packetCableShare(COption& option) const;
    /// The hash objects of a raw SNMP value, in order: one pass of withoutHashObjects().
    std::vector<Span> _hashObjects(const uint8_t* bytes, uint32_t length) const;
    /// True when the bytes start with a SEQUENCE header and, within the bytes, an OBJECT IDENTIFIER of
    /// either hash identifier, each in any BER length form.
    bool _startsWithHashObject(const uint8_t* bytes, uint32_t length) const;

    bool m_packetCable;
    uint32_t m_endTag;
    CSnmpOid m_hashOids[2];
    /// The contents octets of the two identifiers as BER writes them.
    std::vector<uint8_t> m_hashContents[2];
};

} // namespace tav
