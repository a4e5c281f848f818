// CProtocolFamily.h - the protocol's own numbering of internet families (not set, none, IPv4, IPv6).
#pragma once

#include <string>

/// Which internet family a protocol speaks: 0 not set, 1 none, 4 IPv4, 6 IPv6. Every constructor and
/// setter validates, so no other value is ever stored. Maps to socket address families and address sizes.
class CProtocolFamily {
public:
    /// Throws "Cannot set protocol family." unless the value is 0, 1, 4 or 6.
    explicit CProtocolFamily(int value = 0);
    explicit CProtocolFamily(unsigned char value);
    CProtocolFamily& operator=(unsigned char value);
    virtual ~CProtocolFamily() = default;

    int value() const { return m_value; }

    bool operator==(const CProtocolFamily& other) const { return m_value == other.m_value; }
    bool operator!=(const CProtocolFamily& other) const { return m_value != other.m_value; }
    bool operator==(int value) const { return m_value == value; }
    bool operator!=(int value) const { return m_value != value; }

    /// "" for 0, "none", "4" or "6".
    virtual std::string string() const;

    /// Sets the value from its exact text form; anything else throws and leaves the value unchanged.
    void string(const std::string& text);

    /// The socket address family: 0 for not set, AF_INET or AF_INET6; "none" has none and throws.
    int pf_inet() const;

    /// The family value for a socket address family (0 gives 0); any other number throws.
    static int proto(int socketFamily);

    /// The address length of a family value: 4 for IPv4, 16 for IPv6; others throw.
    static int addressSize(const CProtocolFamily& family);

    /// The address length of a socket address family: 4 for AF_INET, 16 for AF_INET6; others throw.
    static int addressSize(int socketFamily);

private:
    void _checkValidity();

    int m_value = 0;
};
