// CEndpoint.h - an internet socket address (IP address and port) with a text form that may name a host.
#pragma once

#include "standard/CIPAddress.h"
#include "standard/CInetAddr.h"
#include "standard/CObject.h"

#include <cstdint>
#include <string>

struct sockaddr;

namespace tav {

/// An IPv4 or IPv6 address with a port: the "ip endpoint" value, the datagram socket's destination and a
/// message argument. Prints as "a.b.c.d:port" or "[v6]:port"; reads such texts, a bare address, or a host
/// name (resolved through CHostResolver) with an optional port of decimal digits from 0 to 65535.
class CEndpoint : public CObject {
public:
    /// The unspecified address of the default family (IPv6 where the system has it), port 0.
    CEndpoint();
    CEndpoint(const CEndpoint& other);
    explicit CEndpoint(const CInetAddr& address);
    /// From a socket address of family kAfInet or kAfInet6; others throw.
    explicit CEndpoint(const sockaddr* address);
    CEndpoint(const CIPAddress& address, int port);
    explicit CEndpoint(const char* text);
    explicit CEndpoint(const std::string& text);
    ~CEndpoint() override = default;

    CEndpoint& operator=(const CEndpoint& other);
    using CObject::operator=;
    CEndpoint& operator=(const char* text);

    /// Reads the text (see set); throws on failure and keeps the previous value.
    bool string(const std::string& text) override;
    /// "a.b.c.d:port" for IPv4, "[address]:port" otherwise.
    std::string string() const override;

    /// Reads an endpoint text: "host", "host:port", "v6", "[v6]", "[v6]:port"; the host is an address or
    /// a name to resolve. The port is empty (0) or decimal digits up to 65535. Throws on failure and
    /// keeps the previous value.
    void set(const std::string& text);

    /// The port in host order; set_port keeps the low 16 bits of its argument.
    int port() const { return m_inet.get_port_number(); }
    void set_port(int port) { m_inet.set_port_number(static_cast<uint16_t>(port)); }
    /// The port in network byte order.
    int network_port() const;
    void set_network_port(int port) { m_inet.set_port_number(static_cast<uint16_t>(port), false); }

    /// The socket address size: 16 (IPv4) or 28 (IPv6).
    int length() const { return m_inet.get_size(); }
    /// kAfInet or kAfInet6 by the socket address size; any other size throws.
    int protocol_family() const;

    /// The address part, rewritten from the socket address at every call.
    const CIPAddress& ip_address() const;
    /// A new socket address of the address's family with the current port (flow information and scope
    /// identifier 0); an address of unknown type throws.
    void ip_address(const CIPAddress& address);

    /// Type 255 zeroes the whole socket address; 4 or 6 makes it the all-zero address of that type, port 0.
    void clear(int type);
    /// The unspecified or the loopback address of the current family; the port stays.
    void set_inaddr_any();
    void setLoopback();

    /// IPv6 only; an IPv4 endpoint gives 0 and ignores the setters.
    uint32_t flowinfo() const { return m_inet.flowinfo(); }
    void set_flowinfo(uint32_t value) { m_inet.set_flowinfo(value); }
    uint32_t scope_id() const { return m_inet.scope_id(); }
    void set_scope_id(uint32_t value) { m_inet.set_scope_id(value); }

    /// The system socket address, for the datagram socket.
    const CInetAddr& inetAddr() const { return m_inet; }
    CInetAddr& inetAddr() { return m_inet; }

    /// Equal addresses, ports and scope identifiers.
    bool operator==(const CEndpoint& other) const;
    bool operator!=(const CEndpoint& other) const { return !(*this == other); }
    /// By address (every IPv4 before every IPv6), then port, then scope identifier.
    bool operator<(const CEndpoint& other) const;
    bool operator>(const CEndpoint& other) const;
    bool operator<=(const CEndpoint& other) const { return *this < other || *this == other; }
    bool operator>=(const CEndpoint& other) const { return *this > other || *this == other; }

private:
    CInetAddr m_inet;
    mutable CIPAddress m_address;
};

} // namespace tav
