// CNameService.h - the name services a host-name resolver asks: the system's, or a stand-in for tests.
#pragma once

#include "standard/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

class CIPAddress;

/// What the host-name resolver needs of the system's name services. The system's implementation is the
/// default; tests install their own with CNameService::install so that no test depends on the network.
class CNameService {
public:
    virtual ~CNameService() = default;

    /// Addresses of a host (null for none) and port of a service (null for none), as getaddrinfo answers
    /// them for datagram sockets of the protocol. Returns 0 on success, with the answers in the system's
    /// order and the canonical name of the first answer when asked for.
    virtual int lookup(const char* host, const char* service, int protocol, bool wantCanonicalName,
                       std::vector<sys::ResolvedAddress>& answers, std::string& canonicalName) = 0;

    /// The host name of an address; false when there is none.
    virtual bool hostName(const CIPAddress& address, std::string& name) = 0;

    /// The local host's own name; false when the system cannot tell.
    virtual bool localHostName(std::string& name) = 0;

    /// A service's port (host order) from the services database for "udp" or "tcp"; 0 when unknown.
    virtual uint16_t servicePort(const char* service, const char* protocol) = 0;

    /// The service new resolvers use: the one installed last, or the system's.
    static CNameService& current();

    /// Makes the service the one new resolvers use (null restores the system's); returns the previous
    /// one, or null when that was the system's. The caller keeps ownership.
    static CNameService* install(CNameService* service);
};

} // namespace tav
