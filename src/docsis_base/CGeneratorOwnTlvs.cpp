// CGeneratorOwnTlvs.cpp - the one table of the top-level TLVs a boot-file generator writes itself.
#include "docsis_base/CGeneratorOwnTlvs.h"

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionKinds.h"
#include "docsis_base/CBootfileTags.h"
#include "standard/CASN1.h"
#include "standard/CByteCursor.h"
#include "standard/CHexStore.h"
#include "standard/CVarbind.h"

#include <algorithm>
#include <iterator>

namespace tav {

namespace {

/// Nested elements of indefinite length a value may hold before the walk gives up delimiting it.
constexpr uint32_t kDeepestNesting = 16;

/// Every header of a raw value is read as a damaged object may carry it: such an object must still be
/// recognised, and skipped whole where it ends within the value.
bool readHeader(CByteCursor& cursor, CASN1::Header& header) {
    return CASN1::readHeader(cursor, header, CASN1::Headers::Lenient);
}

/// Moves the cursor past one whole element; false when it does not end within the cursor's bytes.
bool skipElement(CByteCursor& cursor, uint32_t depth) {
    CASN1::Header header;
    if (!readHeader(cursor, header))
        return false;
    if (!header.indefinite)
        return cursor.trySkip(header.length);
    if (depth == kDeepestNesting)
        return false;
    // The contents of indefinite length end with the end-of-contents octets 00 00.
    for (;;) {
        CByteCursor ahead = cursor;
        uint64_t endOfContents = 0xFFFF;
        if (ahead.tryReadNumber(2, endOfContents) && endOfContents == 0)
            return cursor.trySkip(2);
        if (!skipElement(cursor, depth + 1))
            return false;
    }
}

/// The size of the element at the start of the bytes, or 0 when it does not end within them.
uint32_t elementSize(const uint8_t* bytes, uint32_t length) {
    CByteCursor cursor(bytes, length);
    return skipElement(cursor, 0) ? static_cast<uint32_t>(cursor.offset()) : 0;
}

/// True when the element of the given size is an SNMP object: a SEQUENCE of exactly an OBJECT IDENTIFIER
/// and one value.
bool isObject(const uint8_t* bytes, uint32_t size) {
    CByteCursor cursor(bytes, size);
    CASN1::Header sequence;
    if (!readHeader(cursor, sequence) || sequence.identifier != CASN1::kSequence)
        return false;
    CByteCursor name = cursor;
    CASN1::Header header;
    if (!readHeader(name, header) || header.identifier != CASN1::kObjectId)
        return false;
    if (!skipElement(cursor, 1) || !skipElement(cursor, 1))
        return false;
    // The contents of indefinite length are followed by their end-of-contents octets.
    return cursor.remaining() == (sequence.indefinite ? 2u : 0u);
}

/// The bytes a raw option writes as its value: its values one after the other.
std::vector<uint8_t> rawValue(COption& option) {
    std::vector<uint8_t> bytes;
    for (const CHexStore& value : option.storage<std::vector<CHexStore>>())
        if (!value.empty())
            bytes.insert(bytes.end(), value.data(), value.data() + value.size());
    return bytes;
}

} // namespace

CGeneratorOwnTlvs::CGeneratorOwnTlvs(bool packetCable, uint32_t endTag)
    : m_packetCable(packetCable),
      m_endTag(endTag), m_hashOids{CSnmpOid(CBootfileTags::kConfigHashOid, '.'),
                                   CSnmpOid(CBootfileTags::kEuroConfigHashOid, '.')} {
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
    if (tag == CBootfileTags::kDelimiter || (tag == CBootfileTags::kPad && type != OPTION_RAW))
        return Share::All;
    if (type == OPTION_RAW) {
        if (tag != CBootfileTags::kSnmpObject && tag != CBootfileTags::kLongSnmpObject)
            return Share::None;
        const std::vector<uint8_t> value = rawValue(option);
        const size_t rest = withoutHashObjects(value.data(), static_cast<uint32_t>(value.size())).size();
        if (rest == value.size())
            return Share::None;
        return rest == 0 ? Share::All : Share::Some;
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
    if (option.definition().type().type() != OPTION_RAW) {
        std::erase_if(option.storage<std::vector<CVarbind>>(),
                      [this](const CVarbind& binding) { return isHash(binding); });
        return;
    }
    const std::vector<uint8_t> value = rawValue(option);
    const std::vector<uint8_t> rest = withoutHashObjects(value.data(), static_cast<uint32_t>(value.size()));
    option.storage<std::vector<CHexStore>>().assign(1, CHexStore(rest.data(), rest.size(), "-"));
}

std::vector<uint8_t> CGeneratorOwnTlvs::withoutHashObjects(const uint8_t* bytes, uint32_t length) const {
    std::vector<uint8_t> rest(bytes, bytes + length);
    // The bytes on either side of a hash object may join into another one: taken out as well.
    for (;;) {
        const std::vector<Span> spans = _hashObjects(rest.data(), static_cast<uint32_t>(rest.size()));
        if (spans.empty())
            return rest;
        std::vector<uint8_t> shorter;
        uint32_t kept = 0;
        for (const Span& span : spans) {
            shorter.insert(shorter.end(), rest.begin() + kept, rest.begin() + span.start);
            kept = span.start + span.length;
        }
        shorter.insert(shorter.end(), rest.begin() + kept, rest.end());
        rest.swap(shorter);
    }
}

std::vector<CGeneratorOwnTlvs::Span> CGeneratorOwnTlvs::_hashObjects(const uint8_t* bytes,
                                                                     uint32_t length) const {
    std::vector<Span> spans;
    uint32_t offset = 0;
    // After bytes that form no object only a hash object is looked for, at every byte: looking for any
    // object there could walk the rest of the value again at every byte.
    bool aligned = true;
    while (offset < length) {
        const uint8_t* start = bytes + offset;
        const uint32_t left = length - offset;
        if (!aligned && !_startsWithHashObject(start, left)) {
            ++offset;
            continue;
        }
        // A hash object that does not end within the value takes the rest of it along.
        const uint32_t size = elementSize(start, left);
        const uint32_t extent = size != 0 ? size : left;
        if (_startsWithHashObject(start, extent)) {
            spans.push_back(Span{offset, extent});
            offset += extent;
            aligned = true;
            continue;
        }
        aligned = size != 0 && isObject(start, size);
        offset += aligned ? size : 1;
    }
    return spans;
}

bool CGeneratorOwnTlvs::_startsWithHashObject(const uint8_t* bytes, uint32_t length) const {
    CByteCursor cursor(bytes, length);
    CASN1::Header header;
    if (!readHeader(cursor, header) || header.identifier != CASN1::kSequence)
        return false;
    if (!readHeader(cursor, header) || header.identifier != CASN1::kObjectId || header.indefinite ||
        !cursor.canRead(header.length))
        return false;
    for (const std::vector<uint8_t>& hash : m_hashContents)
        if (header.length == hash.size() && std::equal(hash.begin(), hash.end(), cursor.position()))
            return true;
    return false;
}

} // namespace tav
