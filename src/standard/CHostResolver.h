// CHostResolver.h - turns a host name into its IP addresses and names, and an address back into a name.
#pragma once

#include "standard/CIPAddress.h"

#include <cstdint>
#include <list>
#include <string>

namespace tav {

class CEndpoint;
class CNameService;

/// A short-lived lookup through the name services: make one, resolve, read the addresses or names, drop
/// it. Lookups report failure by their result and leave the resolver as it was; they never throw.
class CHostResolver {
public:
    /// Address orders: IPv4 first, IPv6 first, or as the system returned them.
    static constexpr int kIPv4First = 0;
    static constexpr int kIPv6First = 1;
    static constexpr int kAsReturned = 2;

    CHostResolver();
    /// Resolves at once; the caller tests addresses() for the outcome.
    CHostResolver(const char* name, int order);
    CHostResolver(const std::string& name, int order);
    explicit CHostResolver(const CIPAddress& address);

    /// Forward lookup; a null name means the local host. False when the name does not resolve.
    bool resolve(const char* name, int order);
    bool resolve(const std::string& name, int order);

    /// Reverse lookup: the address's host name goes into the names; the addresses stay.
    bool reverse(const CIPAddress& address);

    /// Puts the addresses of the preferred family first (IPv4 for 0, IPv6 for any other value but 2, which
    /// leaves the list as it is); the others follow in reverse order.
    void order(int order);

    const std::list<CIPAddress>& addresses() const { return m_addresses; }

    /// The short host name; without one, the full name up to its first dot.
    std::string hostName() const;
    const std::string& fullName() const { return m_fullName; }

    /// The full name of an address, or the empty text when it has none.
    static std::string nameOf(const CIPAddress& address);
    /// The name of the endpoint's address, ":" and its port.
    static std::string hostPort(const CEndpoint& endpoint);
    /// The port of a service name for a protocol (17 UDP, 6 TCP) on a host (null for none); 0 when unknown.
    static uint16_t servicePort(const char* service, int protocol, const char* host = nullptr);

    /// A name with a dot is a full name, any other a host name; an empty full name takes the host name.
    void _setName(const std::string& name);

private:
    bool _lookup(const char* name, int order);

    std::list<CIPAddress> m_addresses;
    std::string m_hostName;
    std::string m_fullName;
};

} // namespace tav
