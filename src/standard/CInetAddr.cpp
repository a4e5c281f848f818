// CInetAddr.cpp - an internet socket address (IPv4 or IPv6, with port) kept as the system's socket address
// bytes.
#include "standard/CInetAddr.h"

#include "standard/Platform.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tav {

// The header fixes the sizes 16 and 28 without system headers, and these checks tie them to the
// system's structures, so a size alone tells the family wherever it is compared.
static_assert(sizeof(sockaddr_in) == CInetAddr::kIPv4Size && sizeof(sockaddr_in6) == CInetAddr::kIPv6Size,
              "socket address sizes");
// The storage has room for any socket address the system's generic storage type holds, not only
// the 28 bytes set_addr copies.
static_assert(sizeof(sockaddr_storage) <= CInetAddr::kCapacity, "socket address storage");

namespace {

// These are views of the raw storage as either layout; m_size, not the cast, says which one is
// valid.
sockaddr_in* v4(unsigned char* storage) {
    return reinterpret_cast<sockaddr_in*>(storage);
}
const sockaddr_in* v4(const unsigned char* storage) {
    return reinterpret_cast<const sockaddr_in*>(storage);
}
sockaddr_in6* v6(unsigned char* storage) {
    return reinterpret_cast<sockaddr_in6*>(storage);
}
const sockaddr_in6* v6(const unsigned char* storage) {
    return reinterpret_cast<const sockaddr_in6*>(storage);
}

} // namespace

// The 16 zero bytes serve either family, since IPv4 copies only the first 4; setAddress then sets
// m_size.
CInetAddr::CInetAddr() : m_size(0) {
    std::memset(m_storage, 0, sizeof(m_storage));
    const unsigned char any[16] = {};
    setAddress(sys::ipv6Available() ? AF_INET6 : AF_INET, any, 0);
}

const sockaddr* CInetAddr::get_addr() const {
    return reinterpret_cast<const sockaddr*>(m_storage);
}

sockaddr* CInetAddr::get_addr() {
    return reinterpret_cast<sockaddr*>(m_storage);
}

// The family field lies at the start of every layout, so this works for either size and yields 0
// after zero().
int CInetAddr::get_type() const {
    return reinterpret_cast<const sockaddr*>(m_storage)->sa_family;
}

// Other sizes are refused before anything is touched, leaving the old address intact; clearing
// first keeps no bytes of a longer former address behind a shorter one.
bool CInetAddr::set_addr(const void* address, int size) {
    if (size != kIPv4Size && size != kIPv6Size)
        return false;
    std::memset(m_storage, 0, sizeof(m_storage));
    std::memcpy(m_storage, address, static_cast<size_t>(size));
    m_size = size;
    return true;
}

// The family field decides the copy length, so an IPv4 address is read for 16 bytes only.
bool CInetAddr::set_addr(const sockaddr* address) {
    if (address->sa_family == AF_INET)
        return set_addr(address, kIPv4Size);
    if (address->sa_family == AF_INET6)
        return set_addr(address, kIPv6Size);
    return false;
}

// Any family other than AF_INET is written as IPv6, reading 16 address bytes.
void CInetAddr::setAddress(int family, const unsigned char* bytes, uint16_t port) {
    std::memset(m_storage, 0, sizeof(m_storage));
    if (family == AF_INET) {
        sockaddr_in* in = v4(m_storage);
        in->sin_family = AF_INET;
        in->sin_port = htons(port);
        std::memcpy(&in->sin_addr, bytes, 4);
        m_size = kIPv4Size;
        return;
    }
    sockaddr_in6* in6 = v6(m_storage);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    std::memcpy(&in6->sin6_addr, bytes, 16);
    m_size = kIPv6Size;
}

void CInetAddr::zero() {
    std::memset(m_storage, 0, sizeof(m_storage));
}

// The family is judged by size, not by the family field, so after zero() the all-zero bytes are
// still found.
const unsigned char* CInetAddr::addressBytes() const {
    if (m_size == kIPv4Size)
        return reinterpret_cast<const unsigned char*>(&v4(m_storage)->sin_addr);
    if (m_size == kIPv6Size)
        return reinterpret_cast<const unsigned char*>(&v6(m_storage)->sin6_addr);
    return nullptr;
}

// The port lies at the same place in both socket address layouts.
static_assert(offsetof(sockaddr_in, sin_port) == offsetof(sockaddr_in6, sin6_port), "port offset");

// Both families are read through the IPv4 view, which the offset check above permits; network
// bytes 0x1F 0x90 come back as 8080.
uint16_t CInetAddr::get_port_number() const {
    return ntohs(v4(m_storage)->sin_port);
}

// With encode false the value is stored as given, for a port already in network order.
void CInetAddr::set_port_number(uint16_t port, bool encode) {
    v4(m_storage)->sin_port = encode ? htons(port) : port;
}

uint32_t CInetAddr::flowinfo() const {
    return m_size == kIPv6Size ? ntohl(v6(m_storage)->sin6_flowinfo) : 0;
}

// For an IPv4 address the call is ignored, so nothing is written past the 16 bytes that count.
void CInetAddr::set_flowinfo(uint32_t value) {
    if (m_size == kIPv6Size)
        v6(m_storage)->sin6_flowinfo = htonl(value);
}

// The kernel reads the flow information in network order but the scope identifier (an interface index)
// in host order.
uint32_t CInetAddr::scope_id() const {
    return m_size == kIPv6Size ? v6(m_storage)->sin6_scope_id : 0;
}

void CInetAddr::set_scope_id(uint32_t value) {
    if (m_size == kIPv6Size)
        v6(m_storage)->sin6_scope_id = value;
}

} // namespace tav
