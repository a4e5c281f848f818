// CVariantConversion.cpp - the conversion table of CVariant and its readers of values from text.
#include "standard/CVariantConversion.h"

#include "standard/CByteOrderConversion.h"
#include "standard/CIntegerReader.h"
#include "standard/CNumberConversion.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <cstdlib>

namespace tav {

namespace {

using T = CVariantType;

/// Reads 0 to 8 bytes as an unsigned number, first byte most significant.
uint64_t bigEndianValue(const CHexStore& bytes) {
    // An empty store passes a size of 0 to the reader. Callers that need a real number check the
    // size first: _hexstoreToTime requires exactly 8 bytes, and the integer rules refuse more than
    // 8.
    return CByteOrderConversion::readBigEndian(bytes.data(), bytes.size());
}

/// The low `count` bytes of the value, most significant first.
void putBigEndian(CHexStore& bytes, uint64_t value, size_t count) {
    // The buffer holds at most 8 bytes, so count must not exceed 8. Every caller in this file
    // passes 1, a computed length from 1 to 6, or 8.
    uint8_t out[8];
    CByteOrderConversion::writeBigEndian(out, value, count);
    bytes.set(out, count);
}

/// An address of the subtype's family whose last four bytes hold the low 32 bits of the value.
CIPAddress addressFromNumber(uint64_t value, CVariantSubType subtype) {
    // Only family 4 gives a 4-byte address. Any other family gives 16 bytes with the first 12 left
    // zero.
    const int family = CVariantSubType::addressType(subtype.value());
    unsigned char bytes[16] = {};
    const size_t length = family == 4 ? 4 : 16;
    // The loop writes the low 32 bits from most significant to least, into the last four bytes.
    // Example: value 0x0A000001 gives bytes 0A 00 00 01. Bits above 32 are dropped, so 0x10A000001
    // gives the same address.
    for (size_t i = 0; i < 4; ++i)
        bytes[length - 4 + i] = static_cast<unsigned char>(value >> (8 * (3 - i)));
    return CIPAddress(bytes, length);
}

/// Maps the address to the subtype's family unless the subtype is general or the family matches.
void mapToSubtype(CIPAddress& address, CVariantSubType subtype) {
    // A general subtype keeps whatever family the address was read with.
    if (subtype.value() == CVariantSubType::General)
        return;
    const int family = CVariantSubType::addressType(subtype.value());
    // The address is mapped only when its family differs from the subtype's, so an address already
    // in that family is left untouched.
    if (address.type() != family)
        address.mapTo(family);
}

} // namespace

// The table cells, row by row (the current type) and column by column (the target type).
constexpr CVariantConversion::Table CVariantConversion::_buildTable() {
    // Every cell starts as the forbidden rule. Any pair not named below raises instead of doing
    // something undefined.
    Table t{};
    for (auto& entry : t)
        entry = &_forbiddenConversion;
    // Cells are stored row-major with stride T::COUNT. The same formula is used when convert looks
    // up a cell, so the two must stay in step.
    auto cell = [&t](int from, int to, Entry entry) { t[from * T::COUNT + to] = entry; };
    // Converting to one's own type does nothing. The IPAddress row overrides its own diagonal cell
    // below, because a subtype there can still ask for a family change.
    for (int type = 0; type < T::COUNT; ++type)
        cell(type, type, &_noConversion);

    // An unknown variant has no value to carry over, so only these two targets exist. They give
    // false and an empty string.
    cell(T::Unknown, T::Boolean, &_unknownToBoolean);
    cell(T::Unknown, T::String, &_unknownToString);

    // This entry replaces the do-nothing diagonal set above. It must come after that loop.
    cell(T::IPAddress, T::IPAddress, &_ipaddressToIPAddress);
    cell(T::IPAddress, T::Boolean, &_ipaddressToBoolean);
    cell(T::IPAddress, T::String, &_ipaddressToString);
    cell(T::IPAddress, T::ByteSequence, &_ipaddressToHexStore);
    cell(T::IPAddress, T::Integer, &_ipaddressToInteger);
    cell(T::IPAddress, T::Endpoint, &_ipaddressToEndpoint);
    cell(T::IPAddress, T::UInteger, &_ipaddressToUInteger);

    cell(T::Boolean, T::String, &_booleanToString);
    cell(T::Boolean, T::ByteSequence, &_booleanToHexStore);
    cell(T::Boolean, T::Integer, &_booleanToInteger);
    cell(T::Boolean, T::UInteger, &_booleanToUInteger);

    cell(T::Time, T::Boolean, &_timeToBoolean);
    cell(T::Time, T::String, &_timeToString);
    cell(T::Time, T::ByteSequence, &_timeToHexStore);
    cell(T::Time, T::Integer, &_timeToInteger);
    cell(T::Time, T::UInteger, &_timeToUInteger);

    cell(T::String, T::IPAddress, &_stringToIPAddress);
    cell(T::String, T::Boolean, &_stringToBoolean);
    cell(T::String, T::Time, &_stringToTime);
    cell(T::String, T::ByteSequence, &_stringToHexStore);
    cell(T::String, T::Integer, &_stringToInteger);
    cell(T::String, T::Endpoint, &_stringToEndpoint);
    cell(T::String, T::UInteger, &_stringToUInteger);

    cell(T::ByteSequence, T::IPAddress, &_hexstoreToIPAddress);
    cell(T::ByteSequence, T::Boolean, &_hexstoreToBoolean);
    cell(T::ByteSequence, T::Time, &_hexstoreToTime);
    cell(T::ByteSequence, T::String, &_hexstoreToString);
    cell(T::ByteSequence, T::Integer, &_hexstoreToInteger);
    cell(T::ByteSequence, T::UInteger, &_hexstoreToUInteger);

    cell(T::Integer, T::IPAddress, &_integerToIPAddress);
    cell(T::Integer, T::Boolean, &_integerToBoolean);
    cell(T::Integer, T::Time, &_integerToTime);
    cell(T::Integer, T::String, &_integerToString);
    cell(T::Integer, T::ByteSequence, &_integerToHexStore);
    cell(T::Integer, T::UInteger, &_integerToUInteger);

    cell(T::UInteger, T::IPAddress, &_uintegerToIPAddress);
    cell(T::UInteger, T::Boolean, &_uintegerToBoolean);
    cell(T::UInteger, T::Time, &_uintegerToTime);
    cell(T::UInteger, T::String, &_uintegerToString);
    cell(T::UInteger, T::ByteSequence, &_uintegerToHexStore);
    cell(T::UInteger, T::Integer, &_uintegerToInteger);

    cell(T::Endpoint, T::IPAddress, &_endpointToIPAddress);
    cell(T::Endpoint, T::String, &_endpointToString);
    return t;
}

void CVariantConversion::_tag(CVariant& variant, int type, int subtype) {
    // Only the tag bytes are written. The member that held the old value is not cleared, and the
    // rules set the new member before calling this.
    variant.m_type = static_cast<unsigned char>(type);
    variant.m_subtype = static_cast<unsigned char>(subtype);
}

const CVariantConversion::Table& CVariantConversion::_table() {
    // Constant-initialised: complete before any dynamic initialiser of any translation unit runs.
    static constexpr Table table = _buildTable();
    // _buildTable runs at compile time here, so no conversion can reach a half-filled table during
    // static initialisation.
    return table;
}

void CVariantConversion::convert(CVariant& variant, CVariantType type, CVariantSubType subtype,
                                 const char* format) {
    // Row is the variant's current type and column is the target. Example: with stride 9, row 2
    // and column 4 read cell 22.
    const Entry entry = _table()[variant.m_type.value() * T::COUNT + type.value()];
    if (entry == nullptr)
        raise(TAV_STATIC_SITE("CVariantConversion::convert"),
              CMessage("Cannot convert variant from type '%1' to type '%2'.")
                  << variant.m_type.string() << type.string(),
              CMessage("No conversion for this combination."));
    // The entry converts in place. The rules that can fail raise, and when they do, the variant
    // keeps its old type.
    entry(variant, type, subtype, format);
}

// This rule changes neither value nor subtype, even when a different subtype was asked for.
void CVariantConversion::_noConversion(CVariant&, CVariantType, CVariantSubType, const char*) {}

void CVariantConversion::_forbiddenConversion(CVariant& variant, CVariantType type, CVariantSubType,
                                              const char*) {
    // This is reached for every pair left unset by _buildTable. Both type names go into the
    // message.
    raise(TAV_STATIC_SITE("CVariantConversion::_forbiddenConversion"),
          CMessage("Cannot convert from type '%1' to '%2'.") << variant.m_type.string() << type.string(),
          CMessage("Invalid conversion."));
}

// ---- unknown

void CVariantConversion::_unknownToBoolean(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // An unknown value always becomes false.
    v.m_boolean = false;
    _tag(v, T::Boolean, CVariantSubType::General);
}

void CVariantConversion::_unknownToString(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_text.clear();
    _tag(v, T::String, CVariantSubType::General);
}

// ---- ip address

void CVariantConversion::_ipaddressToIPAddress(CVariant& v, CVariantType, CVariantSubType subtype,
                                               const char*) {
    // General means any family, so the address and its subtype stay as they are.
    if (subtype.value() == CVariantSubType::General)
        return;
    const int family = CVariantSubType::addressType(subtype.value());
    // When the family already matches, the subtype is not rewritten.
    if (v.m_address.type() == family)
        return;
    // The subtype is recorded only after the address has been mapped to the new family.
    v.m_address.mapTo(family);
    v.m_subtype = subtype;
}

void CVariantConversion::_ipaddressToBoolean(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The boolean is whatever valid() reports for the stored address.
    v.m_boolean = v.m_address.valid();
    _tag(v, T::Boolean, CVariantSubType::General);
}

void CVariantConversion::_ipaddressToString(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_text = v.m_address.string();
    _tag(v, T::String, CVariantSubType::General);
}

void CVariantConversion::_ipaddressToHexStore(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The raw address bytes are copied as they are stored, length() of them. _hexstoreToIPAddress
    // reads such bytes back and takes the subtype from the resulting address.
    const void* bytes = v.m_address.raw_addr();
    v.m_hexstore.set(bytes, v.m_address.length());
    _tag(v, T::ByteSequence, CVariantSubType::General);
}

namespace {

/// The numeric value of an address as it fits the target; an IPv6 value beyond the target's range is
/// refused instead of being cast, which would be undefined.
double checkedNumericValue(const CVariant& v, const CIPAddress& address, double limit, const char* origin,
                           CVariantType target) {
    // The check is done on the double before any cast. This is because casting a double at or
    // beyond the integer type's range is undefined.
    const double value = address.numericValue();
    // The limit is exclusive: 2^63 for signed and 2^64 for unsigned. Both are exactly
    // representable as doubles, so the comparison has no rounding at the edge.
    if (value < limit)
        return value;
    raise(TAV_STATIC_SITE(origin),
          CMessage("Cannot convert variant value '%1' to type '%2'.") << v.string() << target.string(),
          CMessage("Value is out of range."));
}

} // namespace

void CVariantConversion::_ipaddressToInteger(CVariant& v, CVariantType type, CVariantSubType, const char*) {
    // The limit is 2^63, one past the largest signed value.
    const double value = checkedNumericValue(v, v.m_address, 9223372036854775808.0,
                                             "CVariantConversion::_ipaddressToInteger", type);
    v.m_integer = static_cast<long long>(value);
    _tag(v, T::Integer, CVariantSubType::General);
}

void CVariantConversion::_ipaddressToUInteger(CVariant& v, CVariantType type, CVariantSubType, const char*) {
    // The limit is 2^64, one past the largest unsigned value.
    const double value = checkedNumericValue(v, v.m_address, 18446744073709551616.0,
                                             "CVariantConversion::_ipaddressToUInteger", type);
    v.m_uinteger = static_cast<unsigned long long>(value);
    _tag(v, T::UInteger, CVariantSubType::General);
}

void CVariantConversion::_ipaddressToEndpoint(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The endpoint takes the address and gets port 0, because an address carries no port.
    v.m_endpoint.ip_address(v.m_address);
    v.m_endpoint.set_port(0);
    _tag(v, T::Endpoint, CVariantSubType::General);
}

// ---- boolean

void CVariantConversion::_booleanToString(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The output is lowercase, the spelling _guessBoolean and _stringToBoolean accept back.
    v.m_text = v.m_boolean ? "true" : "false";
    _tag(v, T::String, CVariantSubType::General);
}

void CVariantConversion::_booleanToHexStore(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // A single byte holds 01 for true and 00 for false.
    putBigEndian(v.m_hexstore, v.m_boolean ? 1 : 0, 1);
    _tag(v, T::ByteSequence, CVariantSubType::General);
}

void CVariantConversion::_booleanToInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_integer = v.m_boolean ? 1 : 0;
    _tag(v, T::Integer, CVariantSubType::General);
}

void CVariantConversion::_booleanToUInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_uinteger = v.m_boolean ? 1 : 0;
    _tag(v, T::UInteger, CVariantSubType::General);
}

// ---- time

void CVariantConversion::_timeToBoolean(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The boolean is false only at second zero. Any time before or after it gives true.
    v.m_boolean = v._seconds() != 0;
    _tag(v, T::Boolean, CVariantSubType::General);
}

void CVariantConversion::_timeToString(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_text = v.m_time.dateUTC();
    _tag(v, T::String, CVariantSubType::General);
}

void CVariantConversion::_timeToHexStore(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The seconds go into 8 bytes. A negative value keeps its two's complement bits, which lets
    // _hexstoreToTime, which needs exactly 8 bytes, read it back to the same signed count.
    putBigEndian(v.m_hexstore, static_cast<uint64_t>(v._seconds()), 8);
    _tag(v, T::ByteSequence, CVariantSubType::General);
}

void CVariantConversion::_timeToInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_integer = v._seconds();
    _tag(v, T::Integer, CVariantSubType::General);
}

void CVariantConversion::_timeToUInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // A time before second zero wraps to a large unsigned number. For example, -1 becomes 2^64 -
    // 1.
    v.m_uinteger = static_cast<uint64_t>(v._seconds());
    _tag(v, T::UInteger, CVariantSubType::General);
}

// ---- string

void CVariantConversion::_stringToIPAddress(CVariant& v, CVariantType, CVariantSubType subtype, const char*) {
    // The address is built on a local copy first, so that mapping happens before the variant's
    // address member is replaced.
    CIPAddress address(v.m_text);
    mapToSubtype(address, subtype);
    v.m_address = address;
    // The requested subtype is stored as given. A general request therefore tags the result
    // General, whatever family the text named.
    _tag(v, T::IPAddress, subtype.value());
}

void CVariantConversion::_stringToBoolean(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Only an empty text or "false" in any letter case gives false. Every other text, "0" and "no"
    // included, gives true.
    v.m_boolean = !(v.m_text.empty() || equals_nocase(v.m_text, std::string("false")));
    _tag(v, T::Boolean, CVariantSubType::General);
}

void CVariantConversion::_stringToTime(CVariant& v, CVariantType, CVariantSubType, const char*) {
    CTimeT time;
    // A text that does not parse as a date becomes time 0 instead of raising an error.
    if (!time.setDateUTC(v.m_text))
        time = CTimeT(0);
    v.m_time = time;
    _tag(v, T::Time, CVariantSubType::General);
}

void CVariantConversion::_stringToHexStore(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The text's characters become the bytes one for one. They are not read as hex digits.
    v.m_hexstore.set(v.m_text.data(), v.m_text.size());
    _tag(v, T::ByteSequence, CVariantSubType::General);
}

namespace {

/// Reads a number at the start of the text in the notation given; characters after it are ignored. A
/// text without a number, or a number beyond the notation's width, is refused with the conversion
/// failure. The value is the number's 64-bit two's complement (an unsigned "-1" is 2^64 - 1).
uint64_t readLeadingNumber(const CVariant& v, const std::string& text, CVariantType target,
                           const CIntegerReader::Notation& notation, const char* origin) {
    // The read stops at the first character that cannot belong to the number. For example, "42abc"
    // gives 42.
    const CIntegerReader::Reading reading = CIntegerReader::readLeading(text, notation);
    if (!reading.hasDigits())
        raise(TAV_STATIC_SITE(origin),
              CMessage("Cannot convert variant value '%1' to type '%2'.") << v.string() << target.string(),
              CMessage("Value is not an integer."));
    // The digit check comes first, so a text with no digits reports "not an integer" even if an
    // overflow flag could also apply.
    if (reading.overflow)
        raise(TAV_STATIC_SITE(origin),
              CMessage("Cannot convert variant value '%1' to type '%2'.") << v.string() << target.string(),
              CMessage("Integer overflow."));
    return reading.twosComplement();
}

} // namespace

void CVariantConversion::_stringToInteger(CVariant& v, CVariantType type, CVariantSubType, const char*) {
    // The notation is the C one at signed 64-bit width. A "-1" here reads as -1, because its two's
    // complement reinterpreted as long long restores the sign.
    v.m_integer = static_cast<long long>(readLeadingNumber(
        v, v.m_text, type, CIntegerReader::kC.ofWidth(64, true), "CVariant::_stringToInteger"));
    _tag(v, T::Integer, CVariantSubType::General);
}

void CVariantConversion::_stringToUInteger(CVariant& v, CVariantType type, CVariantSubType, const char*) {
    // Plain decimal is read with the reader's default width. Per the helper's rule, a leading
    // minus yields the two's complement, so "-1" gives 2^64 - 1.
    v.m_uinteger =
        readLeadingNumber(v, v.m_text, type, CIntegerReader::kDecimal, "CVariant::_stringToUInteger");
    _tag(v, T::UInteger, CVariantSubType::General);
}

void CVariantConversion::_stringToEndpoint(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_endpoint.set(v.m_text);
    _tag(v, T::Endpoint, CVariantSubType::General);
}

// ---- byte sequence

void CVariantConversion::_hexstoreToIPAddress(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The address is set from the raw bytes. Its family, and with it the stored subtype, comes
    // from whatever set() makes of the byte count. The subtype argument is ignored.
    v.m_address.set(v.m_hexstore.data(), v.m_hexstore.size());
    _tag(v, T::IPAddress, CVariantSubType::type(v.m_address.type()));
}

void CVariantConversion::_hexstoreToBoolean(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Any non-empty sequence is true, even one made only of zero bytes.
    v.m_boolean = !v.m_hexstore.empty();
    _tag(v, T::Boolean, CVariantSubType::General);
}

void CVariantConversion::_hexstoreToTime(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Only exactly 8 bytes are accepted, the size _timeToHexStore writes.
    if (v.m_hexstore.size() != 8)
        raise(TAV_STATIC_SITE("CVariantConversion::_hexstoreToTime"),
              CMessage("Cannot convert byte sequence '%1' to a time value.") << v.m_hexstore.string(),
              CMessage("Invalid size."));
    // The bytes are read big-endian and reinterpreted as signed, so FF repeated eight times gives
    // -1 second.
    v.m_time = CTimeT(static_cast<int64_t>(bigEndianValue(v.m_hexstore)));
    _tag(v, T::Time, CVariantSubType::General);
}

void CVariantConversion::_hexstoreToString(CVariant& v, CVariantType, CVariantSubType, const char* format) {
    // Without a format, the store's own string form is used. With one, a copy gets the format as
    // separator, so the variant's stored separator is not changed.
    if (format == nullptr) {
        v.m_text = v.m_hexstore.string();
    } else {
        CHexStore joined(v.m_hexstore);
        joined.setSeparator(format);
        v.m_text = joined.string();
    }
    _tag(v, T::String, CVariantSubType::General);
}

void CVariantConversion::_hexstoreToInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Up to 8 bytes fit. Fewer are read as a shorter big-endian number, so 01 00 gives 256.
    if (v.m_hexstore.size() > 8)
        raise(TAV_STATIC_SITE("CVariantConversion::_hexstoreToInteger"),
              CMessage("Cannot convert byte sequence '%1' to an integer.") << v.m_hexstore.string(),
              CMessage("Integer overflow."));
    // Eight bytes with the top bit set become negative. For example, FF FF FF FF FF FF FF FF gives
    // -1.
    v.m_integer = static_cast<long long>(bigEndianValue(v.m_hexstore));
    _tag(v, T::Integer, CVariantSubType::General);
}

void CVariantConversion::_hexstoreToUInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    if (v.m_hexstore.size() > 8)
        raise(TAV_STATIC_SITE("CVariantConversion::_hexstoreToUInteger"),
              CMessage("Cannot convert byte sequence '%1' to an unsigned integer.") << v.m_hexstore.string(),
              CMessage("Integer overflow."));
    v.m_uinteger = bigEndianValue(v.m_hexstore);
    _tag(v, T::UInteger, CVariantSubType::General);
}

// ---- integer

void CVariantConversion::_integerToIPAddress(CVariant& v, CVariantType, CVariantSubType subtype,
                                             const char*) {
    // A negative integer is first reinterpreted as unsigned, and then only its low 32 bits reach
    // the address. For example, -1 gives the four bytes FF FF FF FF.
    v.m_address = addressFromNumber(static_cast<uint64_t>(v.m_integer), subtype);
    _tag(v, T::IPAddress, subtype.value());
}

void CVariantConversion::_integerToBoolean(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Only values above zero are true, so a negative integer gives false. This differs from the
    // uinteger rule, which tests for non-zero.
    v.m_boolean = v.m_integer > 0;
    _tag(v, T::Boolean, CVariantSubType::General);
}

void CVariantConversion::_integerToTime(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The integer is taken as a count of seconds.
    v.m_time = CTimeT(static_cast<int64_t>(v.m_integer));
    _tag(v, T::Time, CVariantSubType::General);
}

void CVariantConversion::_integerToString(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_text = std::to_string(v.m_integer);
    _tag(v, T::String, CVariantSubType::General);
}

void CVariantConversion::_integerToHexStore(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The shortest of 1..6 bytes that holds the 64 bits read unsigned, else 8: seven bytes never occur.
    const uint64_t value = static_cast<uint64_t>(v.m_integer);
    // Example: 255 needs 1 byte and 256 needs 2. The value -1 reads as 2^64 - 1, which fits in no
    // length up to 6, so it gets 8. A value from 2^48 to 2^64 - 1 likewise gets 8.
    size_t length = 8;
    for (size_t bytes = 1; bytes <= 6; ++bytes) {
        if (value >> (8 * bytes) == 0) {
            length = bytes;
            break;
        }
    }
    putBigEndian(v.m_hexstore, value, length);
    _tag(v, T::ByteSequence, CVariantSubType::General);
}

void CVariantConversion::_integerToUInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Negative values wrap modulo 2^64. For example, -1 becomes 18446744073709551615.
    v.m_uinteger = static_cast<unsigned long long>(v.m_integer);
    _tag(v, T::UInteger, CVariantSubType::General);
}

// ---- uinteger

void CVariantConversion::_uintegerToIPAddress(CVariant& v, CVariantType, CVariantSubType subtype,
                                              const char*) {
    // Only the low 32 bits are kept. For example, 4294967297 (2^32 + 1) gives the same address as
    // 1.
    v.m_address = addressFromNumber(v.m_uinteger, subtype);
    _tag(v, T::IPAddress, subtype.value());
}

void CVariantConversion::_uintegerToBoolean(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Any non-zero value is true.
    v.m_boolean = v.m_uinteger != 0;
    _tag(v, T::Boolean, CVariantSubType::General);
}

void CVariantConversion::_uintegerToTime(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Values of 2^63 and above become negative second counts.
    v.m_time = CTimeT(static_cast<int64_t>(v.m_uinteger));
    _tag(v, T::Time, CVariantSubType::General);
}

void CVariantConversion::_uintegerToString(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_text = std::to_string(v.m_uinteger);
    _tag(v, T::String, CVariantSubType::General);
}

void CVariantConversion::_uintegerToHexStore(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // The result is always 8 bytes, unlike the shortest form that _integerToHexStore writes.
    putBigEndian(v.m_hexstore, v.m_uinteger, 8);
    _tag(v, T::ByteSequence, CVariantSubType::General);
}

void CVariantConversion::_uintegerToInteger(CVariant& v, CVariantType, CVariantSubType, const char*) {
    // Values of 2^63 and above wrap to negative. For example, 2^64 - 1 becomes -1.
    v.m_integer = static_cast<long long>(v.m_uinteger);
    _tag(v, T::Integer, CVariantSubType::General);
}

// ---- ip endpoint

void CVariantConversion::_endpointToIPAddress(CVariant& v, CVariantType, CVariantSubType subtype,
                                              const char*) {
    // The port is dropped, and only the address goes on to be mapped.
    CIPAddress address = v.m_endpoint.ip_address();
    mapToSubtype(address, subtype);
    v.m_address = address;
    _tag(v, T::IPAddress, subtype.value());
}

void CVariantConversion::_endpointToString(CVariant& v, CVariantType, CVariantSubType, const char*) {
    v.m_text = v.m_endpoint.string();
    _tag(v, T::String, CVariantSubType::General);
}

// ---- reading from text

void CVariantConversion::fromText(CVariantType hint, std::string text, CVariant& variant) {
    // An unknown hint means nothing is expected, so the type is deduced. Any other hint must be
    // met or the read raises an error.
    if (hint.value() == T::Unknown)
        return _guess(std::move(text), variant);
    _require(hint, std::move(text), variant);
}

void CVariantConversion::_guess(std::string text, CVariant& variant) {
    // An empty text is refused here rather than falling through to become an empty string.
    if (text.empty())
        raise(TAV_STATIC_SITE("CVariantConversion::_guess"), CMessage("Cannot interpret variant."),
              CMessage("Type cannot be deduced from an empty value."));
    using Tester = bool (*)(std::string, CVariant&);
    // Order decides ties. A quoted text stays a string before anything else looks at it. "true"
    // becomes a boolean before the number tester sees it. A text that both the address and
    // endpoint testers accept becomes an address. A plain number never reaches the time tester.
    // The function-name tester runs last, only for what nothing else took.
    static constexpr Tester testers[] = {&_guessString,   &_guessBoolean,     &_guessIPAddress,
                                         &_guessEndpoint, &_guessNumber,      &_guessTime,
                                         &_guessHexStore, &_guessFunctionName};
    for (Tester tester : testers) {
        if (tester(text, variant))
            return;
    }
    // The fallback keeps the text unchanged, quotes included if they were unpaired, with a general
    // subtype.
    variant.m_text = text;
    _tag(variant, T::String, CVariantSubType::General);
}

namespace {

/// True for a decimal number that the 64-bit readings of _guessNumber refuse for its size alone: without
/// a sign beyond 2^64 - 1, with one beyond the signed range. Told apart from a text that is no number, it
/// is refused as the number it is.
bool isBeyondSixtyFourBits(const std::string& text) {
    // Leading blanks are skipped, so that the sign test looks at the first real character.
    const size_t first = text.find_first_not_of(" \t\n\v\f\r");
    const bool sign = first != std::string::npos && (text[first] == '-' || text[first] == '+');
    CIntegerReader::Reading reading;
    // The width follows the sign. For example, "18446744073709551616" with no sign overflows the
    // unsigned width, and "-9223372036854775809" overflows the signed one. Only an overflow fault
    // counts, so "abc" gives false.
    return CIntegerReader::readWhole(text, CIntegerReader::kDecimal.ofWidth(64, sign), reading) ==
           CIntegerReader::Fault::Overflow;
}

} // namespace

void CVariantConversion::_require(CVariantType hint, std::string text, CVariant& variant) {
    // Each case that fails sets a message pattern, and the single raise after the switch fills it
    // with the text.
    const char* reason = nullptr;
    switch (hint.value()) {
    case T::IPAddress:
        if (_guessIPAddress(text, variant))
            return;
        reason = "Value '%1' is not an ip address.";
        break;
    case T::Boolean:
        if (_guessBoolean(text, variant))
            return;
        reason = "Value '%1' is not a boolean value.";
        break;
    case T::Time:
        if (_guessTime(text, variant))
            return;
        reason = "Value '%1' is not a time value.";
        break;
    case T::String:
        // Unlike _guessString, quotes are stripped even when only one end has one. The text
        // becomes a string in any case, so this case never fails.
        trim_left(text, '"', 0);
        trim_right(text, '"', 0);
        variant.m_text = text;
        _tag(variant, T::String, CVariantSubType::General);
        return;
    case T::ByteSequence:
        if (_guessHexStore(text, variant))
            return;
        reason = "Value '%1' is not a byte sequence.";
        break;
    case T::Integer:
    case T::UInteger:
        // Both integer hints share the number tester, so the sign decides the result type. "5"
        // under an Integer hint ends as a UInteger.
        if (_guessNumber(text, variant))
            return;
        // The message tells a number too large for 64 bits apart from a text that is no number at
        // all.
        reason = isBeyondSixtyFourBits(text) ? "Value '%1' is an integer beyond 64 bits."
                                             : "Value '%1' is not an integer.";
        break;
    case T::Endpoint:
        if (_guessEndpoint(text, variant))
            return;
        reason = "Value '%1' is not an endpoint.";
        break;
    // Hints with no case here, Unknown among them if called directly, raise an error naming the
    // hint.
    default:
        raise(TAV_STATIC_SITE("CVariant::_require"), CMessage("Cannot assign variant from text."),
              CMessage("Unknown data type hint '%1'.") << hint.string());
    }
    // This is reached only through a break, after the tester for the hint has refused the text.
    raise(TAV_STATIC_SITE("CVariant::_require"), CMessage("Cannot assign variant from text."),
          CMessage(reason) << text);
}

bool CVariantConversion::_guessString(std::string text, CVariant& variant) {
    // Both the first and the last character must be a quote. A single `"` also passes, since it is
    // both.
    if (text.empty() || text.front() != '"' || text.back() != '"')
        return false;
    trim_left(text, '"', 0);
    trim_right(text, '"', 0);
    variant.m_text = text;
    _tag(variant, T::String, CVariantSubType::General);
    return true;
}

bool CVariantConversion::_guessBoolean(std::string text, CVariant& variant) {
    bool value = false;
    // The match is case-insensitive, so "TRUE" and "False" are accepted. Any other word is refused
    // without touching the variant.
    if (equals_nocase(text, std::string("true")))
        value = true;
    else if (!equals_nocase(text, std::string("false")))
        return false;
    variant.m_boolean = value;
    _tag(variant, T::Boolean, CVariantSubType::General);
    return true;
}

bool CVariantConversion::_guessIPAddress(std::string text, CVariant& variant) {
    trim_left_set(text, "[ \t");
    trim_right_set(text, "] \t");
    if (!CIPAddress::isValidAddress(text))
        return false;
    const CIPAddress address(text);
    variant.m_address = address;
    // The subtype comes from the family of the parsed address.
    _tag(variant, T::IPAddress, CVariantSubType::type(address.type()));
    return true;
}

bool CVariantConversion::_guessEndpoint(std::string text, CVariant& variant) {
    // Without a colon there can be no port, so the text is refused before any splitting.
    if (text.find(':') == std::string::npos)
        return false;
    trim_right_set(text, " \t");
    std::string port;
    // The port is taken from after the last colon. For example, "[::1]:80" gives port "80" and
    // leaves "[::1]" for the address check below.
    last_token(text, ':', port, 0);
    if (port.empty())
        return false;
    // The port reads as the C library's atoi would, but saturating, so that a huge number is a refused
    // port rather than undefined behaviour.
    const auto number = static_cast<int64_t>(
        CIntegerReader::readLeading(port, CIntegerReader::kDecimal.ofWidth(64, true)).twosComplement());
    // A reading of 0 counts as port 0 only when the port text starts with '0'. This tells "0"
    // apart from "x", which also reads as 0.
    const bool zero = number == 0 && port.front() == '0';
    // Ports from 1 to 65535 are accepted, and 0 only in the case above. For example, "99999" and
    // "-1" are refused.
    if (!zero && (number < 1 || number > 65535))
        return false;
    // The address test also fills the variant's address member, which is then copied into the
    // endpoint.
    if (!_guessIPAddress(text, variant))
        return false;
    variant.m_endpoint.ip_address(variant.m_address);
    variant.m_endpoint.set_port(static_cast<int>(number));
    _tag(variant, T::Endpoint, CVariantSubType::General);
    return true;
}

bool CVariantConversion::_guessNumber(std::string text, CVariant& variant) {
    // The text is read in base 10. Whether it is valid, signed or negative comes from the
    // conversion object.
    const CNumberConversion number(text, 10);
    if (!number.valid())
        return false;
    const uint64_t magnitude = number.value();
    // A number written without a sign becomes a UInteger, and one with a sign becomes an Integer.
    if (!number.isSigned()) {
        variant.m_uinteger = magnitude;
        _tag(variant, T::UInteger, CVariantSubType::General);
        return true;
    }
    // The magnitude of the most negative value is 2^63: negate in unsigned arithmetic, which wraps.
    variant.m_integer = static_cast<long long>(number.isNegative() ? 0 - magnitude : magnitude);
    _tag(variant, T::Integer, CVariantSubType::General);
    return true;
}

bool CVariantConversion::_guessTime(std::string text, CVariant& variant) {
    CTimeT time;
    if (!time.setDateUTC(text))
        return false;
    variant.m_time = time;
    _tag(variant, T::Time, CVariantSubType::General);
    return true;
}

bool CVariantConversion::_guessHexStore(std::string text, CVariant& variant) {
    // The shape must be two non-dash characters, then a dash. For example, "0a-1b" passes, while
    // "-a-b" and "abc" are refused.
    if (text.size() < 3 || text[0] == '-' || text[1] == '-' || text[2] != '-')
        return false;
    // Parsed aside, so that a text that is no hex text leaves the variant as it was.
    CHexStore bytes(16, "-");
    // The store is created with 16 and "-" as its settings before the text is assigned to it.
    bytes = text;
    variant.m_hexstore = bytes;
    _tag(variant, T::ByteSequence, CVariantSubType::General);
    return true;
}

bool CVariantConversion::_guessFunctionName(std::string text, CVariant& variant) {
    // A '$' needs at least one character after it, so "$" alone falls through to the plain string
    // fallback.
    if (text.size() < 2 || text[0] != '$')
        return false;
    variant.m_text = text;
    // The function name keeps its '$' and is marked only by the FunctionName subtype.
    _tag(variant, T::String, CVariantSubType::FunctionName);
    return true;
}

} // namespace tav
