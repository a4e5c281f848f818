// CIPAddress.h - an IPv4 or IPv6 address value: text forms, raw bytes, arithmetic, order, prefixes, scope.
#pragma once

#include "standard/CObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

/// The IP address value of the whole system: type 4 (IPv4), 6 (IPv6) or 255 (never set). Only the field
/// of the current type is meaningful; both are kept in network byte order so raw_addr() can hand out
/// the wire bytes directly.
class CIPAddress : public CObject {
public:
    static constexpr int kUnknown = 255;

    /// The all-zero address of a type (4, 6 or 255; the type is not validated).
    explicit CIPAddress(int type = kUnknown);
    CIPAddress(const CIPAddress& other);
    /// An address of the type whose field takes the value unchanged (IPv6: its last four bytes);
    /// callers pass the value in network byte order.
    CIPAddress(uint32_t value, int type);
    /// IPv4 from a 32-bit address in network byte order.
    explicit CIPAddress(uint32_t networkValue);
    /// IPv4 from 4 bytes or IPv6 from 16 bytes; any other length throws.
    CIPAddress(const void* bytes, size_t length);
    /// Parses an address text; throws "Cannot create an ip address." when it is none.
    explicit CIPAddress(const std::string& text);
    explicit CIPAddress(const char* text);
    ~CIPAddress() override = default;

    CIPAddress& operator=(const CIPAddress& other);
    using CObject::operator=;
    CIPAddress& operator=(const char* text);

    /// Parses the text (see _set); throws when it is no address.
    bool string(const std::string& text) override;
    /// The dotted IPv4 or compressed IPv6 form; an unknown address throws.
    std::string string() const override;

    /// Resets the address and reads the text: IPv6 when it contains a colon (a "%scope" suffix is
    /// dropped), dotted IPv4 otherwise. On failure the address stays reset and the call throws.
    bool _set(const char* text);

    /// True when the text reads as an address by the rules of _set; never throws.
    static bool isValidAddress(const std::string& text);

    /// The fixed-width form: 192.168.000.001, or eight four-digit lower-case hex groups for IPv6.
    std::string fat_string() const;

    /// Resets, then IPv4 from 4 bytes or IPv6 from 16; any other length throws and leaves it reset.
    bool set(const void* bytes, size_t length);
    /// IPv4 from a 32-bit address in network byte order.
    bool set(uint32_t networkValue);

    int type() const { return m_type; }
    bool valid() const { return m_type != kUnknown; }
    /// 4, 16 or 0 for an unknown address.
    size_t length() const;
    /// The 4 or 16 address bytes in network order; an unknown address throws.
    const unsigned char* raw_addr() const;
    unsigned char* raw_addr();
    /// kAfInet or kAfInet6 (tav::sys); an unknown address throws.
    int addr_family() const;
    /// The address as one number (IPv4 in host order; IPv6 loses precision beyond 53 bits); 0 if unknown.
    double numericValue() const;
    /// The all-zero address of the current type; an unknown address throws.
    void set_inaddr_any();
    /// 127.0.0.1 or ::1; an unknown address throws.
    void setLoopback();

    /// Sum modulo 2^32 or 2^128; the types must be equal.
    CIPAddress& operator+=(const CIPAddress& other);
    /// Difference modulo 2^32 or 2^128; the types must be equal.
    CIPAddress& operator-=(const CIPAddress& other);
    CIPAddress operator+(const CIPAddress& other) const;
    CIPAddress operator-(const CIPAddress& other) const;
    CIPAddress& operator++();
    CIPAddress operator++(int);
    CIPAddress& operator--();
    CIPAddress operator--(int);
    /// Bytewise combination with an address of the same type; differing types throw.
    CIPAddress& operator|=(const CIPAddress& other);
    CIPAddress& operator&=(const CIPAddress& other);
    CIPAddress& operator^=(const CIPAddress& other);
    CIPAddress operator|(const CIPAddress& other) const;
    CIPAddress operator&(const CIPAddress& other) const;
    CIPAddress operator^(const CIPAddress& other) const;
    /// Inverts every byte of this address itself and returns a copy of the result.
    CIPAddress operator~();
    /// Shifts the raw bytes as one big-endian number; bits shifted out are lost.
    CIPAddress& operator<<=(int64_t bits);
    CIPAddress& operator>>=(int64_t bits);

    /// Different types are unequal; two unknown addresses throw.
    bool operator==(const CIPAddress& other) const;
    bool operator!=(const CIPAddress& other) const { return !(*this == other); }
    /// Every IPv6 address orders above every IPv4 address; an unknown operand throws.
    bool operator>(const CIPAddress& other) const;
    bool operator<(const CIPAddress& other) const { return !(*this == other) && !(*this > other); }
    bool operator<=(const CIPAddress& other) const { return *this < other || *this == other; }
    bool operator>=(const CIPAddress& other) const { return *this > other || *this == other; }

    /// A copy with every bit after the first `bits` bits cleared; more bits than the address has throw.
    CIPAddress createPrefix(size_t bits) const;
    /// The prefix length of a subnet mask, counted over the whole address (0..32 or 0..128): the ones must
    /// stand together from the top; all-ones and all-zero masks are rejected.
    static size_t prefixLenFromMask(const CIPAddress& mask);
    /// True for an IPv6 address of the form ::ffff:a.b.c.d.
    bool isV4Mapped() const;
    /// To 4: an IPv4-mapped IPv6 address becomes IPv4 (others throw). To 6: IPv4 becomes ::ffff:a.b.c.d.
    void mapTo(int type);
    /// 3 all zero (or unknown), 2 all ones, 1 multicast, 0 otherwise.
    int castType() const;
    /// 0 loopback, 1 link-local, 2 site-local, 3 organisation, 4 global (IPv4 other than 127.0.0.1),
    /// 5 IPv6 global unicast (2000::/3), 6 other; multicast addresses by their scope field.
    int scope() const;
    bool isLoopback() const { return castType() == 0 && scope() == 0; }
    bool isLinkLocal() const { return castType() == 0 && scope() == 1; }
    bool isSiteLocal() const { return castType() == 0 && scope() == 2; }

private:
    void _reset();
    /// Reads the text into this (reset) address; false when it is no address.
    bool _read(std::string_view text);
    static bool _readDotted(std::string_view text, unsigned char out[4]);
    std::string _v4string() const;
    std::string _v6string() const;
    void _checkSameType(const CIPAddress& other, const char* origin) const;
    bool _allBytes(unsigned char value) const;

    int m_type = kUnknown;
    uint32_t m_v4 = 0;
    unsigned char m_v6[16] = {};
};

} // namespace tav
