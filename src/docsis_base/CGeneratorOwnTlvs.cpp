// CGeneratorOwnTlvs.cpp - the one table of the top-level TLVs a boot-file generator writes itself.
#include "docsis_base/CGeneratorOwnTlvs.h"

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionKinds.h"
#include "docsis_base/CBootfileImpl.h"
#include "standard/CASN1.h"
#include "standard/CHexStore.h"
#include "standard/CVarbind.h"

#include <algorithm>
#include <iterator>

namespace tav {

namespace {

constexpr uint32_t kPadTag = 0;
constexpr uint32_t kSnmpObjectTag = 11;
constexpr uint32_t kLongSnmpObjectTag = 64;
constexpr uint32_t kDelimiterTag = 254;

/// Reads a BER identifier octet and a definite length (short form, or long form of one to four octets)
/// at the offset; false when the bytes end first. The contents may run past the bytes.
bool readHeader(const uint8_t* bytes, uint32_t length, uint32_t& offset, uint8_t& identifier,
                uint32_t& contents) {
    if (length - offset < 2)
        return false;
    identifier = bytes[offset++];
    const uint8_t first = bytes[offset++];
    if (first < 0x80) {
        contents = first;
        return true;
    }
    const uint32_t octets = first - 0x80u;
    if (octets == 0 || octets > 4 || length - offset < octets)
        return false;
    contents = 0;
    for (uint32_t i = 0; i < octets; ++i)
        contents = contents << 8 | bytes[offset++];
    return true;
}

} // namespace

CGeneratorOwnTlvs::CGeneratorOwnTlvs(bool packetCable, uint32_t endTag)
    : m_packetCable(packetCable),
      m_endTag(endTag), m_hashOids{CSnmpOid(CBootfileImpl::configHashOid(), '.'),
                                   CSnmpOid(CBootfileImpl::euroConfigHashOid(), '.')} {
    for (size_t i = 0; i < std::size(m_hashOids); ++i) {
        uint8_t encoded[64];
        size_t space = sizeof encoded;
        const uint8_t* end = CASN1().asn_build_objid(encoded, space, CASN1::kObjectId, m_hashOids[i].data(),
                                                     m_hashOids[i].size());
        // The identifier octet and the one length octet of such a short identifier are not compared.
        m_hashContents[i].assign(static_cast<const uint8_t*>(encoded) + 2, end);
    }
}

CGeneratorOwnTlvs::Share CGeneratorOwnTlvs::_packetCableShare(COption& option) const {
    const COptionAttributes& definition = option.definition();
    const uint32_t tag = definition.tag();
    const int32_t type = definition.type().type();
    if (tag == kDelimiterTag || (tag == kPadTag && type != OPTION_RAW))
        return Share::All;
    if (type == OPTION_RAW) {
        if (tag != kSnmpObjectTag && tag != kLongSnmpObjectTag)
            return Share::None;
        const std::vector<CHexStore>& values = option.storage<std::vector<CHexStore>>();
        return !values.empty() && startsWithHashObject(values.front().data(), values.front().size())
                   ? Share::All
                   : Share::None;
    }
    if (type != OPTION_SNMP_OID)
        return Share::None;
    // The factory makes every option of this type as the SNMP kind; asked of every top-level option of a
    // file, the checked cross-cast of storage() would cost more than the writing itself.
    const std::vector<CVarbind>& bindings = static_cast<const CVarbindOption&>(option);
    const auto hashes = std::count_if(bindings.begin(), bindings.end(),
                                      [this](const CVarbind& binding) { return isHash(binding); });
    if (hashes == 0)
        return Share::None;
    return static_cast<size_t>(hashes) == bindings.size() ? Share::All : Share::Some;
}

bool CGeneratorOwnTlvs::isHash(const CVarbind& binding) const {
    return std::find(std::begin(m_hashOids), std::end(m_hashOids), binding.oid()) != std::end(m_hashOids);
}

void CGeneratorOwnTlvs::eraseHashes(COption& option) const {
    std::erase_if(option.storage<std::vector<CVarbind>>(),
                  [this](const CVarbind& binding) { return isHash(binding); });
}

bool CGeneratorOwnTlvs::startsWithHashObject(const uint8_t* bytes, uint32_t length) const {
    uint32_t offset = 0;
    uint8_t identifier = 0;
    uint32_t contents = 0;
    if (!readHeader(bytes, length, offset, identifier, contents) || identifier != CASN1::kSequence)
        return false;
    if (!readHeader(bytes, length, offset, identifier, contents) || identifier != CASN1::kObjectId)
        return false;
    for (const std::vector<uint8_t>& hash : m_hashContents)
        if (contents == hash.size() && length - offset >= contents &&
            std::equal(hash.begin(), hash.end(), bytes + offset))
            return true;
    return false;
}

} // namespace tav
