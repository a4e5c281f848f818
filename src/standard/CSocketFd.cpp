// CSocketFd.cpp - a socket file descriptor with the few system calls a datagram socket needs.
#include "standard/CSocketFd.h"

#include <cerrno>
#include <climits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <vector>

namespace tav {

// The header's constants are checked against the system's own values, so a mismatch stops the
// build instead of passing a wrong number to socket or setsockopt.
static_assert(CSocketFd::kSockDgram == SOCK_DGRAM && CSocketFd::kIpprotoUdp == IPPROTO_UDP &&
                  CSocketFd::kIpprotoIpv6 == IPPROTO_IPV6 && CSocketFd::kIpv6V6Only == IPV6_V6ONLY,
              "socket constants must be the system's");

namespace {

// The timeout is clamped into poll's int millisecond range. A negative timeout becomes 0, which
// returns at once rather than waiting forever as -1 would, and anything above INT_MAX becomes
// INT_MAX.
int waitFor(int handle, short events, std::chrono::milliseconds timeout) {
    pollfd entry{handle, events, 0};
    const auto ms =
        timeout.count() > INT_MAX ? INT_MAX : static_cast<int>(timeout.count() < 0 ? 0 : timeout.count());
    while (true) {
        // An interrupted poll is started again with the whole timeout, so waits cut by signals add
        // up.
        const int rc = ::poll(&entry, 1, ms);
        if (rc < 0 && errno == EINTR)
            continue;
        // Any positive count is reported as ready, and that includes error or hang-up events on
        // the descriptor.
        return rc < 0 ? -1 : (rc == 0 ? 0 : 1);
    }
}

} // namespace

int CSocketFd::openSocket(int type, int family, int protocol, bool reuseAddress) {
    // SOCK_CLOEXEC keeps the descriptor from passing into programs started through exec.
    const int handle = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (handle < 0)
        return -1;
    // The handle is stored before the option is set so that the failure path below can close it.
    m_handle = handle;
    if (!reuseAddress)
        return 0;
    const int on = 1;
    if (set_option(SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0)
        return 0;
    // close may change errno, so the setsockopt error is saved and restored for the caller.
    const int error = errno;
    close();
    errno = error;
    return -1;
}

int CSocketFd::close() {
    if (m_handle == kInvalidHandle)
        return 0;
    const int rc = ::close(m_handle);
    // The handle is invalidated even when close fails, so a second close returns 0 and does not
    // touch a descriptor number that may have been reused.
    m_handle = kInvalidHandle;
    return rc == 0 ? 0 : -1;
}

int CSocketFd::set_option(int level, int option, const void* value, int length) {
    return ::setsockopt(m_handle, level, option, value, static_cast<socklen_t>(length)) == 0 ? 0 : -1;
}

int CSocketFd::bindTo(const CInetAddr& local) {
    return ::bind(m_handle, local.get_addr(), static_cast<socklen_t>(local.get_size())) == 0 ? 0 : -1;
}

int CSocketFd::localAddr(CInetAddr& local) const {
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    // sockaddr_storage fits any family, and getsockname shrinks length to the actual address size.
    if (::getsockname(m_handle, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return -1;
    return local.set_addr(&storage, static_cast<int>(length)) ? 0 : -1;
}

long CSocketFd::sendTo(const void* data, size_t length, const CInetAddr& to, int flags) {
    // MSG_NOSIGNAL turns a send that would raise SIGPIPE into a plain -1 with EPIPE.
    return ::sendto(m_handle, data, length, flags | MSG_NOSIGNAL, to.get_addr(),
                    static_cast<socklen_t>(to.get_size()));
}

long CSocketFd::recvFrom(void* data, size_t length, CInetAddr& from, int flags) {
    sockaddr_storage storage{};
    socklen_t size = sizeof(storage);
    const long received =
        ::recvfrom(m_handle, data, length, flags, reinterpret_cast<sockaddr*>(&storage), &size);
    // The sender is written only on success, so after -1 the caller's from is unchanged.
    if (received >= 0)
        from.set_addr(&storage, static_cast<int>(size));
    return received;
}

long CSocketFd::recvFrom(const CIoSlice* slices, size_t count, CInetAddr& from, int flags) {
    // Each CIoSlice becomes an iovec, which keeps sys/uio.h out of the header. A count of 0 gives
    // an empty vector.
    std::vector<iovec> vectors(count);
    for (size_t i = 0; i < count; ++i)
        vectors[i] = iovec{slices[i].data, slices[i].length};
    sockaddr_storage storage{};
    msghdr message{};
    message.msg_name = &storage;
    message.msg_namelen = sizeof(storage);
    message.msg_iov = vectors.data();
    message.msg_iovlen = count;
    const long received = ::recvmsg(m_handle, &message, flags);
    // recvmsg sets msg_namelen to the size of the sender's address.
    if (received >= 0)
        from.set_addr(&storage, static_cast<int>(message.msg_namelen));
    return received;
}

long CSocketFd::bytesWaiting() const {
    int waiting = 0;
    // FIONREAD fills an int, which is widened to long; a failing ioctl gives -1.
    if (::ioctl(m_handle, FIONREAD, &waiting) != 0)
        return -1;
    return waiting;
}

int CSocketFd::waitWritable(std::chrono::milliseconds timeout) const {
    return waitFor(m_handle, POLLOUT, timeout);
}

int CSocketFd::waitReadable(std::chrono::milliseconds timeout) const {
    return waitFor(m_handle, POLLIN, timeout);
}

} // namespace tav
