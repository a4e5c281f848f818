// CASN1.cpp - ASN.1 BER coder for the values of SNMP variable bindings.
#include "standard/CASN1.h"

#include "standard/CByteCursor.h"
#include "standard/CByteOrderConversion.h"
#include "standard/CThrowSite.h"
#include "standard/CVarbind.h"
#include "standard/tav_text.h"

#include <cstring>
#include <string>
#include <vector>

namespace tav {

namespace {

// Every decoded length of 2^31 or more is refused as negative, whether it comes from _readLength,
// _asn_parse_length_check or a strict readHeader.
constexpr uint32_t kNegativeLength = 0x80000000u;

/// True for an identifier octet that announces a high tag number in more identifier octets: the decoder
/// takes no such element.
bool announcesHighTagNumber(uint64_t identifier) {
    // The low five identifier bits all set (for example 0x1F or 0x9F) means the tag number goes on
    // in further octets.
    return (identifier & 0x1F) == 0x1F;
}

/// The number of base-128 octets of one sub-identifier.
size_t subIdentifierOctets(uint32_t value) {
    // Each octet carries seven bits. For example, 127 takes 1 octet, 128 takes 2, 16384 takes 3,
    // and anything from 2^28 up takes 5.
    if (value < (1u << 7))
        return 1;
    if (value < (1u << 14))
        return 2;
    if (value < (1u << 21))
        return 3;
    if (value < (1u << 28))
        return 4;
    return 5;
}

uint8_t* putSubIdentifier(uint8_t* out, uint32_t value) {
    const size_t octets = subIdentifierOctets(value);
    // Groups are written from the most significant first, and every octet except the last carries
    // the continuation bit 0x80. For example, 200 is written as 81 48.
    for (size_t i = octets; i-- > 0;) {
        uint8_t octet = static_cast<uint8_t>((value >> (7 * i)) & 0x7F);
        if (i != 0)
            octet |= 0x80;
        *out++ = octet;
    }
    return out;
}

/// Integer contents in two's complement: a leading one bit extends over all 64 bits, so the minimal
/// form of -1 (one octet FF) reads as -1. Empty contents read as 0; of more than eight octets (an
/// unsigned value's 00 ahead of its top bit) the last eight are the value.
uint64_t readTwosComplement(const uint8_t* octets, size_t count) {
    // Leading octets beyond eight are skipped. For example, 00 followed by eight FF octets reads
    // as 0xFFFFFFFFFFFFFFFF.
    if (count > sizeof(uint64_t)) {
        octets += count - sizeof(uint64_t);
        count = sizeof(uint64_t);
    }
    const uint64_t value = CByteOrderConversion::readBigEndian(octets, count);
    // Sign extension is needed only for 1 to 7 octets with the top bit set. A count of 0 never
    // reads octets[0], because the test stops at the first condition.
    if (count == 0 || count == sizeof(uint64_t) || (octets[0] & 0x80) == 0)
        return value;
    // Example: 80 00 reads as 0x8000 with every bit from 16 up set, which is -32768.
    return value | (~uint64_t{0} << (8 * count));
}

/// A value of fixed size from the caller's octets, copied only when the caller's length is that size: a
/// shorter buffer is never read past its end, and the encoder's size check then reports the length.
template <class V> V fixedValue(const void* value, size_t length) {
    // The value is zero-initialised, so a null pointer or a wrong length yields a value of zero
    // bits.
    V v{};
    if (value != nullptr && length == sizeof v)
        std::memcpy(&v, value, sizeof v);
    return v;
}

} // namespace

// ---- Encoders ----

void CASN1::_asn_build_header_check(const char* typeWord, const uint8_t* data, size_t space, size_t needed) {
    if (data == nullptr)
        raise(TAV_SITE("CASN1::_asn_build_header_check"),
              CMessage("Failed to encode ASN.1 object of type '%1'.") << typeWord,
              CMessage("Invalid buffer."));
    // needed is the number of content octets still to be written after a header, checked against
    // the space that header left.
    if (space < needed)
        raise(TAV_SITE("CASN1::_asn_build_header_check"),
              CMessage("Failed to encode ASN.1 object of type '%1'.") << typeWord,
              CMessage("Malformed buffer."));
}

void CASN1::_asn_realloc_header_check(const char* typeWord, uint8_t* const* buffer, const size_t* size,
                                      size_t needed) {
    // Checks the caller's buffer pointer, the buffer it points to and the size before anything is
    // written. The size must reach needed.
    if (buffer == nullptr || *buffer == nullptr || size == nullptr)
        raise(TAV_SITE("CASN1::_asn_realloc_header_check"),
              CMessage("Failed to create ASN.1 header for object of type '%1'.") << typeWord,
              CMessage("Invalid buffer."));
    if (*size < needed)
        raise(TAV_SITE("CASN1::_asn_realloc_header_check"),
              CMessage("Failed to create ASN.1 header for object of type '%1'.") << typeWord,
              CMessage("Malformed buffer."));
}

uint8_t* CASN1::writeLength(uint8_t* out, uint32_t length, LengthWriting form) {
    // lengthSize decides the form. One octet is the short form, which holds the length itself.
    const size_t size = lengthSize(length, form);
    if (size == 1) {
        *out = static_cast<uint8_t>(length);
        return out + 1;
    }
    *out++ = static_cast<uint8_t>(0x80 | (size - 1));
    return CByteOrderConversion::writeBigEndian(out, length, size - 1);
}

uint8_t* CASN1::asn_build_length(uint8_t* data, size_t& space, uint32_t length) {
    const size_t needed = lengthSize(length, LengthWriting::Shortest);
    // Two length octets is the most this coder writes: a longer length would be cut silently.
    if (data == nullptr || space < needed || length > kMaxEncodedLength)
        raise(TAV_SITE("CASN1::asn_build_length"), CMessage("Failed to encode ASN.1 header length."),
              CMessage("Invalid length."));
    space -= needed;
    return writeLength(data, length, LengthWriting::Shortest);
}

uint8_t* CASN1::asn_build_header(uint8_t* data, size_t& space, uint8_t type, uint32_t length) {
    // The identifier octet needs one octet of space. The length octets are then checked and
    // charged by asn_build_length.
    if (data == nullptr || space < 1)
        raise(TAV_SITE("CASN1::asn_build_header"), CMessage("Failed to encode ASN.1 header."),
              CMessage("Invalid length."));
    *data++ = type;
    space -= 1;
    return asn_build_length(data, space, length);
}

uint8_t* CASN1::asn_build_sequence(uint8_t* data, size_t& space, uint8_t type, uint32_t length) {
    // Four octets are always charged, whatever the length, because the length is written in the
    // long form. snmp_build_var_op relies on this fixed size to reserve the header and fill it in
    // afterwards.
    if (data == nullptr || space < 4 || length > kMaxEncodedLength)
        raise(TAV_SITE("CASN1::asn_build_sequence"), CMessage("Failed to encode ASN.1 sequence header."),
              CMessage("Invalid length."));
    *data++ = type;
    space -= 4;
    return writeLength(data, length, LengthWriting::Long);
}

uint8_t* CASN1::asn_build_null(uint8_t* data, size_t& space, uint8_t type) {
    // A NULL is its identifier with length zero and no contents.
    return asn_build_header(data, space, type, 0);
}

size_t CASN1::_minimalOctets(uint64_t value, bool isUnsigned, uint8_t* octets) {
    size_t count = 0;
    // An unsigned value with bit 63 set gets a leading 00, so that it does not read back as
    // negative. This gives nine octets.
    if (isUnsigned && (value >> 63) != 0)
        octets[count++] = 0;
    CByteOrderConversion::writeBigEndian(octets + count, value, 8);
    count += 8;
    // Drop leading octets while the top nine bits of what is left are all zero or all one.
    size_t first = 0;
    // For example, 127 leaves 7F, 128 leaves 00 80 (80 alone would read as negative), -1 leaves FF
    // and -129 leaves FF 7F.
    while (count - first > 1 && ((octets[first] == 0x00 && (octets[first + 1] & 0x80) == 0) ||
                                 (octets[first] == 0xFF && (octets[first + 1] & 0x80) != 0)))
        ++first;
    std::memmove(octets, octets + first, count - first);
    return count - first;
}

uint8_t* CASN1::asn_build_int(uint8_t* data, size_t& space, uint8_t type, const int32_t* value, size_t size) {
    if (size != sizeof(int32_t))
        raise(TAV_SITE("CASN1::asn_build_int"), CMessage("Failed to encode ASN.1 signed integer."),
              CMessage("Source type 'integer' has size is %1, should be %2.") << size << 4);
    uint8_t octets[9];
    // The value goes through int64_t so that a negative number keeps its leading FF octets, which
    // are then trimmed to the shortest two's-complement form.
    const size_t count = _minimalOctets(static_cast<uint64_t>(static_cast<int64_t>(*value)), false, octets);
    return _buildPlain(data, space, type, octets, count, "integer");
}

uint8_t* CASN1::asn_build_unsigned_int(uint8_t* data, size_t& space, uint8_t type, const uint32_t* value,
                                       size_t size) {
    if (size != sizeof(uint32_t))
        raise(TAV_SITE("CASN1::asn_build_unsigned_int"), CMessage("Failed to encode ASN.1 unsigned integer."),
              CMessage("Source type 'integer' has size is %1, should be %2.") << size << 4);
    uint8_t octets[9];
    // The value is zero-extended, so bit 63 is never set. 4294967295 becomes 00 FF FF FF FF, the
    // five-octet form that _parseInt32 accepts for unsigned values.
    const size_t count = _minimalOctets(*value, false, octets);
    return _buildPlain(data, space, type, octets, count, "uinteger");
}

uint8_t* CASN1::_buildPlain(uint8_t* data, size_t& space, uint8_t type, const uint8_t* octets, size_t count,
                            const char* typeWord) {
    data = asn_build_header(data, space, type, static_cast<uint32_t>(count));
    // The header check confirms that the contents still fit after the header octets were charged.
    _asn_build_header_check(typeWord, data, space, count);
    // A null source writes count zero octets. callers pass null only with a count of zero.
    if (octets != nullptr)
        std::memcpy(data, octets, count);
    else
        std::memset(data, 0, count);
    space -= count;
    return data + count;
}

uint8_t* CASN1::_buildWrapped(uint8_t* data, size_t& space, uint8_t innerType, const uint8_t* octets,
                              size_t count, const char* typeWord) {
    // The Opaque contents are the tag octet, the inner type, a one-octet inner length and the
    // value, which makes three octets more than the value itself.
    data = asn_build_header(data, space, kOpaque, static_cast<uint32_t>(count + 3));
    _asn_build_header_check(typeWord, data, space, count + 3);
    *data++ = kOpaqueTag;
    *data++ = innerType;
    *data++ = static_cast<uint8_t>(count);
    std::memcpy(data, octets, count);
    space -= count + 3;
    return data + count;
}

uint8_t* CASN1::_buildInt64(uint8_t* data, size_t& space, uint8_t type, const Counter64* value, size_t size,
                            bool isSigned) {
    if (size != sizeof(Counter64))
        raise(TAV_SITE(isSigned ? "CASN1::asn_build_signed_int64" : "CASN1::asn_build_unsigned_int64"),
              CMessage(isSigned ? "Failed to encode ASN.1 signed 64 bit integer."
                                : "Failed to encode ASN.1 unsigned 64 bit integer."),
              CMessage("Source type 'integer' has size is %1, should be %2.") << size << 8);
    uint8_t octets[9];
    // The two 32-bit halves are joined, with the high half on top.
    const uint64_t whole = (uint64_t{value->high} << 32) | value->low;
    // An unsigned value asks for the leading 00 when bit 63 is set, so it can take up to nine
    // octets. A signed value takes up to eight.
    const size_t count = _minimalOctets(whole, !isSigned, octets);
    // A signed value always travels in an Opaque; an unsigned one only under the two Opaque types.
    if (isSigned)
        return _buildWrapped(data, space, kOpaqueInteger64, octets, count, "integer64");
    if (type == kOpaqueCounter64 || type == kOpaqueUInteger64)
        return _buildWrapped(data, space, type, octets, count, "uinteger64");
    // Any other type, such as Counter64, is written as a plain integer element under its own
    // identifier.
    return _buildPlain(data, space, type, octets, count, "uinteger64");
}

uint8_t* CASN1::asn_build_unsigned_int64(uint8_t* data, size_t& space, uint8_t type, const Counter64* value,
                                         size_t size) {
    return _buildInt64(data, space, type, value, size, false);
}

uint8_t* CASN1::asn_build_signed_int64(uint8_t* data, size_t& space, uint8_t type, const Counter64* value,
                                       size_t size) {
    return _buildInt64(data, space, type, value, size, true);
}

uint8_t* CASN1::_buildReal(uint8_t* data, size_t& space, uint8_t innerType, uint64_t bits, size_t width,
                           const char* typeWord) {
    uint8_t octets[8];
    // The IEEE bit pattern is written in network order: four octets for a float, eight for a
    // double.
    CByteOrderConversion::writeBigEndian(octets, bits, width);
    return _buildWrapped(data, space, innerType, octets, width, typeWord);
}

// The type argument is not used. A float always travels inside an Opaque as kOpaqueFloat.
uint8_t* CASN1::asn_build_float(uint8_t* data, size_t& space, uint8_t, const float* value, size_t size) {
    if (size != sizeof(float))
        raise(TAV_SITE("CASN1::asn_build_float"), CMessage("Failed to encode ASN.1 float."),
              CMessage("Source type 'float' has size is %1, should be %2.") << size << 4);
    uint32_t bits = 0;
    std::memcpy(&bits, value, sizeof bits);
    return _buildReal(data, space, kOpaqueFloat, bits, sizeof bits, "float");
}

uint8_t* CASN1::asn_build_double(uint8_t* data, size_t& space, uint8_t, const double* value, size_t size) {
    if (size != sizeof(double))
        raise(TAV_SITE("CASN1::asn_build_double"), CMessage("Failed to encode ASN.1 double."),
              CMessage("Source type 'double' has size is %1, should be %2.") << size << 8);
    uint64_t bits = 0;
    std::memcpy(&bits, value, sizeof bits);
    return _buildReal(data, space, kOpaqueDouble, bits, sizeof bits, "double");
}

uint8_t* CASN1::asn_build_string(uint8_t* data, size_t& space, uint8_t type, const uint8_t* bytes,
                                 size_t count) {
    // The length limit is checked before the header, with the same text as asn_build_length.
    if (count > kMaxEncodedLength)
        raise(TAV_SITE("CASN1::asn_build_string"), CMessage("Failed to encode ASN.1 header length."),
              CMessage("Invalid length."));
    return _buildPlain(data, space, type, bytes, count, "string");
}

void CASN1::_asn_bitstring_check(size_t count) {
    // A bitstring of zero octets is refused here and, through the same check, by
    // asn_parse_bitstring.
    if (count == 0)
        raise(TAV_SITE("CASN1::_asn_bitstring_check"),
              CMessage("Failed to encode ASN.1 object of type '%1'.") << "bitstring",
              CMessage("Invalid length."));
}

uint8_t* CASN1::asn_build_bitstring(uint8_t* data, size_t& space, uint8_t type, const uint8_t* bytes,
                                    size_t count) {
    _asn_bitstring_check(count);
    if (bytes == nullptr)
        raise(TAV_SITE("CASN1::asn_build_bitstring"), CMessage("Failed to encode ASN.1 bitstring."),
              CMessage("Invalid value."));
    if (count > kMaxEncodedLength)
        raise(TAV_SITE("CASN1::asn_build_bitstring"), CMessage("Failed to encode ASN.1 header length."),
              CMessage("Invalid length."));
    return _buildPlain(data, space, type, bytes, count, "bitstring");
}

uint8_t* CASN1::asn_build_objid(uint8_t* data, size_t& space, uint8_t type, const uint32_t* arcs,
                                size_t count) {
    // The first arc must be 0, 1 or 2.
    if (count > 0 && arcs[0] > 2)
        raise(TAV_SITE("CASN1::asn_build_objid"), CMessage("Failed to encode ASN.1 object id."),
              CMessage("Invalid sub-identifier."));
    // The first two arcs share one sub-identifier; an empty or one-arc identifier counts as two arcs.
    uint32_t first = 0;
    // A single arc is encoded as that arc followed by 0. For example, {1} gives 40. An empty
    // identifier keeps first at 0, which is 0.0.
    if (count == 1)
        first = 40 * arcs[0];
    if (count >= 2) {
        // The sum is taken in 64 bits, so a large second arc under 2 cannot wrap around before the
        // check. For example, 1.3 gives 43 and 2.100 gives 180.
        const uint64_t combined = uint64_t{40} * arcs[0] + arcs[1];
        if ((arcs[0] < 2 && arcs[1] > 39) || combined > 0xFFFFFFFFu)
            raise(TAV_SITE("CASN1::asn_build_objid"), CMessage("Failed to encode ASN.1 object id."),
                  CMessage("Invalid sub-identifier."));
        first = static_cast<uint32_t>(combined);
    }
    const size_t arcCount = count < 2 ? 2 : count;
    if (arcCount > kMaxOidArcs)
        raise(TAV_SITE("CASN1::asn_build_objid"), CMessage("Failed to encode ASN.1 object id."),
              CMessage("Source object id length %1 is greater than max length %2.")
                  << arcCount << kMaxOidArcs);
    // Every varbind of a file names its object this way: the sub-identifiers are encoded once, into a
    // buffer that holds the longest identifier, and copied behind the header once their length is known.
    uint8_t octets[kMaxOidArcs * 5];
    // Each sub-identifier takes at most five octets, and the first two arcs share one, so the
    // buffer holds kMaxOidArcs arcs.
    uint8_t* end = putSubIdentifier(octets, first);
    for (size_t i = 2; i < count; ++i) {
        // An arc below 0x80 is a single octet, the same result putSubIdentifier would give,
        // written without the octet count.
        if (arcs[i] < 0x80)
            *end++ = static_cast<uint8_t>(arcs[i]);
        else
            end = putSubIdentifier(end, arcs[i]);
    }
    const size_t total = static_cast<size_t>(end - octets);
    // The header is written once the encoded length is known, and it is charged to space before
    // the contents are checked against what is left.
    data = asn_build_header(data, space, type, static_cast<uint32_t>(total));
    _asn_build_header_check("object_id", data, space, total);
    std::memcpy(data, octets, total);
    space -= total;
    return data + total;
}

// ---- Decoders ----
//
// Every decoder reads through a cursor over the octets the caller says are left. It checks with
// canRead() before each read and throws its own text, and it writes the caller's count only once the
// whole element is read: a decoder that fails leaves the count as it was.

CByteCursor CASN1::_openElement(const uint8_t* data, size_t remaining, const uint8_t* type,
                                const char* typeWord) {
    // The raise names _asn_parse_length_check as its site, as the other element checks do.
    if (data == nullptr || type == nullptr)
        raise(TAV_SITE("CASN1::_asn_parse_length_check"),
              CMessage("Failed to decode ASN.1 object of type '%1'.") << typeWord,
              CMessage("Invalid buffer."));
    return CByteCursor(data, remaining);
}

void CASN1::_readIdentifierAndLength(CByteCursor& element, uint8_t* type, uint32_t* length,
                                     const char* typeWord) {
    // canRead guards the identifier octet. _readLength then throws its own text for an indefinite,
    // too long or cut length.
    if (!element.canRead(1))
        raise(TAV_SITE("CASN1::_asn_parse_length_check"),
              CMessage("Failed to decode ASN.1 object of type '%1'.") << typeWord,
              CMessage("Malformed buffer."));
    *type = element.readByte("identifier");
    *length = _readLength(element);
}

void CASN1::_asn_parse_length_check(const char* typeWord, uint32_t length, const CByteCursor& element) {
    // The test against kNegativeLength comes first, so a huge length is refused before it is
    // compared with what is left.
    if (length >= kNegativeLength || !element.canRead(length))
        raise(TAV_SITE("CASN1::_asn_parse_length_check"),
              CMessage("Failed to decode ASN.1 object of type '%1'.") << typeWord,
              CMessage("Malformed buffer."));
}

// This reader never throws. It reports the form instead, and it writes length only for a definite
// form.
CASN1::LengthForm CASN1::readLength(CByteCursor& cursor, uint32_t& length) {
    uint64_t first = 0;
    if (!cursor.tryReadNumber(1, first))
        return LengthForm::CutShort;
    // In the short form the octet is the length itself, for example 05 is 5. 81 C8 reads 200 and
    // 82 01 2C reads 300.
    if (first < 0x80) {
        length = static_cast<uint32_t>(first);
        return LengthForm::Definite;
    }
    if (first == 0x80)
        return LengthForm::Indefinite;
    const size_t octets = first & 0x7F;
    // Counts of five to 127 octets (first octet 85 to FF) are reported as TooLong before anything
    // further is read.
    if (octets > 4)
        return LengthForm::TooLong;
    uint64_t value = 0;
    if (!cursor.tryReadNumber(octets, value))
        return LengthForm::CutShort;
    // Four octets can give up to 0xFFFFFFFF. Callers refuse anything from kNegativeLength up.
    length = static_cast<uint32_t>(value);
    return LengthForm::Definite;
}

// Returns false instead of throwing. In Lenient mode, the contents need not fit the cursor and a
// constructed element may have indefinite length. In strict mode, the length must be below 2^31
// and fully readable.
bool CASN1::readHeader(CByteCursor& cursor, Header& header, Headers mode) {
    const bool lenient = mode == Headers::Lenient;
    uint64_t identifier = 0;
    if (!cursor.tryReadNumber(1, identifier) || announcesHighTagNumber(identifier))
        return false;
    // The identifier is stored only once it is known not to announce a high tag number.
    header.identifier = static_cast<uint8_t>(identifier);
    const LengthForm form = readLength(cursor, header.length);
    header.indefinite = form == LengthForm::Indefinite;
    // Only a constructed element has contents of indefinite length.
    if (header.indefinite)
        return lenient && (identifier & 0x20) != 0;
    if (form != LengthForm::Definite)
        return false;
    // Example in strict mode: a length of 10 with 6 octets left gives false, while Lenient gives
    // true.
    return lenient || (header.length < kNegativeLength && cursor.canRead(header.length));
}

// Each form other than Definite is turned into its own error text. Only a definite length below
// 2^31 comes back.
uint32_t CASN1::_readLength(CByteCursor& cursor) {
    uint32_t length = 0;
    switch (readLength(cursor, length)) {
    case LengthForm::Definite:
        break;
    case LengthForm::Indefinite:
        raise(TAV_SITE("CASN1::asn_parse_length"), CMessage("Failed to decode ASN.1 object length."),
              CMessage("Indefinite length is not supported."));
    case LengthForm::TooLong:
        raise(TAV_SITE("CASN1::asn_parse_length"), CMessage("Failed to decode ASN.1 object length."),
              CMessage("Data length larger than %1 is not supported.") << 4);
    case LengthForm::CutShort:
        raise(TAV_SITE("CASN1::asn_parse_length"), CMessage("Failed to decode ASN.1 object length."),
              CMessage("Malformed buffer."));
    }
    if (length >= kNegativeLength)
        raise(TAV_SITE("CASN1::asn_parse_length"), CMessage("Failed to decode ASN.1 object length."),
              CMessage("Data length is negative."));
    return length;
}

// Returns the position just after the length octets. The contents are not checked against
// available.
const uint8_t* CASN1::asn_parse_length(const uint8_t* data, size_t available, uint32_t* length) {
    if (data == nullptr || length == nullptr)
        raise(TAV_SITE("CASN1::asn_parse_length"), CMessage("Failed to decode ASN.1 object length."),
              CMessage("Invalid buffer."));
    CByteCursor cursor(data, available);
    *length = _readLength(cursor);
    return cursor.position();
}

CByteCursor CASN1::_readPlainContents(CByteCursor& element, uint8_t* type, const char* typeWord) {
    uint32_t length = 0;
    // The length is read and checked to fit within the element cursor before the contents are cut
    // out of it. Callers then take the element cursor's position as the end of the whole element.
    _readIdentifierAndLength(element, type, &length, typeWord);
    _asn_parse_length_check(typeWord, length, element);
    return element.sub(length, typeWord);
}

CByteCursor CASN1::_unwrapOpaque(CByteCursor contents, uint8_t* type, const char* typeWord) {
    // The cursor is taken by value. The tag octet is skipped, and *type is overwritten with the
    // inner type, so callers see for example kOpaqueDouble in place of kOpaque.
    contents.skip(1, "opaque tag");
    *type = contents.readByte("opaque type");
    const uint32_t innerLength = _readLength(contents);
    _asn_parse_length_check(typeWord, innerLength, contents);
    return contents.sub(innerLength, typeWord);
}

// On success, remaining becomes the length of the returned contents, not what is left of the
// buffer. snmp_parse_var_op uses this to find the end of a value.
const uint8_t* CASN1::_asn_parse_header(const uint8_t* data, size_t& remaining, uint8_t* type) {
    if (data == nullptr || type == nullptr)
        raise(TAV_SITE("CASN1::_asn_parse_header"), CMessage("Failed to decode ASN.1 object id and length."),
              CMessage("Invalid buffer."));
    CByteCursor element(data, remaining);
    if (!element.canRead(1))
        raise(TAV_SITE("CASN1::_asn_parse_header"), CMessage("Failed to decode ASN.1 object id and length."),
              CMessage("Malformed buffer."));
    // The high tag number is checked before the header is read, so that this case gets its own
    // error text.
    if (announcesHighTagNumber(element.peekByte("identifier")))
        raise(TAV_SITE("CASN1::_asn_parse_header"), CMessage("Failed to decode ASN.1 object id and length."),
              CMessage("ASN extension octets are not supported."));
    CByteCursor contents = _readPlainContents(element, type, "header");
    // An Opaque carrying a 64-bit or floating-point value is reported as its inner value; the two
    // prefix octets are looked at only when the contents hold them.
    if (*type == kOpaque && contents.canRead(2) && contents.peekByte("opaque tag") == kOpaqueTag) {
        const uint8_t inner = contents.peekByte("opaque type", 1);
        if (inner == kOpaqueCounter64 || inner == kOpaqueFloat || inner == kOpaqueDouble ||
            inner == kOpaqueInteger64 || inner == kOpaqueUInteger64)
            contents = _unwrapOpaque(contents, type, "opaque header");
    }
    // Both remaining and the return value describe the inner value when the Opaque was unwrapped.
    remaining = contents.remaining();
    return contents.position();
}

const uint8_t* CASN1::_asn_parse_sequence(const uint8_t* data, size_t& remaining, uint8_t* type,
                                          uint8_t expected) {
    // The work is done on a copy, so a wrong type leaves the caller's remaining unchanged.
    size_t left = remaining;
    const uint8_t* contents = _asn_parse_header(data, left, type);
    if (*type != expected)
        raise(TAV_SITE("CASN1::_asn_parse_sequence"), CMessage("Failed to decode ASN.1 header."),
              CMessage("Unexpected type."));
    remaining = left;
    return contents;
}

// The identifier goes into *type without being compared against an integer type. Any element with
// small enough contents is read as an integer.
const uint8_t* CASN1::_parseInt32(const uint8_t* data, size_t& remaining, uint8_t* type, size_t size,
                                  bool isUnsigned, uint32_t* value) {
    const char* origin = isUnsigned ? "CASN1::asn_parse_unsigned_int" : "CASN1::asn_parse_int";
    const char* message =
        isUnsigned ? "Failed to decode ASN.1 unsigned integer." : "Failed to decode ASN.1 signed integer.";
    if (size != sizeof(uint32_t))
        raise(TAV_SITE(origin), CMessage(message),
              CMessage("Target type 'integer' has size is %1, should be %2.") << size << 4);
    const char* typeWord = isUnsigned ? "uinteger" : "integer";
    CByteCursor element = _openElement(data, remaining, type, typeWord);
    CByteCursor contents = _readPlainContents(element, type, typeWord);
    const size_t length = contents.remaining();
    // An unsigned value of 2^31 and more takes a fifth octet, 00, ahead of its top bit.
    const bool tooLong =
        isUnsigned ? (length > 5 || (length == 5 && contents.peekByte("integer") != 0x00)) : length > 4;
    if (tooLong)
        raise(TAV_SITE(origin), CMessage(message),
              CMessage("ASN.1 integer length %1 is greater than target integer length %2.") << length << 4);
    *value = static_cast<uint32_t>(readTwosComplement(contents.read(length, typeWord), length));
    remaining = element.remaining();
    return element.position();
}

const uint8_t* CASN1::asn_parse_int(const uint8_t* data, size_t& remaining, uint8_t* type, int32_t* value,
                                    size_t size) {
    uint32_t bits = 0;
    // The bits are read unsigned and then reinterpreted, so -1 arrives as 0xFFFFFFFF and is stored
    // as -1.
    const uint8_t* after = _parseInt32(data, remaining, type, size, false, &bits);
    *value = static_cast<int32_t>(bits);
    return after;
}

const uint8_t* CASN1::asn_parse_unsigned_int(const uint8_t* data, size_t& remaining, uint8_t* type,
                                             uint32_t* value, size_t size) {
    return _parseInt32(data, remaining, type, size, true, value);
}

const uint8_t* CASN1::_parseInt64(const uint8_t* data, size_t& remaining, uint8_t* type, size_t size,
                                  bool isSigned, Counter64* value) {
    const char* origin = isSigned ? "CASN1::asn_parse_signed_int64" : "CASN1::asn_parse_unsigned_int64";
    const char* message = isSigned ? "Failed to decode ASN.1 signed 64 bit integer."
                                   : "Failed to decode ASN.1 unsigned 64 bit integer.";
    if (size != sizeof(Counter64))
        raise(TAV_SITE(origin), CMessage(message),
              CMessage("Target type 'integer' has size is %1, should be %2.") << size << 8);
    const char* typeWord = isSigned ? "integer64" : "uinteger64";
    CByteCursor element = _openElement(data, remaining, type, typeWord);
    CByteCursor octets = _readPlainContents(element, type, typeWord);
    const size_t length = octets.remaining();
    const bool wrapped = *type == kOpaque;
    // Twelve is the largest wrapped size: the three prefix octets plus a nine-octet value.
    bool prefixed = wrapped && length >= 2 && length <= 12 && octets.peekByte("opaque tag") == kOpaqueTag;
    if (prefixed) {
        const uint8_t inner = octets.peekByte("opaque type", 1);
        prefixed =
            isSigned ? inner == kOpaqueInteger64 : (inner == kOpaqueCounter64 || inner == kOpaqueUInteger64);
    }
    // A signed value must be wrapped, and an Opaque must carry a matching inner type. A plain
    // unsigned element such as Counter64 is read directly.
    if ((wrapped || isSigned) && !prefixed)
        raise(TAV_SITE(origin), CMessage(message), CMessage("Invalid type."));
    if (prefixed)
        octets = _unwrapOpaque(octets, type, isSigned ? "integer64" : "opaque uinteger64");
    const size_t valueLength = octets.remaining();
    // Nine octets are accepted only with a leading 00, which is how the encoder writes unsigned
    // values with bit 63 set.
    if (valueLength > 9 || (valueLength == 9 && octets.peekByte(typeWord) != 0x00))
        raise(TAV_SITE(origin), CMessage(message),
              CMessage("ASN.1 integer length %1 is greater than target integer length %2.")
                  << valueLength << 9);
    // Example: 00 followed by eight FF octets gives high and low both 0xFFFFFFFF.
    const uint64_t result = readTwosComplement(octets.read(valueLength, typeWord), valueLength);
    value->high = static_cast<uint32_t>(result >> 32);
    value->low = static_cast<uint32_t>(result);
    remaining = element.remaining();
    return element.position();
}

const uint8_t* CASN1::asn_parse_unsigned_int64(const uint8_t* data, size_t& remaining, uint8_t* type,
                                               Counter64* value, size_t size) {
    return _parseInt64(data, remaining, type, size, false, value);
}

const uint8_t* CASN1::asn_parse_signed_int64(const uint8_t* data, size_t& remaining, uint8_t* type,
                                             Counter64* value, size_t size) {
    return _parseInt64(data, remaining, type, size, true, value);
}

const uint8_t* CASN1::_parseReal(const uint8_t* data, size_t& remaining, uint8_t* type, size_t size,
                                 const RealForm& form, uint64_t* bits) {
    // The size is checked before any octet is read.
    if (size != form.width)
        raise(TAV_SITE(form.origin), CMessage(form.message), CMessage(form.sizeReason) << size << form.width);
    CByteCursor element = _openElement(data, remaining, type, form.typeWord);
    CByteCursor octets = _readPlainContents(element, type, form.typeWord);
    // The Opaque is unwrapped only when its contents are exactly width plus three octets and the
    // inner type matches. Anything else must be width raw octets.
    if (*type == kOpaque && octets.remaining() == form.width + 3 &&
        octets.peekByte("opaque tag") == kOpaqueTag && octets.peekByte("opaque type", 1) == form.innerType)
        octets = _unwrapOpaque(octets, type, form.opaqueWord);
    if (octets.remaining() != form.width)
        raise(TAV_SITE(form.origin), CMessage(form.message),
              CMessage(form.lengthReason) << octets.remaining() << form.width);
    *bits = octets.readBigEndian(form.width, form.typeWord);
    remaining = element.remaining();
    return element.position();
}

const uint8_t* CASN1::asn_parse_float(const uint8_t* data, size_t& remaining, uint8_t* type, float* value,
                                      size_t size) {
    // The form is built once and shared by every call.
    static const RealForm form{sizeof(float),
                               kOpaqueFloat,
                               "float",
                               "opaque float",
                               "CASN1::asn_parse_float",
                               "Failed to decode ASN.1 float.",
                               "Target type 'float' has size is %1, should be %2.",
                               "ASN.1 float length %1 is larger than target float length %2."};
    uint64_t bits = 0;
    const uint8_t* after = _parseReal(data, remaining, type, size, form, &bits);
    // A float's four octets are in the low 32 bits of the value read.
    const uint32_t narrow = static_cast<uint32_t>(bits);
    std::memcpy(value, &narrow, sizeof narrow);
    return after;
}

const uint8_t* CASN1::asn_parse_double(const uint8_t* data, size_t& remaining, uint8_t* type, double* value,
                                       size_t size) {
    static const RealForm form{sizeof(double),
                               kOpaqueDouble,
                               "double",
                               "opaque double",
                               "CASN1::asn_parse_double",
                               "Failed to decode ASN.1 double.",
                               "Target type 'double' has size is %1, should be %2.",
                               "ASN.1 double length %1 is larger than target double length %2."};
    uint64_t bits = 0;
    const uint8_t* after = _parseReal(data, remaining, type, size, form, &bits);
    std::memcpy(value, &bits, sizeof bits);
    return after;
}

const uint8_t* CASN1::asn_parse_string(const uint8_t* data, size_t& remaining, uint8_t* type, uint8_t* target,
                                       size_t* size) {
    CByteCursor element = _openElement(data, remaining, type, "string");
    CByteCursor contents = _readPlainContents(element, type, "string");
    const size_t length = contents.remaining();
    // On entry *size is the capacity of target. On success it becomes the string length.
    if (*size < length)
        raise(TAV_SITE("CASN1::asn_parse_string"), CMessage("Failed to decode ASN.1 string."),
              CMessage("ASN.1 string length %1 is larger than target buffer length %2.") << length << *size);
    if (length > 0)
        std::memcpy(target, contents.read(length, "string"), length);
    // A terminating zero is written only when there is room. For example, capacity 10 and length 4
    // set target[4] to 0, while capacity 4 and length 4 leave no terminator.
    if (*size > length)
        target[length] = 0;
    *size = length;
    remaining = element.remaining();
    return element.position();
}

const uint8_t* CASN1::asn_parse_bitstring(const uint8_t* data, size_t& remaining, uint8_t* type,
                                          uint8_t* target, size_t* size) {
    CByteCursor element = _openElement(data, remaining, type, "bitstring");
    CByteCursor contents = _readPlainContents(element, type, "bitstring");
    const size_t length = contents.remaining();
    // The zero-length check comes before the capacity check. No terminator is written.
    _asn_bitstring_check(length);
    if (*size < length)
        raise(TAV_SITE("CASN1::asn_parse_bitstring"), CMessage("Failed to decode ASN.1 bitstring."),
              CMessage("ASN.1 bitstring length %1 is greater than target buffer length %2.")
                  << length << *size);
    std::memcpy(target, contents.read(length, "bitstring"), length);
    *size = length;
    remaining = element.remaining();
    return element.position();
}

const uint8_t* CASN1::asn_parse_null(const uint8_t* data, size_t& remaining, uint8_t* type) {
    CByteCursor element = _openElement(data, remaining, type, "null");
    uint32_t length = 0;
    _readIdentifierAndLength(element, type, &length, "null");
    // A NULL has no contents: any other length is a malformed value, whatever follows it.
    if (length != 0)
        raise(TAV_SITE("CASN1::asn_parse_null"), CMessage("Failed to decode ASN.1 null value."),
              CMessage("Value is malformed."));
    remaining = element.remaining();
    return element.position();
}

const uint8_t* CASN1::asn_parse_objid(const uint8_t* data, size_t& remaining, uint8_t* type, uint32_t* arcs,
                                      size_t* count) {
    CByteCursor element = _openElement(data, remaining, type, "object_id");
    CByteCursor contents = _readPlainContents(element, type, "object_id");
    const size_t capacity = *count;
    // The capacity must be at least two, because even an empty identifier writes two arcs.
    if (capacity < 2)
        raise(TAV_SITE("CASN1::asn_parse_objid"), CMessage("Failed to decode ASN.1 object id."),
              CMessage("OID is too long."));
    // Empty contents give the arcs 0 and 0, with a count of 1.
    if (contents.atEnd()) {
        arcs[0] = 0;
        arcs[1] = 0;
        *count = 1;
        remaining = element.remaining();
        return element.position();
    }
    // The arcs are collected apart and handed over only when the whole identifier is read.
    uint32_t read[kMaxOidArcs + 1];
    size_t arcCount = 0;
    while (!contents.atEnd()) {
        // The first sub-identifier becomes two arcs, so there is room for capacity minus one
        // sub-identifiers. For example, a capacity of 128 allows 127 sub-identifiers, which is 128
        // arcs.
        if (arcCount == capacity - 1 || arcCount == kMaxOidArcs)
            raise(TAV_SITE("CASN1::asn_parse_objid"), CMessage("Failed to decode ASN.1 object id."),
                  CMessage("OID is too long."));
        uint32_t value = 0;
        uint8_t octet = 0;
        do {
            // Seven more bits would push a set bit out of the 32 an arc holds.
            if (value > (0xFFFFFFFFu >> 7))
                raise(TAV_SITE("CASN1::asn_parse_objid"), CMessage("Failed to decode ASN.1 object id."),
                      CMessage("Invalid sub-identifier."));
            octet = contents.readByte("sub-identifier");
            value = (value << 7) | (octet & 0x7F);
        } while ((octet & 0x80) != 0 && !contents.atEnd());
        if ((octet & 0x80) != 0)
            raise(TAV_SITE("CASN1::asn_parse_objid"), CMessage("Failed to decode ASN.1 object id."),
                  CMessage("Syntax error."));
        read[arcCount++] = value;
    }
    const uint32_t first = read[0];
    // The first sub-identifier is split into two arcs. 43 gives 1.3, 180 gives 2.100, and anything
    // from 80 up goes to arc 2.
    arcs[0] = first < 40 ? 0 : first < 80 ? 1 : 2;
    arcs[1] = first - 40 * arcs[0];
    for (size_t i = 1; i < arcCount; ++i)
        arcs[1 + i] = read[i];
    *count = arcCount + 1;
    remaining = element.remaining();
    return element.position();
}

size_t CASN1::asn_check_packet(const uint8_t* data, size_t length) {
    // At least the identifier and one length octet must be present.
    if (data == nullptr || length < 2)
        raise(TAV_SITE("CASN1::asn_check_packet"), CMessage("Failed to parse ASN buffer."),
              CMessage("Invalid length."));
    CByteCursor packet(data, length);
    if (packet.readByte("identifier") != kSequence)
        raise(TAV_SITE("CASN1::asn_check_packet"), CMessage("Failed to parse ASN buffer."),
              CMessage("Wrong type."));
    uint32_t contents = 0;
    // No indefinite form and no length beyond four octets, as for every other length.
    if (readLength(packet, contents) != LengthForm::Definite)
        raise(TAV_SITE("CASN1::asn_check_packet"), CMessage("Failed to parse ASN buffer."),
              CMessage("Invalid length."));
    // Returns the length of the whole packet: the contents length plus the identifier and length
    // octets. For example, length octets 82 01 2C give 300 + 4 = 304. The contents themselves are
    // not checked against length.
    return size_t{contents} + packet.offset();
}

// ---- Variable bindings ----

uint8_t* CASN1::snmp_build_var_op(uint8_t* data, const uint32_t* name, const size_t* nameLength,
                                  uint8_t valueType, size_t valueLength, const void* value, size_t& space) {
    // A null position would be taken for the end of the output by callers that go on writing.
    if (data == nullptr || space < 4)
        raise(TAV_SITE("CASN1::snmp_build_var_op"), CMessage("Failed to encode SNMP variable binding."),
              CMessage("Malformed buffer."));
    // A length without a value is refused; a fixed-size value of another length is never read (the
    // encoder's size check names the length).
    const bool isNull = valueType == kNull || valueType == 0x80 || valueType == 0x81 || valueType == 0x82;
    // A null value with a length is refused here. The null types carry no contents, so their value
    // is never read.
    if (value == nullptr && valueLength != 0 && !isNull)
        raise(TAV_SITE("CASN1::snmp_build_var_op"), CMessage("Failed to encode SNMP variable binding."),
              CMessage("Invalid value."));
    // start marks the four octets reserved for the SEQUENCE header, which is filled in once the
    // binding's length is known.
    uint8_t* const start = data;
    data += 4;
    space -= 4;
    // *nameLength is the number of arcs in name.
    data = asn_build_objid(data, space, kObjectId, name, *nameLength);
    switch (valueType) {
    case kInteger: {
        // A value of the wrong length becomes zero. The encoder then refuses it by its size check
        // before any octet of it is written.
        const int32_t v = fixedValue<int32_t>(value, valueLength);
        data = asn_build_int(data, space, valueType, &v, valueLength);
        break;
    }
    case kCounter32:
    case kGauge32:
    case kTimeTicks:
    case kUInteger32: {
        const uint32_t v = fixedValue<uint32_t>(value, valueLength);
        data = asn_build_unsigned_int(data, space, valueType, &v, valueLength);
        break;
    }
    case kCounter64:
    case kOpaqueCounter64:
    case kOpaqueUInteger64:
    case kOpaqueInteger64: {
        const Counter64 v = fixedValue<Counter64>(value, valueLength);
        data = valueType == kOpaqueInteger64
                   ? asn_build_signed_int64(data, space, valueType, &v, valueLength)
                   : asn_build_unsigned_int64(data, space, valueType, &v, valueLength);
        break;
    }
    case kOpaqueFloat: {
        const float v = fixedValue<float>(value, valueLength);
        data = asn_build_float(data, space, valueType, &v, valueLength);
        break;
    }
    case kOpaqueDouble: {
        const double v = fixedValue<double>(value, valueLength);
        data = asn_build_double(data, space, valueType, &v, valueLength);
        break;
    }
    case kOctetString:
    case kIpAddress:
    case kOpaque:
    case kNsapAddress:
        data = asn_build_string(data, space, valueType, static_cast<const uint8_t*>(value), valueLength);
        break;
    case kObjectId: {
        // The value length is read as whole arcs of four octets. Any remaining octets are not
        // used.
        std::vector<uint32_t> arcs(valueLength / 4);
        if (!arcs.empty())
            std::memcpy(arcs.data(), value, arcs.size() * 4);
        data = asn_build_objid(data, space, valueType, arcs.data(), arcs.size());
        break;
    }
    case kBitString:
        data = asn_build_bitstring(data, space, valueType, static_cast<const uint8_t*>(value), valueLength);
        break;
    case kNull:
    case 0x80:
    case 0x81:
    case 0x82:
        data = asn_build_null(data, space, valueType);
        break;
    default:
        raise(TAV_SITE("CASN1::snmp_build_var_op"), CMessage("Failed to encode SNMP variable binding."),
              CMessage("Unsupported type."));
    }
    size_t headerSpace = 4;
    // The header goes into the reserved octets with its own counter, because those octets were
    // charged to the caller's space already. The length covers name and value: data - start - 4.
    asn_build_sequence(start, headerSpace, kSequence, static_cast<uint32_t>(data - start - 4));
    return data;
}

const uint8_t* CASN1::snmp_parse_var_op(const uint8_t* data, uint32_t* name, size_t* nameLength,
                                        uint8_t* valueType, size_t* valueLength, const uint8_t** value,
                                        size_t& remaining) {
    size_t left = remaining;
    uint8_t type = 0;
    // From here on, left holds the length of the SEQUENCE contents, so the name and value are read
    // within the binding.
    const uint8_t* contents = _asn_parse_sequence(data, left, &type, kSequence);
    // *nameLength is the capacity of name on entry and the arc count on return.
    contents = asn_parse_objid(contents, left, &type, name, nameLength);
    if (type != kObjectId)
        raise(TAV_SITE("CASN1::snmp_parse_var_op"), CMessage("Failed to decode SNMP variable binding."),
              CMessage("Unsupported type."));
    *value = contents;
    // *value points at the value's identifier octet. After the header is read, left holds the
    // length of the value's contents.
    const uint8_t* valueContents = _asn_parse_header(contents, left, valueType);
    *valueLength = left;
    // The value's contents end the binding; they lie within the SEQUENCE, as the header check made sure.
    const uint8_t* after = valueContents + left;
    // The caller's remaining is reduced by the whole binding read, from its SEQUENCE identifier to
    // the end of its value.
    remaining -= static_cast<size_t>(after - data);
    return after;
}

bool CASN1::writes(uint8_t type) {
    // These are the eight identifiers that output() encodes. Any other identifier makes output()
    // refuse the binding.
    switch (type) {
    case kInteger:
    case kCounter32:
    case kGauge32:
    case kTimeTicks:
    case kUInteger32:
    case kOctetString:
    case kObjectId:
    case kIpAddress:
        return true;
    default:
        return false;
    }
}

uint8_t* CASN1::output(uint8_t* data, size_t space, const CVarbind& varbind) {
    const CSnmpOid& oid = varbind.oid();
    const size_t nameLength = oid.size();
    const uint8_t tag = varbind.type().value();
    const CVariant& value = varbind.value();
    switch (tag) {
    case kInteger: {
        // The variant's integer is narrowed to the 32 bits an INTEGER value carries.
        const int32_t v = static_cast<int32_t>(value.integer());
        return snmp_build_var_op(data, oid.data(), &nameLength, tag, sizeof v, &v, space);
    }
    case kCounter32:
    case kGauge32:
    case kTimeTicks: {
        const uint32_t v = static_cast<uint32_t>(value.integer());
        return snmp_build_var_op(data, oid.data(), &nameLength, tag, sizeof v, &v, space);
    }
    case kUInteger32: {
        const uint32_t v = static_cast<uint32_t>(value.uinteger());
        // A UInteger32 is sent under the Gauge32 identifier.
        return snmp_build_var_op(data, oid.data(), &nameLength, kGauge32, sizeof v, &v, space);
    }
    case kOctetString: {
        // A text is its own octets, every byte as stored (zero bytes and backslashes too): the text form's
        // escapes are resolved where the text is read, once.
        if (value.type().value() == CVariantType::String ||
            value.type().value() == CVariantType::ByteSequence)
            return snmp_build_var_op(data, oid.data(), &nameLength, kOctetString, value.raw_len(),
                                     value.raw_data(), space);
        raise(TAV_SITE("CASN1::output"),
              CMessage("Cannot encode octet_string varbind from variant type '%1'.") << value.type().string(),
              CMessage("Data type must be 'string' or 'byte sequence'."));
    }
    case kObjectId: {
        // The value's text is split at dots. Each arc is four octets, as snmp_build_var_op
        // expects.
        const CSnmpOid valueOid(value.string(), '.');
        return snmp_build_var_op(data, oid.data(), &nameLength, kObjectId, valueOid.size() * 4,
                                 valueOid.data(), space);
    }
    case kIpAddress: {
        if (value.type().value() == CVariantType::IPAddress) {
            // The stored address as it is, without a copy of the value.
            const size_t length = value.raw_len();
            // A four-octet address goes out as an IpAddress. Any other length, such as 16, goes
            // out as an octet string.
            return snmp_build_var_op(data, oid.data(), &nameLength, length == 4 ? kIpAddress : kOctetString,
                                     length, value.raw_data(), space);
        }
        CVariant address = value;
        if (address.type().value() != CVariantType::IPAddress)
            address = CVariant(CVariantType(CVariantType::Unknown), value.string());
        if (address.type().value() != CVariantType::IPAddress)
            raise(TAV_SITE("CASN1::output"),
                  CMessage("Cannot encode variant type '%1' as an ip address.") << address.type().string(),
                  CMessage("Address type cannot be deduced from value '%1'.") << value.string());
        const CIPAddress ip = address.ipaddress(address.subtype());
        const uint8_t identifier = ip.length() == 4 ? kIpAddress : kOctetString;
        return snmp_build_var_op(data, oid.data(), &nameLength, identifier, ip.length(), ip.raw_addr(),
                                 space);
    }
    default:
        // refuseType always raises, so no case returns without a result.
        refuseType(varbind.type().string());
    }
}

void CASN1::refuseType(const std::string& name) {
    raise(TAV_SITE("CASN1::output"), CMessage("Cannot encode varbind."),
          CMessage("SNMP variable type '%1' is not supported.") << name);
}

const uint8_t* CASN1::input(const uint8_t* data, size_t available, CVarbind& varbind) {
    uint32_t arcs[kMaxOidArcs];
    // On entry, arcCount is the capacity of arcs, which asn_parse_objid needs. On return it is the
    // number of arcs read.
    size_t arcCount = kMaxOidArcs;
    uint8_t identifier = 0;
    size_t valueLength = 0;
    const uint8_t* valuePosition = nullptr;
    size_t remaining = available;
    const uint8_t* after =
        snmp_parse_var_op(data, arcs, &arcCount, &identifier, &valueLength, &valuePosition, remaining);
    varbind.setOid(CSnmpOid(arcs, arcCount));
    CASNType type(identifier);
    varbind.setType(type);

    // The value is decoded within the binding: from its identifier octet to the binding's end.
    size_t valueRemaining = static_cast<size_t>(after - valuePosition);
    uint8_t valueType = 0;
    switch (identifier) {
    case kInteger: {
        int32_t v = 0;
        asn_parse_int(valuePosition, valueRemaining, &valueType, &v, sizeof v);
        // The signed 32-bit value is widened unchanged.
        varbind.setValue(CVariant(static_cast<long long>(v)));
        break;
    }
    case kCounter32:
    case kGauge32: {
        // Unsigned, so that values of 2^31 and more (five octets, 00 first) read back as written.
        uint32_t v = 0;
        asn_parse_unsigned_int(valuePosition, valueRemaining, &valueType, &v, sizeof v);
        // Counter32 and Gauge32 go into a signed long long, which holds every value up to
        // 4294967295. TimeTicks and UInteger32 go into an unsigned one.
        varbind.setValue(CVariant(static_cast<long long>(v)));
        break;
    }
    case kTimeTicks:
    case kUInteger32: {
        uint32_t v = 0;
        asn_parse_unsigned_int(valuePosition, valueRemaining, &valueType, &v, sizeof v);
        varbind.setValue(CVariant(static_cast<unsigned long long>(v)));
        break;
    }
    case kOctetString: {
        // The string lies within the binding, so the binding's rest bounds it: a digit map of several
        // kilobytes is an ordinary value.
        std::vector<uint8_t> buffer(valueRemaining + 1);
        uint8_t* const octets = buffer.data();
        size_t size = buffer.size();
        asn_parse_string(valuePosition, valueRemaining, &valueType, octets, &size);
        const std::string text(reinterpret_cast<const char*>(octets), size);
        // Printable octets are kept as a string and the varbind is marked printable. Any other
        // octets become a hex store with "-" separators.
        if (is_printable(text)) {
            varbind.type().printable(true);
            varbind.setValue(CVariant(CVariantType(CVariantType::String), text));
            break;
        }
        varbind.setValue(CVariant(CHexStore(octets, size, "-")));
        break;
    }
    case kObjectId: {
        uint32_t valueArcs[kMaxOidArcs];
        size_t valueCount = kMaxOidArcs;
        asn_parse_objid(valuePosition, valueRemaining, &valueType, valueArcs, &valueCount);
        varbind.setValue(
            CVariant(CVariantType(CVariantType::String), CSnmpOid(valueArcs, valueCount).string()));
        break;
    }
    case kIpAddress: {
        // An address longer than 100 octets makes asn_parse_string raise.
        uint8_t octets[100];
        size_t size = sizeof octets;
        asn_parse_string(valuePosition, valueRemaining, &valueType, octets, &size);
        CIPAddress address;
        address.set(octets, size);
        varbind.setValue(CVariant(address));
        break;
    }
    default:
        raise(TAV_SITE("CASN1::input"), CMessage("Cannot decode varbind."),
              CMessage("ASN variable type '%1' is not supported.") << type.string());
    }
    // Returns the position after the binding, as snmp_parse_var_op reported it, so the caller can
    // read the next binding from there.
    return after;
}

} // namespace tav
