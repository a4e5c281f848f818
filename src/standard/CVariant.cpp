// CVariant.cpp - the universal typed value of expressions and typed option access.
#include "standard/CVariant.h"

#include "standard/CThrowSite.h"
#include "standard/CVariantConversion.h"
#include "standard/tav_text.h"

#include <cstdint>
#include <limits>

namespace tav {

namespace {

using T = CVariantType;

// Signed arithmetic of the operators wraps modulo 2^64: it is done on the unsigned bits, where
// overflow is defined, and read back as signed.
int64_t wrapAdd(int64_t a, int64_t b) {
    // Wrapping example: wrapAdd(INT64_MAX, 1) computes the unsigned sum 2^63, which reads back as
    // signed INT64_MIN instead of overflowing.
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t wrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t wrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
// Negation is 0 minus the bits. For INT64_MIN the result is INT64_MIN again, because 2^63 has no
// positive signed counterpart.
int64_t wrapNeg(int64_t a) {
    return static_cast<int64_t>(0 - static_cast<uint64_t>(a));
}

} // namespace

// Every other constructor delegates here first, so each member starts from these states before the
// typed member is written. clear() rebuilds the address from the same argument 255.
CVariant::CVariant() : m_hexstore(16, "-"), m_address(255) {}

CVariant::CVariant(CVariantType type) : CVariant() {
    m_type = type;
}

// Only a string type keeps the text byte for byte. Any other type, unknown included, goes through
// set(), which trims first: (Integer, "'5'") reaches the conversion as "5", while (String, "'5'")
// keeps its quotes.
CVariant::CVariant(CVariantType type, std::string text) : CVariant() {
    m_type = type;
    if (type.value() == T::String) {
        m_text = std::move(text);
        return;
    }
    set(std::move(text));
}

CVariant::CVariant(long long value) : CVariant() {
    m_type = static_cast<unsigned char>(T::Integer);
    m_integer = value;
}

CVariant::CVariant(unsigned long long value) : CVariant() {
    m_type = static_cast<unsigned char>(T::UInteger);
    m_uinteger = value;
}

CVariant::CVariant(bool value) : CVariant() {
    m_type = static_cast<unsigned char>(T::Boolean);
    m_boolean = value;
}

CVariant::CVariant(const CTimeT& time) : CVariant() {
    m_type = static_cast<unsigned char>(T::Time);
    m_time = time;
}

CVariant::CVariant(const CHexStore& bytes) : CVariant() {
    m_type = static_cast<unsigned char>(T::ByteSequence);
    m_hexstore = bytes;
}

CVariant::CVariant(const CIPAddress& address) : CVariant() {
    m_type = static_cast<unsigned char>(T::IPAddress);
    // The subtype follows the address's own type, so ipaddress() and the operators see the family
    // without looking into m_address.
    m_subtype = CVariantSubType::type(address.type());
    m_address = address;
}

CVariant::CVariant(const CEndpoint& endpoint) : CVariant() {
    m_endpoint = endpoint;
    m_type = static_cast<unsigned char>(T::Endpoint);
    m_subtype = CVariantSubType::type(m_endpoint.ip_address().type());
}

// Only the type, subtype and address change; the other members keep whatever an earlier value left
// in them.
CVariant& CVariant::operator=(const CIPAddress& address) {
    m_type = static_cast<unsigned char>(T::IPAddress);
    m_subtype = CVariantSubType::type(address.type());
    m_address = address;
    return *this;
}

CVariant& CVariant::operator=(const CEndpoint& endpoint) {
    m_type = static_cast<unsigned char>(T::Endpoint);
    // A variant assigned from an endpoint and one constructed from it can differ in subtype.
    // Comparing them therefore sends the right operand through convert() rather than straight to
    // the member comparison.
    m_subtype = CVariantSubType::General;
    m_endpoint = endpoint;
    return *this;
}

CVariant& CVariant::operator=(const CHexStore& bytes) {
    m_type = static_cast<unsigned char>(T::ByteSequence);
    m_subtype = CVariantSubType::General;
    m_hexstore = bytes;
    return *this;
}

CVariant& CVariant::operator=(bool value) {
    m_type = static_cast<unsigned char>(T::Boolean);
    m_subtype = CVariantSubType::General;
    m_boolean = value;
    return *this;
}

CVariant& CVariant::operator=(const CTimeT& time) {
    m_type = static_cast<unsigned char>(T::Time);
    m_subtype = CVariantSubType::General;
    m_time = time;
    return *this;
}

CVariant& CVariant::operator=(long long value) {
    m_type = static_cast<unsigned char>(T::Integer);
    m_subtype = CVariantSubType::General;
    m_integer = value;
    return *this;
}

CVariant& CVariant::operator=(unsigned long long value) {
    m_type = static_cast<unsigned char>(T::UInteger);
    m_subtype = CVariantSubType::General;
    m_uinteger = value;
    return *this;
}

// Every member is reset, not just the type, so a later setType() cannot expose a stale value from
// before the clear.
void CVariant::clear() {
    m_type = static_cast<unsigned char>(T::Unknown);
    m_subtype = CVariantSubType::General;
    m_hexstore.clear();
    m_address = CIPAddress(255);
    m_endpoint.clear(255);
    m_text.clear();
    m_integer = 0;
    m_uinteger = 0;
    m_boolean = false;
    m_time = CTimeT(0);
}

// When type and subtype already match, the table is never consulted and the format is ignored; a
// same-type call is a no-op even with a format given.
void CVariant::convert(CVariantType type, CVariantSubType subtype, const char* format) {
    if (m_type == type && m_subtype == subtype)
        return;
    CVariantConversion::convert(*this, type, subtype, format);
}

CVariant& CVariant::set(std::string text) {
    // One character class at a time, in this order, so quotes inside blanks survive.
    for (char c : {' ', '\t', '\''})
        trim_left(text, c, 0);
    // Trimming the left side fully before the right, one class at a time, means each class is
    // stripped only where it is outermost. Example: "\t 'x'" loses the tab on the left, but the
    // blank then in front blocks the quote, and the right side loses its quote: " 'x" is what
    // reaches fromText.
    for (char c : {' ', '\t', '\''})
        trim_right(text, c, 0);
    // The current type is passed in, so a variant of a known type reads the text as that type
    // rather than guessing a new one.
    CVariantConversion::fromText(m_type, std::move(text), *this);
    return *this;
}

// A string value returns its stored text without applying the format. Any other value converts a
// copy, so this variant keeps its type and members.
std::string CVariant::string(const char* format) const {
    if (m_type.value() == T::String)
        return m_text;
    // The copy carries a default subtype into the conversion; only the format differs from the
    // typed getters.
    CVariant copy(*this);
    copy.convert(T::String, CVariantSubType(), format);
    return copy.m_text;
}

// Every typed getter funnels through here. A matching type returns the member directly; otherwise
// a copy is converted with the default subtype and no format, so a const getter never alters the
// variant.
template <class Member> Member CVariant::_converted(int type, Member CVariant::*member) const {
    if (m_type.value() == type)
        return this->*member;
    CVariant copy(*this);
    copy.convert(type);
    return copy.*member;
}

bool CVariant::boolean() const {
    return _converted(T::Boolean, &CVariant::m_boolean);
}

long long CVariant::integer() const {
    return _converted(T::Integer, &CVariant::m_integer);
}

unsigned long long CVariant::uinteger() const {
    return _converted(T::UInteger, &CVariant::m_uinteger);
}

CTimeT CVariant::time() const {
    return _converted(T::Time, &CVariant::m_time);
}

CHexStore CVariant::hexstore() const {
    return _converted(T::ByteSequence, &CVariant::m_hexstore);
}

CEndpoint CVariant::endpoint() const {
    return _converted(T::Endpoint, &CVariant::m_endpoint);
}

// For an ip-address value with keepFamily true, the family argument is ignored. Only keepFamily
// false with a differing family maps the address.
CIPAddress CVariant::ipaddress(CVariantSubType family, bool keepFamily) const {
    if (m_type.value() == T::IPAddress) {
        CIPAddress address(m_address);
        if (!keepFamily && family != m_subtype)
            address.mapTo(CVariantSubType::addressType(family.value()));
        return address;
    }
    // Other types need a concrete family to convert to. Example: an integer asked for
    // ipaddress(General) throws here before any conversion is tried.
    if (family.value() != CVariantSubType::IPv4 && family.value() != CVariantSubType::IPv6)
        raise(TAV_SITE("CVariant::ipaddress"),
              CMessage("Cannot convert variant '%1' (type '%2') to an ip address.")
                  << string() << m_type.string(),
              CMessage("No explicit target address family specified."));
    // Converting a copy leaves this value's type and members untouched, as in the other getters.
    CVariant copy(*this);
    copy.convert(T::IPAddress, family);
    return copy.m_address;
}

// The pointer addresses the variant's own storage (or storage reached through its members). It
// follows the current type, so a setType() without conversion exposes whichever member that type
// names.
const void* CVariant::raw_data() const {
    switch (m_type.value()) {
    case T::IPAddress:
        return m_address.raw_addr();
    case T::Boolean:
        return &m_boolean;
    case T::Time:
        // The time keeps its seconds private; a copy inside the variant serves the same lifetime.
        m_rawSeconds = m_time.seconds();
        return &m_rawSeconds;
    case T::String:
        return m_text.data();
    case T::ByteSequence:
        return m_hexstore.data();
    case T::Integer:
        return &m_integer;
    case T::Endpoint:
        return m_endpoint.inetAddr().get_addr();
    case T::UInteger:
        return &m_uinteger;
    default:
        raise(TAV_SITE("CVariant::raw_data"), CMessage("Cannot retrieve variant raw data."),
              CMessage("Unknown variant type '%1'.") << m_type.string());
    }
}

// The lengths match what raw_data() points at: 8 bytes for the int64_t and uint64_t members and
// for m_rawSeconds behind a time value.
size_t CVariant::raw_len() const {
    switch (m_type.value()) {
    case T::IPAddress:
        return m_address.length();
    case T::Boolean:
        return 1;
    case T::String:
        return m_text.size();
    case T::ByteSequence:
        return m_hexstore.size();
    case T::Time:
    case T::Integer:
    case T::UInteger:
        return 8;
    case T::Endpoint:
        // The endpoint reports its length in its own type; the cast only adapts it to size_t.
        return static_cast<size_t>(m_endpoint.length());
    default:
        raise(TAV_SITE("CVariant::raw_len"), CMessage("Cannot retrieve variant raw length."),
              CMessage("Unknown variant type '%1'.") << m_type.string());
    }
}

// ---- operators

int64_t CVariant::_seconds() const {
    return m_time.seconds();
}

// The left operand's type and subtype decide every binary operation. The right one is converted to
// them, whatever the conversion table makes of it. Operators take right by value, so the caller's
// operand is not changed.
void CVariant::_align(CVariant& right) const {
    right.convert(m_type, m_subtype);
}

std::string CVariant::_word() const {
    switch (m_type.value()) {
    case T::Unknown:
        return "variant";
    case T::Endpoint:
        return "endpoint";
    default:
        return m_type.string();
    }
}

// An unknown left operand gets its own reason. Any refused operator on such a value says the
// operand type is unknown rather than calling the operation illegal.
void CVariant::_refuse(const char* origin, const char* name, const char* symbol) const {
    _refuseWith(origin, name, symbol,
                isValid() ? "Illegal operation." : "Left variant operand has unknown type.");
}

void CVariant::_refuseWith(const char* origin, const char* name, const char* symbol,
                           const char* reason) const {
    raise(TAV_SITE(origin), CMessage("Cannot perform '%1' (%2) on %3 values.") << name << symbol << _word(),
          CMessage(reason));
}

// Two unknown values are equal, and an unknown never equals a valid one. Both results come before
// _align, so no conversion is attempted for them.
bool CVariant::operator==(CVariant right) const {
    if (!isValid() || !right.isValid())
        return !isValid() && !right.isValid();
    _align(right);
    switch (m_type.value()) {
    case T::IPAddress:
        return m_address == right.m_address;
    case T::Boolean:
        return m_boolean == right.m_boolean;
    case T::Time:
        return _seconds() == right._seconds();
    case T::String:
        return m_text == right.m_text;
    case T::ByteSequence:
        return m_hexstore == right.m_hexstore;
    case T::Integer:
        return m_integer == right.m_integer;
    case T::Endpoint:
        return m_endpoint == right.m_endpoint;
    default:
        // The default branch serves UInteger and any type not listed above, comparing their
        // unsigned members.
        return m_uinteger == right.m_uinteger;
    }
}

bool CVariant::operator!=(CVariant right) const {
    return !(*this == right);
}

// There is no validity check here. An unknown left operand falls to the default branch and is
// refused, while booleans, byte sequences and endpoints are refused as illegal.
bool CVariant::operator<(CVariant right) const {
    static const char* const origin = "CVariant::operator<";
    _align(right);
    switch (m_type.value()) {
    case T::IPAddress:
        return m_address < right.m_address;
    case T::Time:
        return _seconds() < right._seconds();
    case T::String:
        // std::string compares its characters as unsigned bytes; a proper prefix is less.
        return m_text < right.m_text;
    case T::Integer:
        return m_integer < right.m_integer;
    case T::UInteger:
        return m_uinteger < right.m_uinteger;
    default:
        _refuse(origin, "less-than", "<");
    }
}

// operator< runs first, so a type it refuses (a boolean, for instance) throws even when both
// values are equal, and two unknown values throw too.
bool CVariant::operator<=(CVariant right) const {
    return *this < right || *this == right;
}

// A type refused by < makes > throw as well. Among the types that pass, two equal values are
// neither less nor greater.
bool CVariant::operator>(CVariant right) const {
    return !(*this < right) && !(*this == right);
}

// This evaluates > and then ==, so < and == run in turn; a type refused by < throws here too.
bool CVariant::operator>=(CVariant right) const {
    return *this > right || *this == right;
}

CVariant CVariant::operator+(CVariant right) const {
    static const char* const origin = "CVariant::operator+";
    _align(right);
    CVariant result(*this);
    switch (m_type.value()) {
    case T::IPAddress:
        result.m_address += right.m_address;
        return result;
    case T::Time:
        // Times add as signed seconds with wrapping, then build a new time from the sum.
        result.m_time = CTimeT(wrapAdd(_seconds(), right._seconds()));
        return result;
    case T::String:
        result.m_text += right.m_text;
        return result;
    case T::ByteSequence:
        result.m_hexstore += right.m_hexstore;
        return result;
    case T::Integer:
        result.m_integer = wrapAdd(m_integer, right.m_integer);
        return result;
    case T::UInteger:
        // Unsigned arithmetic wraps on its own in C++, so no helper is needed; the same holds for
        // - and * below.
        result.m_uinteger += right.m_uinteger;
        return result;
    default:
        _refuse(origin, "addition", "+");
    }
}

// Strings and byte sequences can be joined by + but have no subtraction; they and booleans reach
// the refusal.
CVariant CVariant::operator-(CVariant right) const {
    static const char* const origin = "CVariant::operator-";
    _align(right);
    CVariant result(*this);
    switch (m_type.value()) {
    case T::IPAddress:
        result.m_address -= right.m_address;
        return result;
    case T::Time:
        result.m_time = CTimeT(wrapSub(_seconds(), right._seconds()));
        return result;
    case T::Integer:
        result.m_integer = wrapSub(m_integer, right.m_integer);
        return result;
    case T::UInteger:
        result.m_uinteger -= right.m_uinteger;
        return result;
    default:
        _refuse(origin, "subtraction", "-");
    }
}

CVariant CVariant::operator*(CVariant right) const {
    static const char* const origin = "CVariant::operator*";
    _align(right);
    CVariant result(*this);
    switch (m_type.value()) {
    case T::Time:
        result.m_time = CTimeT(wrapMul(_seconds(), right._seconds()));
        return result;
    case T::Integer:
        result.m_integer = wrapMul(m_integer, right.m_integer);
        return result;
    case T::UInteger:
        result.m_uinteger *= right.m_uinteger;
        return result;
    default:
        _refuse(origin, "multiplication", "*");
    }
}

// Example: Integer -7 / 2 yields -3. Time divides its seconds through the same check, so a zero
// divisor of seconds is refused as well.
CVariant CVariant::operator/(CVariant right) const {
    static const char* const origin = "CVariant::operator/";
    _align(right);
    CVariant result(*this);
    // Quotients truncate toward zero. A zero divisor, and the one quotient that does not fit 64 bits
    // (the most negative value by -1), come from user documents: they are refused, never computed.
    const auto checkedSigned = [&](int64_t a, int64_t b) {
        if (b == 0)
            _refuseWith(origin, "division", "/", "Division by zero.");
        if (a == std::numeric_limits<int64_t>::min() && b == -1)
            _refuseWith(origin, "division", "/", "Integer overflow.");
        return a / b;
    };
    switch (m_type.value()) {
    case T::Time:
        result.m_time = CTimeT(checkedSigned(_seconds(), right._seconds()));
        return result;
    case T::Integer:
        result.m_integer = checkedSigned(m_integer, right.m_integer);
        return result;
    case T::UInteger:
        // Only zero needs refusing for unsigned values; every other quotient fits.
        if (right.m_uinteger == 0)
            _refuseWith(origin, "division", "/", "Division by zero.");
        result.m_uinteger /= right.m_uinteger;
        return result;
    default:
        _refuse(origin, "division", "/");
    }
}

// The three bitwise operators share this body. EBitwise selects the operation, and Xor is whatever
// is neither Or nor And. Only ip addresses and the two integer types take part.
CVariant CVariant::_bitwise(CVariant right, EBitwise op, const char* origin, const char* name,
                            const char* symbol) const {
    _align(right);
    CVariant result(*this);
    switch (m_type.value()) {
    case T::IPAddress:
        if (op == EBitwise::Or)
            result.m_address |= right.m_address;
        else if (op == EBitwise::And)
            result.m_address &= right.m_address;
        else
            result.m_address ^= right.m_address;
        return result;
    case T::Integer:
        result.m_integer = op == EBitwise::Or    ? m_integer | right.m_integer
                           : op == EBitwise::And ? m_integer & right.m_integer
                                                 : m_integer ^ right.m_integer;
        return result;
    case T::UInteger:
        result.m_uinteger = op == EBitwise::Or    ? m_uinteger | right.m_uinteger
                            : op == EBitwise::And ? m_uinteger & right.m_uinteger
                                                  : m_uinteger ^ right.m_uinteger;
        return result;
    default:
        _refuse(origin, name, symbol);
    }
}

CVariant CVariant::operator|(CVariant right) const {
    return _bitwise(std::move(right), EBitwise::Or, "CVariant::operator|", "bitwise-or", "|");
}

CVariant CVariant::operator&(CVariant right) const {
    return _bitwise(std::move(right), EBitwise::And, "CVariant::operator&", "bitwise-and", "&");
}

CVariant CVariant::operator^(CVariant right) const {
    return _bitwise(std::move(right), EBitwise::Xor, "CVariant::operator^", "bitwise-xor", "^");
}

// A unary operator has nothing to align, so the value keeps its own type and subtype.
CVariant CVariant::operator~() const {
    CVariant result(*this);
    switch (m_type.value()) {
    case T::IPAddress:
        result.m_address = ~result.m_address;
        return result;
    case T::Integer:
        result.m_integer = ~m_integer;
        return result;
    case T::UInteger:
        result.m_uinteger = ~m_uinteger;
        return result;
    default:
        _refuse("CVariant::operator~", "bitwise-inverse", "~");
    }
}

CVariant CVariant::operator-() const {
    CVariant result(*this);
    switch (m_type.value()) {
    case T::Integer:
        // wrapNeg keeps INT64_MIN as it is, since its positive counterpart does not fit.
        result.m_integer = wrapNeg(m_integer);
        return result;
    case T::UInteger:
        // The two's-complement negation of the 64 bits, read as signed; the subtype stays.
        result.m_type = static_cast<unsigned char>(T::Integer);
        // Example: uinteger 1 becomes integer -1, and 2^63 becomes INT64_MIN.
        result.m_integer = static_cast<long long>(0 - m_uinteger);
        return result;
    default:
        _refuse("CVariant::operator-", "unary-negation", "-");
    }
}

CVariant CVariant::operator!() const {
    // The operand is converted with boolean(), so a value the table cannot turn into a boolean
    // throws here; the result is always of type boolean.
    return CVariant(!boolean());
}

// Both sides are converted before they are combined: a side that cannot be a boolean fails even when
// the other side alone would decide the result.
CVariant CVariant::operator&&(CVariant right) const {
    const bool left = boolean();
    const bool other = right.boolean();
    // The result is a fresh boolean variant, whatever types the operands had.
    return CVariant(left && other);
}

CVariant CVariant::operator||(CVariant right) const {
    const bool left = boolean();
    const bool other = right.boolean();
    return CVariant(left || other);
}

} // namespace tav
