// CSockDgram.h - the UDP socket: speaks endpoints, maps every address to its own family, retries once.
#pragma once

#include "standard/CEndpoint.h"
#include "standard/CSocketFd.h"

#include <chrono>
#include <cstddef>
#include <vector>

/// A datagram socket opened for the family of its local endpoint. Destinations and senders are mapped to
/// that family, so an IPv6 socket reaches IPv4 peers through ::ffff:a.b.c.d. Copies share the socket;
/// the owner closes it (the destructor does not).
class CSockDgram : public tav::CSocketFd {
public:
    /// How long sendRetry waits for the socket to become writable before its second attempt.
    static constexpr std::chrono::seconds kRetryWait{180};

    CSockDgram() = default;

    /// Whether an IPv6 socket refuses IPv4 peers; takes effect at the next open of an IPv6 socket.
    void setV6Only(bool v6Only) { m_v6Only = v6Only; }

    /// The family the socket was opened for (kAfInet or kAfInet6), 0 before open.
    int family() const { return m_family; }

    /// Opens and binds a datagram socket for the local endpoint: 0, or -1 with the system error set.
    int open(const tav::CEndpoint& local, int protocol = tav::CSocketFd::kIpprotoUdp,
             bool reuse_address = false);

    /// Opens on the unspecified IPv6 address at the port, else on the unspecified IPv4 address; returns
    /// the endpoint it asked for (port 0 stays 0). Throws "Failed to open a datagram socket." when neither
    /// family can be opened.
    tav::CEndpoint open(int port);

    /// The bound local address: 0, or -1.
    int get_local_addr(tav::CEndpoint& local) const;

    /// One datagram to the destination mapped to the socket's family: bytes sent, or -1. A destination
    /// that cannot be mapped (IPv6 to an IPv4 socket) throws.
    long send(const void* data, size_t length, const tav::CEndpoint& to, int flags = 0);
    /// The same, waiting at most the timeout for the socket to become writable; a time-out gives -1 with
    /// the system error ETIMEDOUT.
    long send(const void* data, size_t length, const tav::CEndpoint& to, int flags,
              std::chrono::milliseconds timeout);
    /// Sends; after a would-block or timed-out failure waits for writability (at most kRetryWait) and
    /// sends once more.
    long sendRetry(const void* data, size_t length, const tav::CEndpoint& to, int flags = 0);

    /// One datagram and its sender (mapped to the socket's family): bytes received, or -1.
    long recv(void* data, size_t length, tav::CEndpoint& from, int flags = 0);
    /// The same, waiting at most the timeout for a datagram; a time-out gives -1 with ETIMEDOUT.
    long recv(void* data, size_t length, tav::CEndpoint& from, int flags, std::chrono::milliseconds timeout);
    /// One datagram scattered over the slices.
    long recv(const tav::CIoSlice* slices, size_t count, tav::CEndpoint& from, int flags = 0);
    /// One datagram into a buffer sized by the bytes waiting.
    long recv(std::vector<unsigned char>& data, tav::CEndpoint& from, int flags = 0);

    /// Maps the endpoint's address to the socket's family; the port stays.
    void _mapAddress(tav::CEndpoint& endpoint) const;

private:
    long _received(long result, const tav::CInetAddr& sender, tav::CEndpoint& from) const;

    int m_family = 0;
    bool m_v6Only = false;
};
