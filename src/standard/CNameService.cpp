// CNameService.cpp - the name services a host-name resolver asks: the system's, or a stand-in for tests.
#include "standard/CNameService.h"

#include "standard/CIPAddress.h"

namespace tav {

namespace {

// Answers each question by passing it unchanged to the matching sys function; it serves whenever
// no other service is installed.
class CSystemNameService : public CNameService {
public:
    int lookup(const char* host, const char* service, int protocol, bool wantCanonicalName,
               std::vector<sys::ResolvedAddress>& answers, std::string& canonicalName) override {
        return sys::lookupAddresses(host, service, protocol, wantCanonicalName, answers, canonicalName);
    }

    bool hostName(const CIPAddress& address, std::string& name) override {
        return sys::lookupHostName(address.addr_family(), address.raw_addr(), name);
    }

    bool localHostName(std::string& name) override { return sys::localHostName(name); }

    uint16_t servicePort(const char* service, const char* protocol) override {
        return sys::servicePortByName(service, protocol);
    }
};

// Null while the system's service is current; only install changes it.
CNameService* g_installed = nullptr;

} // namespace

CNameService& CNameService::current() {
    // Built on the first call to current and kept for the rest of the program.
    static CSystemNameService system;
    return g_installed != nullptr ? *g_installed : system;
}

CNameService* CNameService::install(CNameService* service) {
    // Returning the previous service lets a test put it back with install(previous) when it
    // finishes, so installs can nest.
    CNameService* previous = g_installed;
    g_installed = service;
    return previous;
}

} // namespace tav
