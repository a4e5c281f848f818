// CSockDgram.cpp - the UDP socket: speaks endpoints, maps every address to its own family, retries once.
#include "standard/CSockDgram.h"

#include "standard/CErrorType.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"

#include <cerrno>

using tav::CEndpoint;
using tav::CMessage;

// The family taken from the local endpoint is the one _mapAddress later converts every address to.
// Each failure after the socket opens closes it and restores the error code.
int CSockDgram::open(const CEndpoint& local, int protocol, bool reuse_address) {
    m_family = local.protocol_family();
    if (openSocket(kSockDgram, m_family, protocol, reuse_address) != 0)
        return -1;
    if (m_family == tav::sys::kAfInet6) {
        // Dual-stack or not is decided here for every IPv6 socket, never left to a system default.
        const int v6Only = m_v6Only ? 1 : 0;
        if (set_option(kIpprotoIpv6, kIpv6V6Only, &v6Only, sizeof(v6Only)) != 0) {
            // The error is saved before close, so the caller sees the cause of the failure rather
            // than anything close sets.
            const int error = tav::sys::lastError();
            close();
            tav::sys::setLastError(error);
            return -1;
        }
    }
    if (bindTo(local.inetAddr()) != 0) {
        const int error = tav::sys::lastError();
        close();
        tav::sys::setLastError(error);
        return -1;
    }
    return 0;
}

// Tries an IPv6 wildcard socket first, then IPv4, and returns the endpoint that opened. If both
// fail, the exception carries the error of the IPv4 attempt.
CEndpoint CSockDgram::open(int port) {
    for (int type : {6, 4}) {
        CEndpoint local;
        local.clear(type);
        local.set_inaddr_any();
        local.set_port(port);
        if (open(local, kIpprotoUdp, false) == 0)
            return local;
    }
    tav::raise(TAV_SITE("CSockDgram::open"), CMessage("Failed to open a datagram socket."), CMessage(),
               tav::sys::lastError());
}

int CSockDgram::get_local_addr(CEndpoint& local) const {
    return localAddr(local.inetAddr());
}

long CSockDgram::send(const void* data, size_t length, const CEndpoint& to, int flags) {
    // The destination is mapped on a copy, so the caller's endpoint stays as given.
    CEndpoint mapped(to);
    _mapAddress(mapped);
    return sendTo(data, length, mapped.inetAddr(), flags);
}

long CSockDgram::send(const void* data, size_t length, const CEndpoint& to, int flags,
                      std::chrono::milliseconds timeout) {
    CEndpoint mapped(to);
    _mapAddress(mapped);
    // A wait result of 0 means the timeout ran out and is reported as ETIMEDOUT. A negative result
    // keeps the error the wait set.
    const int ready = waitWritable(timeout);
    if (ready <= 0) {
        if (ready == 0)
            tav::sys::setLastError(ETIMEDOUT);
        return -1;
    }
    return sendTo(data, length, mapped.inetAddr(), flags);
}

// Retries at most once, and only for a retryable error. A wait that times out (0) still makes the
// second attempt; only a failing wait stops it.
long CSockDgram::sendRetry(const void* data, size_t length, const CEndpoint& to, int flags) {
    CEndpoint mapped(to);
    _mapAddress(mapped);
    const long sent = sendTo(data, length, mapped.inetAddr(), flags);
    if (sent >= 0 || !CErrorType::isRetryable(tav::sys::lastError()))
        return sent;
    if (waitWritable(kRetryWait) < 0)
        return -1;
    return sendTo(data, length, mapped.inetAddr(), flags);
}

// from is written only when something was received. The sender is converted to the socket's
// family, as destinations are.
long CSockDgram::_received(long result, const tav::CInetAddr& sender, CEndpoint& from) const {
    if (result < 0)
        return result;
    from = CEndpoint(sender);
    _mapAddress(from);
    return result;
}

long CSockDgram::recv(void* data, size_t length, CEndpoint& from, int flags) {
    tav::CInetAddr sender;
    return _received(recvFrom(data, length, sender, flags), sender, from);
}

long CSockDgram::recv(void* data, size_t length, CEndpoint& from, int flags,
                      std::chrono::milliseconds timeout) {
    // As in the timed send, 0 from the wait becomes ETIMEDOUT.
    const int ready = waitReadable(timeout);
    if (ready <= 0) {
        if (ready == 0)
            tav::sys::setLastError(ETIMEDOUT);
        return -1;
    }
    return recv(data, length, from, flags);
}

long CSockDgram::recv(const tav::CIoSlice* slices, size_t count, CEndpoint& from, int flags) {
    tav::CInetAddr sender;
    return _received(recvFrom(slices, count, sender, flags), sender, from);
}

// Sizes the buffer to the bytes waiting, then shrinks it to what arrived. A failed receive leaves
// it at the waiting size.
long CSockDgram::recv(std::vector<unsigned char>& data, CEndpoint& from, int flags) {
    const long waiting = bytesWaiting();
    if (waiting < 0)
        return -1;
    data.resize(static_cast<size_t>(waiting));
    const long received = recv(data.data(), data.size(), from, flags);
    if (received >= 0)
        data.resize(static_cast<size_t>(received));
    return received;
}

void CSockDgram::_mapAddress(CEndpoint& endpoint) const {
    // Sockets of other families use addresses unchanged.
    if (m_family != tav::sys::kAfInet && m_family != tav::sys::kAfInet6)
        return;
    tav::CIPAddress address = endpoint.ip_address();
    const int type = m_family == tav::sys::kAfInet ? 4 : 6;
    if (address.type() == type)
        return; // rewriting would drop the scope identifier a link-local destination needs
    // Converts an address of the other family to the socket's own, e.g. an IPv4 destination sent
    // from an IPv6 socket.
    address.mapTo(type);
    endpoint.ip_address(address);
}
