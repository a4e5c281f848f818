// CIPAddress.cpp - an IPv4 or IPv6 address value: text forms, raw bytes, arithmetic, order, prefixes, scope.
#include "standard/CIPAddress.h"

#include "standard/CBitShift.h"
#include "standard/CByteOrderConversion.h"
#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"

#include <cstdio>
#include <cstring>

namespace tav {

namespace {

// Built on first call as a function-local static, so the parse runs lazily. castType uses it with
// the upper bound below to test the IPv4 multicast range inclusively.
const CIPAddress& v4MulticastLow() {
    static const CIPAddress address("224.0.0.0");
    return address;
}

const CIPAddress& v4MulticastHigh() {
    static const CIPAddress address("239.255.255.255");
    return address;
}

// The ::1 value that setLoopback copies in and that scope compares against.
const CIPAddress& v6Loopback() {
    static const CIPAddress address("::1");
    return address;
}

const CIPAddress& v4MappedLoopback() {
    static const CIPAddress address("::ffff:127.0.0.1");
    return address;
}

// Its last 32 bits are zero, so an address whose 96-bit prefix equals it is IPv4-mapped, whatever
// IPv4 address follows.
const CIPAddress& v4MappedPrefix() {
    static const CIPAddress address("::ffff:0.0.0.0");
    return address;
}

/// The address of a type whose last byte is 1, the step of ++ and --.
CIPAddress one(int type) {
    CIPAddress step(type);
    step.raw_addr()[step.length() - 1] = 1;
    return step;
}

} // namespace

// Both fields keep their zero member initialisers, so the address is all zero for any type given.
CIPAddress::CIPAddress(int type) : m_type(type) {}

// Delegates to the assignment operator, which copies the base, the type and both fields.
CIPAddress::CIPAddress(const CIPAddress& other) : CObject(other) {
    *this = other;
}

// memcpy keeps the value's bytes as they lie in memory, so a network-order value lands unchanged.
// Bytes 0 to 11 of the IPv6 field stay zero, and any other type leaves both fields zero.
CIPAddress::CIPAddress(uint32_t value, int type) : m_type(type) {
    if (type == 4)
        m_v4 = value;
    else if (type == 6)
        std::memcpy(m_v6 + 12, &value, 4);
}

// Goes through set, which resets first and takes the four bytes in memory order.
CIPAddress::CIPAddress(uint32_t networkValue) {
    set(networkValue);
}

CIPAddress::CIPAddress(const void* bytes, size_t length) {
    set(bytes, length);
}

// Reads through string(text), which throws on invalid text.
CIPAddress::CIPAddress(const std::string& text) {
    string(text);
}

CIPAddress::CIPAddress(const char* text) {
    _set(text);
}

// Both fields are copied whatever the type, so the copy is byte-identical, unused field included.
CIPAddress& CIPAddress::operator=(const CIPAddress& other) {
    CObject::operator=(other);
    m_type = other.m_type;
    m_v4 = other.m_v4;
    std::memcpy(m_v6, other.m_v6, sizeof(m_v6));
    return *this;
}

CIPAddress& CIPAddress::operator=(const char* text) {
    _set(text);
    return *this;
}

// Back to the never-set state. Each parse and set starts here, so a failure leaves no half-written
// address.
void CIPAddress::_reset() {
    m_type = kUnknown;
    m_v4 = 0;
    std::memset(m_v6, 0, sizeof(m_v6));
}

bool CIPAddress::_readDotted(std::string_view text, unsigned char out[4]) {
    if (text.size() >= 16)
        return false;
    size_t part = 0;
    size_t start = 0;
    while (true) {
        // With no further dot, the part runs to the end of the text.
        size_t end = text.find('.', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view digits = text.substr(start, end - start);
        // part == 4 here means a fifth part follows a fourth dot, as in "1.2.3.4.5".
        if (part == 4 || digits.empty() || digits.size() > 3)
            return false;
        CIntegerReader::Reading reading;
        if (CIntegerReader::readWhole(digits, CIntegerNotation{.bits = 8}, reading) !=
            CIntegerReader::Fault::None)
            return false;
        // Parts fill the bytes in text order, which is network byte order.
        out[part++] = static_cast<unsigned char>(reading.magnitude);
        if (end == text.size())
            break;
        start = end + 1;
    }
    return part == 4;
}

bool CIPAddress::_read(std::string_view text) {
    _reset();
    // An embedded NUL would cut the text short once it reaches the platform parser as a C string,
    // so such text is rejected outright.
    if (text.find('\0') != std::string_view::npos)
        return false;
    // Without a colon the text can only be dotted IPv4.
    if (text.find(':') == std::string_view::npos) {
        unsigned char bytes[4];
        if (!_readDotted(text, bytes))
            return false;
        std::memcpy(&m_v4, bytes, 4);
        m_type = 4;
        return true;
    }
    // The scope of a link-local address names an interface of this host; the value keeps only the bytes.
    const std::string address(text.substr(0, text.find('%')));
    // The platform parser writes straight into the IPv6 field. The type is set only after it
    // succeeds, so failure leaves the type unknown.
    if (!sys::parseIPv6(address.c_str(), m_v6))
        return false;
    m_type = 6;
    return true;
}

// A null pointer becomes empty text, which fails and throws like any other invalid text.
bool CIPAddress::_set(const char* text) {
    const std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
    if (_read(view))
        return true;
    // Clears whatever the failed read wrote before raising.
    _reset();
    raise(TAV_SITE("CIPAddress::_set"), CMessage("Cannot create an ip address."),
          CMessage("Text '%1' is not a valid IP address.") << std::string(view));
}

bool CIPAddress::string(const std::string& text) {
    if (_read(text))
        return true;
    _reset();
    raise(TAV_SITE("CIPAddress::_set"), CMessage("Cannot create an ip address."),
          CMessage("Text '%1' is not a valid IP address.") << text);
}

// Reads into a throw-away address, so the text is tested without raising and without touching any
// other address.
bool CIPAddress::isValidAddress(const std::string& text) {
    CIPAddress probe;
    return probe._read(text);
}

bool CIPAddress::set(const void* bytes, size_t length) {
    // Reset first, so a rejected length leaves the address unknown when set raises.
    _reset();
    if (length == 4) {
        std::memcpy(&m_v4, bytes, 4);
        m_type = 4;
        return true;
    }
    if (length == 16) {
        std::memcpy(m_v6, bytes, 16);
        m_type = 6;
        return true;
    }
    raise(TAV_SITE("CIPAddress::set"), CMessage("Illegal operation."),
          CMessage("Address length does not match any known address type."));
}

bool CIPAddress::set(uint32_t networkValue) {
    return set(&networkValue, 4);
}

size_t CIPAddress::length() const {
    if (m_type == 4)
        return 4;
    if (m_type == 6)
        return 16;
    return 0;
}

const unsigned char* CIPAddress::raw_addr() const {
    if (m_type == 4)
        return reinterpret_cast<const unsigned char*>(&m_v4);
    if (m_type == 6)
        return m_v6;
    raise(TAV_SITE("CIPAddress::raw_addr"), CMessage("Illegal operation."),
          CMessage("Unknown address types cannot provide raw address values."));
}

unsigned char* CIPAddress::raw_addr() {
    return const_cast<unsigned char*>(static_cast<const CIPAddress*>(this)->raw_addr());
}

int CIPAddress::addr_family() const {
    if (m_type == 4)
        return sys::kAfInet;
    if (m_type == 6)
        return sys::kAfInet6;
    raise(TAV_SITE("CIPAddress::addr_family"), CMessage("Illegal operation."),
          CMessage("Unknown address types do not have an address family."));
}

double CIPAddress::numericValue() const {
    if (m_type == 4)
        return static_cast<double>(CByteOrderConversion::ntoh32(m_v4));
    if (m_type != 6)
        return 0.0;
    uint64_t high = 0;
    uint64_t low = 0;
    std::memcpy(&high, m_v6, 8);
    std::memcpy(&low, m_v6 + 8, 8);
    return static_cast<double>(CByteOrderConversion::ntoh64(high)) * 18446744073709551616.0 +
           static_cast<double>(CByteOrderConversion::ntoh64(low));
}

void CIPAddress::set_inaddr_any() {
    // Checked before raw_addr so that the message names the missing value rather than the raw
    // bytes.
    if (!valid())
        raise(TAV_SITE("CIPAddress::set_inaddr_any"), CMessage("Illegal operation."),
              CMessage("Unknown address types do not have an 'any' value."));
    std::memset(raw_addr(), 0, length());
}

void CIPAddress::setLoopback() {
    if (!valid())
        raise(TAV_SITE("CIPAddress::setLoopback"), CMessage("Illegal operation."),
              CMessage("Unknown address types do not have a loopback value."));
    // Written byte by byte so the field holds network order regardless of host order.
    if (m_type == 4) {
        const unsigned char loopback[4] = {127, 0, 0, 1};
        std::memcpy(&m_v4, loopback, 4);
        return;
    }
    *this = v6Loopback();
}

std::string CIPAddress::string() const {
    if (m_type == 4)
        return _v4string();
    if (m_type == 6)
        return _v6string();
    raise(TAV_SITE("CIPAddress::string"), CMessage("Illegal operation."),
          CMessage("Unknown address types cannot be serialized."));
}

std::string CIPAddress::_v4string() const {
    std::string text;
    // A failed conversion raises with the platform's last error attached.
    if (!sys::formatAddress(sys::kAfInet, raw_addr(), text))
        raise(TAV_SITE("CIPAddress::_v4string"), CMessage("Failed to convert ipv4 address to text."),
              CMessage(), sys::lastError());
    return text;
}

std::string CIPAddress::_v6string() const {
    std::string text;
    if (!sys::formatAddress(sys::kAfInet6, raw_addr(), text))
        raise(TAV_SITE("CIPAddress::_v6string"), CMessage("Failed to convert ipv6 address to text."),
              CMessage(), sys::lastError());
    return text;
}

std::string CIPAddress::fat_string() const {
    // 48 bytes hold the longer IPv6 fat form: 8 × 4 digits plus 7 colons and the terminator, 40 in
    // all.
    char text[48];
    const unsigned char* b = nullptr;
    if (m_type == 4) {
        b = raw_addr();
        std::snprintf(text, sizeof(text), "%03u.%03u.%03u.%03u", b[0], b[1], b[2], b[3]);
        return text;
    }
    if (m_type != 6)
        raise(TAV_SITE("CIPAddress::fat_string"), CMessage("Illegal operation."),
              CMessage("Unknown address types cannot be serialized."));
    b = m_v6;
    unsigned words[8];
    for (int i = 0; i < 8; ++i)
        words[i] = static_cast<unsigned>(CByteOrderConversion::readBigEndian(b + 2 * i, 2));
    std::snprintf(text, sizeof(text), "%04x:%04x:%04x:%04x:%04x:%04x:%04x:%04x", words[0], words[1], words[2],
                  words[3], words[4], words[5], words[6], words[7]);
    return text;
}

// origin is the calling operator's name, so the raised site points at it, not at this helper.
void CIPAddress::_checkSameType(const CIPAddress& other, const char* origin) const {
    if (m_type != other.m_type)
        raise(TAV_SITE(origin), CMessage("Illegal operation."),
              CMessage("Type mismatch between ip addresses."));
}

CIPAddress& CIPAddress::operator+=(const CIPAddress& other) {
    _checkSameType(other, "CIPAddress::operator+=");
    const unsigned char* add = other.raw_addr();
    unsigned char* bytes = raw_addr();
    unsigned carry = 0;
    for (size_t i = length(); i-- > 0;) {
        const unsigned sum = bytes[i] + add[i] + carry;
        bytes[i] = static_cast<unsigned char>(sum & 0xFFu);
        carry = sum >> 8;
    }
    return *this;
}

CIPAddress& CIPAddress::operator-=(const CIPAddress& other) {
    _checkSameType(other, "CIPAddress::operator-=");
    const unsigned char* sub = other.raw_addr();
    unsigned char* bytes = raw_addr();
    unsigned borrow = 0;
    for (size_t i = length(); i-- > 0;) {
        const int difference =
            static_cast<int>(bytes[i]) - static_cast<int>(sub[i]) - static_cast<int>(borrow);
        bytes[i] = static_cast<unsigned char>(difference & 0xFF);
        borrow = difference < 0 ? 1 : 0;
    }
    return *this;
}

CIPAddress CIPAddress::operator+(const CIPAddress& other) const {
    CIPAddress result(*this);
    result += other;
    return result;
}

CIPAddress CIPAddress::operator-(const CIPAddress& other) const {
    CIPAddress result(*this);
    result -= other;
    return result;
}

CIPAddress& CIPAddress::operator++() {
    // Called only for its check: an unknown address raises here before a step is built for its
    // type.
    raw_addr();
    return *this += one(m_type);
}

// Returns the value from before the increment.
CIPAddress CIPAddress::operator++(int) {
    CIPAddress old(*this);
    ++*this;
    return old;
}

CIPAddress& CIPAddress::operator--() {
    raw_addr();
    return *this -= one(m_type);
}

CIPAddress CIPAddress::operator--(int) {
    CIPAddress old(*this);
    --*this;
    return old;
}

CIPAddress& CIPAddress::operator|=(const CIPAddress& other) {
    _checkSameType(other, "CIPAddress::operator|=");
    const unsigned char* with = other.raw_addr();
    unsigned char* bytes = raw_addr();
    for (size_t i = 0; i < length(); ++i)
        bytes[i] |= with[i];
    return *this;
}

CIPAddress& CIPAddress::operator&=(const CIPAddress& other) {
    _checkSameType(other, "CIPAddress::operator&=");
    const unsigned char* with = other.raw_addr();
    unsigned char* bytes = raw_addr();
    for (size_t i = 0; i < length(); ++i)
        bytes[i] &= with[i];
    return *this;
}

CIPAddress& CIPAddress::operator^=(const CIPAddress& other) {
    _checkSameType(other, "CIPAddress::operator^=");
    const unsigned char* with = other.raw_addr();
    unsigned char* bytes = raw_addr();
    for (size_t i = 0; i < length(); ++i)
        bytes[i] ^= with[i];
    return *this;
}

CIPAddress CIPAddress::operator|(const CIPAddress& other) const {
    CIPAddress result(*this);
    result |= other;
    return result;
}

CIPAddress CIPAddress::operator&(const CIPAddress& other) const {
    CIPAddress result(*this);
    result &= other;
    return result;
}

CIPAddress CIPAddress::operator^(const CIPAddress& other) const {
    CIPAddress result(*this);
    result ^= other;
    return result;
}

CIPAddress CIPAddress::operator~() {
    unsigned char* bytes = raw_addr();
    for (size_t i = 0; i < length(); ++i)
        bytes[i] = static_cast<unsigned char>(~bytes[i]);
    return *this;
}

CIPAddress& CIPAddress::operator<<=(int64_t bits) {
    CBitShift::left(raw_addr(), length(), bits);
    return *this;
}

CIPAddress& CIPAddress::operator>>=(int64_t bits) {
    CBitShift::right(raw_addr(), length(), bits);
    return *this;
}

bool CIPAddress::operator==(const CIPAddress& other) const {
    if (m_type != other.m_type)
        return false;
    // Compares the wire bytes, which holds because both fields keep network order.
    return std::memcmp(raw_addr(), other.raw_addr(), length()) == 0;
}

bool CIPAddress::operator>(const CIPAddress& other) const {
    if (!valid() || !other.valid())
        raise(TAV_SITE("CIPAddress::operator>"), CMessage("Illegal operation."),
              CMessage("Cannot compare ip addresses of unknown type."));
    // Across types the IPv6 operand is the greater one.
    if (m_type != other.m_type)
        return m_type == 6;
    return std::memcmp(raw_addr(), other.raw_addr(), length()) > 0;
}

CIPAddress CIPAddress::createPrefix(size_t bits) const {
    if (bits > 8 * length())
        raise(TAV_SITE("CIPAddress::createPrefix"), CMessage("Cannot create prefix from ip address."),
              CMessage("Address contains less than %1 bits.") << bits);
    CIPAddress prefix(*this);
    const auto cleared = static_cast<int64_t>(8 * length() - bits);
    prefix >>= cleared;
    prefix <<= cleared;
    return prefix;
}

size_t CIPAddress::prefixLenFromMask(const CIPAddress& mask) {
    const int cast = mask.castType();
    // Cast types 2 and 3 (all ones, all zero or unknown) skip straight to the raise. Any mask that
    // reaches the loop therefore stops at some byte below 0xFF.
    if (cast != 2 && cast != 3) {
        const unsigned char* bytes = mask.raw_addr();
        size_t ones = 0;
        size_t i = 0;
        for (; i < mask.length() && bytes[i] == 0xFF; ++i)
            ones += 8;
        if (i < mask.length()) {
            const unsigned partial = bytes[i];
            unsigned bit = 0x80;
            for (; (partial & bit) != 0; bit >>= 1)
                ++ones;
            // What follows the run of ones must be zero: the rest of this byte and every later byte.
            bool rest = (partial & ((bit << 1) - 1)) == 0;
            for (++i; rest && i < mask.length(); ++i)
                rest = bytes[i] == 0;
            if (rest)
                return ones;
        }
    }
    raise(TAV_STATIC_SITE("CIPAddress::prefixLenFromMask"),
          CMessage("Cannot calculate prefix length from subnet mask."), CMessage("Subnet mask is invalid."));
}

bool CIPAddress::isV4Mapped() const {
    return m_type == 6 && createPrefix(96) == v4MappedPrefix();
}

void CIPAddress::mapTo(int type) {
    if (type == m_type)
        return;
    if (type == 4 && m_type == 6) {
        if (!isV4Mapped())
            raise(TAV_SITE("CIPAddress::mapTo"), CMessage("Cannot map address %1 to ipv4.") << string(),
                  CMessage("Address is not a v6-mapped-v4 address."));
        // Bytes 12 to 15 are the IPv4 part in network order. The IPv6 field keeps its bytes but is
        // no longer the current type.
        std::memcpy(&m_v4, m_v6 + 12, 4);
        m_type = 4;
        return;
    }
    if (type == 6 && m_type == 4) {
        std::memset(m_v6, 0, 10);
        m_v6[10] = 0xFF;
        m_v6[11] = 0xFF;
        std::memcpy(m_v6 + 12, &m_v4, 4);
        m_type = 6;
        return;
    }
    raise(TAV_SITE("CIPAddress::mapTo"), CMessage("Illegal operation."),
          CMessage("Unknown address type cannot be mapped to another type."));
}

bool CIPAddress::_allBytes(unsigned char value) const {
    const unsigned char* bytes = raw_addr();
    for (size_t i = 0; i < length(); ++i) {
        if (bytes[i] != value)
            return false;
    }
    return true;
}

int CIPAddress::castType() const {
    // An unknown address returns here before _allBytes, so raw_addr never raises from castType.
    // All zero is tested before all ones.
    if (!valid() || _allBytes(0))
        return 3;
    if (_allBytes(0xFF))
        return 2;
    if (m_type == 4)
        return *this >= v4MulticastLow() && *this <= v4MulticastHigh() ? 1 : 0;
    // IPv6 multicast is recognised by a first byte of 0xFF, ff00::/8.
    return m_v6[0] == 0xFF ? 1 : 0;
}

int CIPAddress::scope() const {
    if (m_type == 4) {
        const unsigned char loopback[4] = {127, 0, 0, 1};
        return std::memcmp(&m_v4, loopback, 4) == 0 ? 0 : 4;
    }
    // An unknown address is not type 4 and castType gives it 3, so it gets scope 4.
    switch (castType()) {
    case 3:
        return 4;
    case 2:
        return 6;
    case 1:
        // The multicast scope is the low four bits of the second byte: ff02::1 has 2 and so
        // returns 1, link-local.
        switch (m_v6[1] & 0x0F) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 5:
            return 2;
        case 8:
            return 3;
        case 14:
            return 4;
        default:
            return 6;
        }
    default:
        break;
    }
    if (*this == v6Loopback() || *this == v4MappedLoopback())
        return 0;
    // First byte FE with the top two bits of the second byte 10 is fe80::/10; with 11 it is
    // fec0::/10, tested next.
    if (m_v6[0] == 0xFE && (m_v6[1] & 0xC0) == 0x80)
        return 1;
    if (m_v6[0] == 0xFE && (m_v6[1] & 0xC0) == 0xC0)
        return 2;
    // Top three bits 001 select 2000::/3.
    if ((m_v6[0] & 0xE0) == 0x20)
        return 5;
    return 4;
}

} // namespace tav
