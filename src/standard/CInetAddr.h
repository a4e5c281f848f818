// CInetAddr.h - an internet socket address (IPv4 or IPv6, with port) kept as the system's socket address
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct sockaddr;

namespace tav {

/// The system's socket address of an endpoint, held as opaque bytes so that no user of an endpoint sees
/// a system header. Its size tells the family: 16 bytes for IPv4, 28 for IPv6.
class CInetAddr {
public:
    static constexpr int kIPv4Size = 16;
    static constexpr int kIPv6Size = 28;

    /// The unspecified address, port 0, of IPv6 where the system supports it and of IPv4 otherwise.
    CInetAddr();

    /// The socket address and its size in bytes.
    const sockaddr* get_addr() const;
    sockaddr* get_addr();
    int get_size() const { return m_size; }
    /// The family field of the socket address (kAfInet, kAfInet6, or 0 after zero()).
    int get_type() const;

    /// Copies a socket address of the given size (16 for IPv4, 28 for IPv6); false for any other size.
    bool set_addr(const void* address, int size);
    /// Copies a socket address whose size follows from its family field; false for other families.
    bool set_addr(const sockaddr* address);
    /// A new socket address of the family (kAfInet with 4 bytes, kAfInet6 with 16) and port (host order);
    /// IPv6 flow information and scope identifier are 0.
    void setAddress(int family, const unsigned char* bytes, uint16_t port);
    /// Every byte of the socket address zero, the family field included; the size stays.
    void zero();

    /// The address bytes inside the socket address (4 for size 16, 16 for size 28); null for other sizes.
    const unsigned char* addressBytes() const;

    /// The port in host order.
    uint16_t get_port_number() const;
    /// Sets the port from a value in host order, or in network order when encode is false.
    void set_port_number(uint16_t port, bool encode = true);

    /// IPv6 flow information and scope identifier in host order; 0 for IPv4, whose setters do nothing.
    uint32_t flowinfo() const;
    void set_flowinfo(uint32_t value);
    uint32_t scope_id() const;
    void set_scope_id(uint32_t value);

    /// The largest socket address the storage holds.
    static constexpr int kCapacity = 128;

private:
    alignas(8) unsigned char m_storage[kCapacity];
    int m_size;
};

} // namespace tav
