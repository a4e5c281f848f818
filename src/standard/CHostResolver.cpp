// CHostResolver.cpp - turns a host name into its IP addresses and names, and an address back into a name.
#include "standard/CHostResolver.h"

#include "standard/CEndpoint.h"
#include "standard/CNameService.h"

#include <vector>

namespace tav {

namespace {

// Every forward lookup asks with this protocol; servicePort compares the caller's protocol with it
// to pick the "udp" or "tcp" service table.
constexpr int kUdp = 17;

} // namespace

CHostResolver::CHostResolver() = default;

CHostResolver::CHostResolver(const char* name, int order) {
    resolve(name, order);
}

CHostResolver::CHostResolver(const std::string& name, int order) {
    resolve(name, order);
}

CHostResolver::CHostResolver(const CIPAddress& address) {
    reverse(address);
}

// A null name means the local host: its name is fetched first, and false comes back when that
// fails.
bool CHostResolver::resolve(const char* name, int order) {
    if (name != nullptr)
        return _lookup(name, order);
    std::string local;
    if (!CNameService::current().localHostName(local))
        return false;
    return _lookup(local.c_str(), order);
}

bool CHostResolver::resolve(const std::string& name, int order) {
    return _lookup(name.c_str(), order);
}

bool CHostResolver::_lookup(const char* name, int order) {
    std::vector<sys::ResolvedAddress> answers;
    std::string canonical;
    if (CNameService::current().lookup(name, nullptr, kUdp, true, answers, canonical) != 0)
        return false;
    // A failed or empty answer leaves the earlier addresses and names untouched; only a non-empty
    // answer replaces the list.
    if (answers.empty())
        return true;
    m_addresses.clear();
    if (!canonical.empty())
        _setName(canonical);
    for (const sys::ResolvedAddress& answer : answers) {
        // 16 and 28 are the sizes of an IPv4 and an IPv6 socket address, giving 4- and 16-byte
        // addresses; answers of any other size are dropped.
        if (answer.sockaddrSize == 16)
            m_addresses.emplace_back(answer.address, 4);
        else if (answer.sockaddrSize == 28)
            m_addresses.emplace_back(answer.address, 16);
    }
    this->order(order);
    return true;
}

bool CHostResolver::reverse(const CIPAddress& address) {
    std::string name;
    if (!CNameService::current().hostName(address, name))
        return false;
    _setName(name);
    return true;
}

void CHostResolver::order(int order) {
    if (order == kAsReturned)
        return;
    // Any order other than kIPv4First prefers IPv6.
    const int preferred = order == kIPv4First ? 4 : 6;
    const std::list<CIPAddress> aside(std::move(m_addresses));
    m_addresses.clear();
    // Walking backwards keeps the preferred addresses in order but reverses the rest: [A4, B6, C4,
    // D6] with IPv4 first becomes [A4, C4, D6, B6].
    for (auto it = aside.rbegin(); it != aside.rend(); ++it) {
        if (it->type() == preferred)
            m_addresses.push_front(*it);
        else
            m_addresses.push_back(*it);
    }
}

std::string CHostResolver::hostName() const {
    if (!m_hostName.empty())
        return m_hostName;
    // Without a short name, the full name up to its first dot: "a.b.c" gives "a".
    return m_fullName.substr(0, m_fullName.find('.'));
}

void CHostResolver::_setName(const std::string& name) {
    if (name.find('.') != std::string::npos)
        m_fullName = name;
    else
        m_hostName = name;
    // A dotless name becomes the full name only while none is set.
    if (m_fullName.empty())
        m_fullName = m_hostName;
}

std::string CHostResolver::nameOf(const CIPAddress& address) {
    CHostResolver resolver;
    if (!resolver.reverse(address))
        return std::string();
    return resolver.fullName();
}

std::string CHostResolver::hostPort(const CEndpoint& endpoint) {
    return nameOf(endpoint.ip_address()) + ":" + std::to_string(endpoint.port());
}

uint16_t CHostResolver::servicePort(const char* service, int protocol, const char* host) {
    CNameService& names = CNameService::current();
    std::vector<sys::ResolvedAddress> answers;
    std::string canonical;
    // A lookup answer's port wins when the first answer is an IPv4 or IPv6 address with a non-zero
    // port; otherwise the service table is asked by name.
    if (names.lookup(host, service, protocol, false, answers, canonical) == 0 && !answers.empty() &&
        (answers.front().sockaddrSize == 16 || answers.front().sockaddrSize == 28) &&
        answers.front().port != 0)
        return answers.front().port;
    return names.servicePort(service, protocol == kUdp ? "udp" : "tcp");
}

} // namespace tav
