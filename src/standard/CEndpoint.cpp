// CEndpoint.cpp - an internet socket address (IP address and port) with a text form that may name a host.
#include "standard/CEndpoint.h"

#include "standard/CByteOrderConversion.h"
#include "standard/CHostResolver.h"
#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

/// Reads a port text strictly: empty is 0, otherwise decimal digits only (leading zeros allowed, as the
/// value-type guess reads them) with a value up to 65535.
bool readPort(const std::string& text, int& port) {
    // port is 0 before any return, so empty text gives port 0.
    port = 0;
    if (text.empty())
        return true;
    CIntegerReader::Reading reading;
    // The whole text must read as a number of the 16-bit notation; any fault refuses it, and port
    // stays 0.
    if (CIntegerReader::readWhole(text, CIntegerNotation{.bits = 16}, reading) != CIntegerReader::Fault::None)
        return false;
    port = static_cast<int>(reading.magnitude);
    return true;
}

} // namespace

CEndpoint::CEndpoint() = default;

// The copy constructor copies m_address too, but ip_address() refills it from m_inet on every
// call, so m_inet alone carries the value.
CEndpoint::CEndpoint(const CEndpoint& other)
    : CObject(other), m_inet(other.m_inet), m_address(other.m_address) {}

CEndpoint::CEndpoint(const CInetAddr& address) : m_inet(address) {}

CEndpoint::CEndpoint(const sockaddr* address) {
    // set_addr fails for a family it does not know, and the constructor raises instead of leaving
    // an empty endpoint.
    if (!m_inet.set_addr(address))
        raise(TAV_SITE("CEndpoint::CEndpoint"), CMessage("Cannot construct endpoint."),
              CMessage("Unknown protocol family."));
}

CEndpoint::CEndpoint(const CIPAddress& address, int port) {
    // The address is written first, carrying the current port along, and then the port is set.
    ip_address(address);
    set_port(port);
}

CEndpoint::CEndpoint(const char* text) {
    set(text == nullptr ? std::string() : std::string(text));
}

CEndpoint::CEndpoint(const std::string& text) {
    set(text);
}

CEndpoint& CEndpoint::operator=(const CEndpoint& other) {
    CObject::operator=(other);
    m_inet = other.m_inet;
    return *this;
}

CEndpoint& CEndpoint::operator=(const char* text) {
    set(text == nullptr ? std::string() : std::string(text));
    return *this;
}

bool CEndpoint::string(const std::string& text) {
    set(text);
    // This always returns true, because set() raises on any text it refuses.
    return true;
}

std::string CEndpoint::string() const {
    // IPv4 is written as "a.b.c.d:port". Other addresses are bracketed, as in "[::1]:80", so that
    // the colons of the address stay apart from the port separator. The port is printed in host
    // order.
    const CIPAddress address = ip_address();
    const std::string port = std::to_string(m_inet.get_port_number());
    if (address.type() == 4)
        return address.string() + ":" + port;
    return "[" + address.string() + "]:" + port;
}

void CEndpoint::set(const std::string& text) {
    const size_t colon = text.find(':');
    const size_t dot = text.find('.');
    std::string host;
    std::string portText;
    if (colon < dot) {
        const size_t bracket = text.find(']');
        if (bracket == std::string::npos) {
            // A single colon splits host from port. More than one, as in "fe80::1", means a bare
            // IPv6 address without a port.
            if (colon == text.rfind(':')) {
                std::string rest = text;
                next_token(rest, ':', host);
                next_token(rest, ':', portText);
            } else {
                host = text;
            }
        } else {
            // "[address]" with an optional ":port" behind the bracket, and nothing else.
            const bool wellFormed =
                text.front() == '[' && (bracket + 1 == text.size() || text[bracket + 1] == ':');
            if (!wellFormed)
                raise(TAV_SITE("CEndpoint::set"), CMessage("Cannot create endpoint."),
                      CMessage("Text '%1' is not a valid ip address or host name.") << text);
            // For "[::1]:80", the bracket is at 4, the host is "::1" and the port text is "80".
            // For "[::1]", 6 > 5, so there is no port text and the port becomes 0.
            host = text.substr(1, bracket - 1);
            if (bracket + 2 <= text.size())
                portText = text.substr(bracket + 2);
        }
    } else {
        std::string rest = text;
        if (!next_token(rest, ':', host))
            raise(TAV_SITE("CEndpoint::set"), CMessage("Cannot create endpoint."),
                  CMessage("Text '%1' is not a valid ip address or host name.") << text);
        // Everything behind the first colon is the port, so trailing text after it is refused with it.
        portText = rest;
        trim_left(host, '[');
        trim_right(host, ']');
    }

    // A port that is no number, or too large, would otherwise become some other port without a word.
    int port = 0;
    // The port is checked before any name lookup, so a bad port fails without going to the
    // resolver.
    if (!readPort(portText, port))
        raise(TAV_SITE("CEndpoint::set"), CMessage("Cannot create endpoint."),
              CMessage("Port '%1' is not a number from 0 to 65535.") << portText);

    CIPAddress address;
    // A literal address is used as it is. Otherwise the name is resolved, and the first address
    // returned is taken.
    if (CIPAddress::isValidAddress(host)) {
        address = CIPAddress(host);
    } else {
        const CHostResolver resolver(host, CHostResolver::kAsReturned);
        if (resolver.addresses().empty())
            raise(TAV_SITE("CEndpoint::set"), CMessage("Failed to resolve host name '%1'.") << text,
                  CMessage("Name does not resolve."));
        address = resolver.addresses().front();
    }
    ip_address(address);
    set_port(port);
}

int CEndpoint::network_port() const {
    // get_port_number gives the port in host order, as string() prints it. This returns the port
    // in network byte order.
    return CByteOrderConversion::hton16(m_inet.get_port_number());
}

int CEndpoint::protocol_family() const {
    // The family follows from the size of the stored address. Any other size, such as after
    // clear(kUnknown), raises.
    if (m_inet.get_size() == CInetAddr::kIPv4Size)
        return sys::kAfInet;
    if (m_inet.get_size() == CInetAddr::kIPv6Size)
        return sys::kAfInet6;
    raise(TAV_SITE("CEndpoint::protocol_family"), CMessage("Cannot resolve protocol family."),
          CMessage("Unknown protocol family."));
}

const CIPAddress& CEndpoint::ip_address() const {
    const unsigned char* bytes = m_inet.addressBytes();
    if (bytes == nullptr)
        raise(TAV_SITE("CEndpoint::ip_address"), CMessage("Cannot resolve endpoint ip address."),
              CMessage("Unknown protocol family."));
    // m_address is rewritten on each call, so the returned reference shows this endpoint's address
    // only until the next call.
    m_address.set(bytes, m_inet.get_size() == CInetAddr::kIPv4Size ? 4 : 16);
    return m_address;
}

void CEndpoint::ip_address(const CIPAddress& address) {
    if (!address.valid())
        raise(TAV_SITE("CEndpoint::ip_address"), CMessage("Cannot set endpoint address."),
              CMessage("Unknown ip address type."));
    // The current port is passed along, so changing the address keeps the port.
    m_inet.setAddress(address.addr_family(), address.raw_addr(), m_inet.get_port_number());
}

void CEndpoint::clear(int type) {
    // kUnknown zeroes the whole address. 4 or 6 gives the default CIPAddress of that type with
    // port 0, and any other type raises.
    if (type == CIPAddress::kUnknown) {
        m_inet.zero();
        return;
    }
    if (type != 4 && type != 6)
        raise(TAV_SITE("CEndpoint::ip_address"), CMessage("Cannot set endpoint address."),
              CMessage("Unknown ip address type."));
    ip_address(CIPAddress(type));
    set_port(0);
}

void CEndpoint::set_inaddr_any() {
    // The family and port stay; only the address bytes are rewritten.
    CIPAddress address = ip_address();
    address.set_inaddr_any();
    ip_address(address);
}

void CEndpoint::setLoopback() {
    CIPAddress address = ip_address();
    address.setLoopback();
    ip_address(address);
}

bool CEndpoint::operator==(const CEndpoint& other) const {
    // Endpoints are equal only when address, port and scope id all match.
    return ip_address() == other.ip_address() && port() == other.port() && scope_id() == other.scope_id();
}

bool CEndpoint::operator<(const CEndpoint& other) const {
    // The order is by address first, then by port, then by scope id. operator> below mirrors it
    // step for step.
    const CIPAddress& mine = ip_address();
    const CIPAddress& theirs = other.ip_address();
    if (mine < theirs)
        return true;
    if (mine > theirs)
        return false;
    if (port() != other.port())
        return port() < other.port();
    return scope_id() < other.scope_id();
}

bool CEndpoint::operator>(const CEndpoint& other) const {
    const CIPAddress& mine = ip_address();
    const CIPAddress& theirs = other.ip_address();
    if (mine > theirs)
        return true;
    if (mine < theirs)
        return false;
    if (port() != other.port())
        return port() > other.port();
    return scope_id() > other.scope_id();
}

} // namespace tav
