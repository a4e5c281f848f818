// CSocketFd.h - a socket file descriptor with the few system calls a datagram socket needs.
#pragma once

#include "standard/CInetAddr.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tav {

/// One piece of a scattered receive: where to put the bytes and how many fit.
struct CIoSlice {
    void* data;
    size_t length;
};

/// The handle of a socket and the calls made on it, so that no other file includes a socket header.
/// Copies share the handle; closing is explicit (the destructor does not close).
class CSocketFd {
public:
    static constexpr int kInvalidHandle = -1;

    /// Socket types, protocol numbers, levels and options as the system numbers them (checked against the
    /// system's headers).
    static constexpr int kSockDgram = 2;
    static constexpr int kIpprotoUdp = 17;
    static constexpr int kIpprotoIpv6 = 41;
    static constexpr int kIpv6V6Only = 26;

    CSocketFd() = default;
    CSocketFd(const CSocketFd&) = default;
    CSocketFd& operator=(const CSocketFd&) = default;
    virtual ~CSocketFd() = default;

    /// Makes a socket; with reuseAddress, SO_REUSEADDR is set too (the socket is closed again when that
    /// fails). 0, or -1 with the system error set.
    int openSocket(int type, int family, int protocol, bool reuseAddress);
    /// Closes the socket when one is open; the handle becomes invalid. 0, or -1 with the system error set.
    int close();

    int get_handle() const { return m_handle; }
    void set_handle(int handle) { m_handle = handle; }

    /// setsockopt: 0, or -1 with the system error set.
    int set_option(int level, int option, const void* value, int length);
    /// Binds to a local address: 0, or -1 with the system error set (the socket stays open).
    int bindTo(const CInetAddr& local);
    /// The address the socket is bound to: 0, or -1.
    int localAddr(CInetAddr& local) const;

    /// One datagram to an address: bytes sent, or -1 with the system error set.
    long sendTo(const void* data, size_t length, const CInetAddr& to, int flags);
    /// One datagram and its sender: bytes received, or -1 with the system error set.
    long recvFrom(void* data, size_t length, CInetAddr& from, int flags);
    /// One datagram scattered over the slices: bytes received, or -1.
    long recvFrom(const CIoSlice* slices, size_t count, CInetAddr& from, int flags);
    /// Bytes of the next datagram waiting (FIONREAD), or -1.
    long bytesWaiting() const;

    /// Waits until the socket can be written (or read): 1 ready, 0 the time passed, -1 failure.
    int waitWritable(std::chrono::milliseconds timeout) const;
    int waitReadable(std::chrono::milliseconds timeout) const;

private:
    int m_handle = kInvalidHandle;
};

} // namespace tav
