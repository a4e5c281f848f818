// FakeNameService.h - a name service with a fixed table of hosts, installed for the length of a test.
#pragma once

#include "standard/CIPAddress.h"
#include "standard/CNameService.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace tav::test {

/// Answers lookups from its tables only, so resolver and endpoint tests never touch the network.
class FakeNameService : public CNameService {
public:
    struct Host {
        std::string canonicalName;
        std::vector<CIPAddress> addresses;
    };

    std::map<std::string, Host> hosts;
    std::map<std::string, std::string> reverseNames; ///< address text -> name
    std::map<std::string, uint16_t> services;        ///< service name -> port (the services database)
    std::string localName = "fakehost";
    int lookups = 0;

    int lookup(const char* host, const char* service, int, bool wantCanonicalName,
               std::vector<sys::ResolvedAddress>& answers, std::string& canonicalName) override {
        ++lookups;
        answers.clear();
        canonicalName.clear();
        if (host == nullptr)
            return -2; // the table has no service entries without a host: the database is asked next
        const auto found = hosts.find(host);
        if (found == hosts.end())
            return -2;
        if (wantCanonicalName)
            canonicalName = found->second.canonicalName;
        for (const CIPAddress& address : found->second.addresses) {
            sys::ResolvedAddress answer{};
            answer.family = address.addr_family();
            answer.sockaddrSize = address.type() == 4 ? 16 : 28;
            std::memcpy(answer.address, address.raw_addr(), address.length());
            answer.port = service != nullptr && services.count(service) != 0 ? services.at(service) : 0;
            answers.push_back(answer);
        }
        return 0;
    }

    bool hostName(const CIPAddress& address, std::string& name) override {
        const auto found = reverseNames.find(address.string());
        if (found == reverseNames.end())
            return false;
        name = found->second;
        return true;
    }

    bool localHostName(std::string& name) override {
        name = localName;
        return !name.empty();
    }

    uint16_t servicePort(const char* service, const char*) override {
        const auto found = services.find(service);
        return found == services.end() ? 0 : found->second;
    }
};

/// Installs a name service for its own lifetime and restores the previous one afterwards.
class InstalledNameService {
public:
    explicit InstalledNameService(CNameService& service) : m_previous(CNameService::install(&service)) {}
    ~InstalledNameService() { CNameService::install(m_previous); }
    InstalledNameService(const InstalledNameService&) = delete;
    InstalledNameService& operator=(const InstalledNameService&) = delete;

private:
    CNameService* m_previous;
};

} // namespace tav::test
