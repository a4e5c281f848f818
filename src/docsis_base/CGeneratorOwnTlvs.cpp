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
#include <array>
#include <iterator>
#include <vector>

namespace tav {

namespace {

/// Nested elements of indefinite length a value may hold before the walk gives up delimiting it.
constexpr uint32_t kDeepestNesting = 16;

/// The size of the object at the bytes, or 0 where they start none. What forms an object is what the
/// decoder reads as an element: were the search to take more bytes for one, a hash object among bytes
/// that the import kept because they decode as nothing could hide inside such a would-be object.
uint32_t objectSize(const uint8_t* bytes, uint32_t length) {
    CByteCursor cursor(bytes, length);
    CASN1::Header header;
    if (!CASN1::readHeader(cursor, header, CASN1::Headers::Strict))
        return 0;
    return static_cast<uint32_t>(cursor.offset()) + header.length;
}

/// A hash object, and what it holds, is read as a damaged object may carry it: it must still be
/// recognised where the decoder reads none, and taken out whole where it ends within the value.
bool readHeader(CByteCursor& cursor, CASN1::Header& header) {
    return CASN1::readHeader(cursor, header, CASN1::Headers::Lenient);
}

/// Where the elements of a hash object that the decoder reads as none end. One of indefinite length ends
/// only where its contents do: the end of the contents from an offset, at a depth, is worked out once for
/// every element met on the way, so that a value of many such headers is walked at most once per depth,
/// not once per byte.
class ElementEnds {
public:
    /// The end of an element that does not end within the value.
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    ElementEnds(const uint8_t* bytes, uint32_t length) : m_bytes(bytes), m_length(length) {}

    /// The offset after the element at the offset, or kNone when it does not end within the value.
    uint32_t end(uint32_t offset, uint32_t depth = 0) {
        CByteCursor cursor(m_bytes + offset, m_length - offset);
        CASN1::Header header;
        if (!readHeader(cursor, header))
            return kNone;
        const uint32_t contents = offset + static_cast<uint32_t>(cursor.offset());
        if (!header.indefinite)
            return cursor.canRead(header.length) ? contents + header.length : kNone;
        if (depth == kDeepestNesting)
            return kNone;
        return _contentsEnd(contents, depth + 1);
    }

private:
    /// Not worked out yet.
    static constexpr uint32_t kUnknown = 0xFFFFFFFEu;

    /// The offset after the end-of-contents octets 00 00 that close the elements from the offset on, each
    /// at the depth given, or kNone.
    uint32_t _contentsEnd(uint32_t offset, uint32_t depth) {
        std::vector<uint32_t>& known = m_contentsEnds[depth];
        if (known.empty())
            known.assign(size_t{m_length} + 1, kUnknown);
        uint32_t at = offset;
        while (at != kNone && known[at] == kUnknown && !_endOfContents(at))
            at = end(at, depth);
        const uint32_t result = at == kNone ? kNone : known[at] != kUnknown ? known[at] : at + 2;
        // Every element on the way ends its contents where the first one does; the elements inside them
        // are known by now.
        for (uint32_t step = offset; step != kNone && known[step] == kUnknown;) {
            known[step] = result;
            if (_endOfContents(step))
                break;
            step = end(step, depth);
        }
        return result;
    }

    bool _endOfContents(uint32_t offset) const {
        return m_length - offset >= 2 && m_bytes[offset] == 0 && m_bytes[offset + 1] == 0;
    }

    const uint8_t* m_bytes;
    uint32_t m_length;
    /// By depth, the end of the contents from each offset of the value, made when a depth is first met.
    std::array<std::vector<uint32_t>, kDeepestNesting + 1> m_contentsEnds;
};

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
    const uint32_t tag = option.tag();
    if (tag == CBootfileTags::kDelimiter || (tag == CBootfileTags::kPad && !option.isRaw()))
        return Share::All;
    if (option.isRaw()) {
        if (tag != CBootfileTags::kSnmpObject && tag != CBootfileTags::kLongSnmpObject)
            return Share::None;
        const std::vector<uint8_t> value = rawValue(option);
        const size_t rest = withoutHashObjects(value.data(), static_cast<uint32_t>(value.size())).size();
        if (rest == value.size())
            return Share::None;
        return rest == 0 ? Share::All : Share::Some;
    }
    if (option.definition().type().type() != OPTION_SNMP_OID)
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
    if (!option.isRaw()) {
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
    ElementEnds ends(bytes, length);
    uint32_t offset = 0;
    while (offset < length) {
        const uint8_t* start = bytes + offset;
        const uint32_t left = length - offset;
        // An object of the value is a hash object or keeps whatever it holds, a hash object included:
        // taken out of it, the hash would leave the object's header without its contents. Only its own
        // bytes tell which: a SEQUENCE whose OBJECT IDENTIFIER runs past its end is no hash object.
        const uint32_t object = objectSize(start, left);
        if (object != 0) {
            if (_startsWithHashObject(start, object))
                spans.push_back(Span{offset, object});
            offset += object;
            continue;
        }
        // A byte that starts no object. A hash object here (of indefinite length, or damaged) ends where
        // its contents do; one that does not end within the value takes the rest of it along.
        if (!_startsWithHashObject(start, left)) {
            ++offset;
            continue;
        }
        const uint32_t end = ends.end(offset);
        if (end == ElementEnds::kNone) {
            spans.push_back(Span{offset, left});
            break;
        }
        spans.push_back(Span{offset, end - offset});
        offset = end;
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
