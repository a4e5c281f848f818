// CSockDgramTest.cpp - datagrams over the loopback addresses, family mapping, time limits and retries.
#include "standard/CSockDgram.h"
#include "standard/CErrorType.h"
#include "standard/Platform.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

using tav::CEndpoint;
using namespace std::chrono_literals;

namespace {

/// A socket bound to a loopback address on a port the system picks, closed at the end of the test.
class BoundSocket {
public:
    // Sets v6-only before open so it affects the bind, keeps open's result, and only on success
    // reads the bound address, which carries the port the system picked for port 0.
    explicit BoundSocket(const char* local, bool v6Only = false) {
        socket.setV6Only(v6Only);
        result = socket.open(CEndpoint(local));
        if (result == 0)
            socket.get_local_addr(bound);
    }
    // Closes the socket even when a failed ASSERT ends the test early.
    ~BoundSocket() { socket.close(); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    CSockDgram socket;
    CEndpoint bound;
    // Holds open's return; 0 means the socket is bound.
    int result = -1;
};

// Waits up to two seconds and reads at most 64 bytes; a negative count becomes the text
// "<nothing>", so a failed receive shows up in the comparison.
std::string receiveText(CSockDgram& socket, CEndpoint& from) {
    char buffer[64];
    const long n = socket.recv(buffer, sizeof(buffer), from, 0, 2000ms);
    return n < 0 ? "<nothing>" : std::string(buffer, static_cast<size_t>(n));
}

} // namespace

TEST(CSockDgram, SendsAndReceivesOverIPv4Loopback) {
    BoundSocket a("127.0.0.1:0");
    BoundSocket b("127.0.0.1:0");
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(a.socket.family(), tav::sys::kAfInet);
    EXPECT_NE(a.bound.port(), 0);

    EXPECT_EQ(a.socket.send("hello", 5, b.bound), 5);
    CEndpoint from;
    EXPECT_EQ(receiveText(b.socket, from), "hello");
    EXPECT_EQ(from, a.bound);

    EXPECT_EQ(a.socket.sendRetry("again", 5, b.bound), 5);
    EXPECT_EQ(receiveText(b.socket, from), "again");
    EXPECT_EQ(a.socket.send("timed", 5, b.bound, 0, 1000ms), 5);
    EXPECT_EQ(receiveText(b.socket, from), "timed");
}

TEST(CSockDgram, ReceivesIntoSlicesAndSizedBuffers) {
    BoundSocket a("127.0.0.1:0");
    BoundSocket b("127.0.0.1:0");
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    ASSERT_EQ(a.socket.send("abcdef", 6, b.bound), 6);
    // Waiting first makes sure the datagram is there before the receive that has no time limit.
    ASSERT_EQ(b.socket.waitReadable(2000ms), 1);
    char head[2];
    char tail[8];
    const tav::CIoSlice slices[] = {{head, sizeof(head)}, {tail, sizeof(tail)}};
    CEndpoint from;
    // The six bytes fill the 2-byte head first, and the other 4 land in tail.
    EXPECT_EQ(b.socket.recv(slices, 2, from), 6);
    EXPECT_EQ(std::string(head, 2) + std::string(tail, 4), "abcdef");
    EXPECT_EQ(from, a.bound);

    ASSERT_EQ(a.socket.send("0123456789", 10, b.bound), 10);
    ASSERT_EQ(b.socket.waitReadable(2000ms), 1);
    std::vector<unsigned char> data;
    // The vector form returns the datagram's size and holds all 10 bytes.
    EXPECT_EQ(b.socket.recv(data, from), 10);
    EXPECT_EQ(std::string(data.begin(), data.end()), "0123456789");
}

// With no sender, a 50 ms receive returns -1 with ETIMEDOUT well before 2 s, and from keeps its
// earlier value.
TEST(CSockDgram, ReceiveTimesOut) {
    BoundSocket a("127.0.0.1:0");
    ASSERT_EQ(a.result, 0);
    char buffer[4];
    CEndpoint from("10.9.9.9:9");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(a.socket.recv(buffer, sizeof(buffer), from, 0, 50ms), -1);
    EXPECT_EQ(tav::sys::lastError(), ETIMEDOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(from.string(), "10.9.9.9:9");
}

TEST(CSockDgram, DualStackSocketMapsIPv4Peers) {
    if (!tav::sys::ipv6Available())
        GTEST_SKIP() << "no IPv6 on this system";
    CSockDgram dual;
    // open with a bare port binds the IPv6 any address and returns the endpoint as asked, port 0;
    // get_local_addr gives the port actually bound.
    const CEndpoint local = dual.open(0);
    EXPECT_EQ(local.string(), "[::]:0");
    EXPECT_EQ(dual.family(), tav::sys::kAfInet6);
    CEndpoint bound;
    ASSERT_EQ(dual.get_local_addr(bound), 0);
    BoundSocket v4("127.0.0.1:0");
    ASSERT_EQ(v4.result, 0);

    // An IPv4 destination leaves the IPv6 socket as ::ffff:127.0.0.1; the IPv4 peer sees 127.0.0.1.
    EXPECT_EQ(dual.send("to-v4", 5, v4.bound), 5);
    CEndpoint from;
    EXPECT_EQ(receiveText(v4.socket, from), "to-v4");
    EXPECT_EQ(from.ip_address().string(), "127.0.0.1");
    EXPECT_EQ(from.port(), bound.port());

    CEndpoint target(tav::CIPAddress("127.0.0.1"), bound.port());
    EXPECT_EQ(v4.socket.send("to-dual", 7, target), 7);
    EXPECT_EQ(receiveText(dual, from), "to-dual");
    EXPECT_EQ(from.ip_address().string(), "::ffff:127.0.0.1");
    EXPECT_EQ(from.port(), v4.bound.port());

    // The port is taken on both families: nothing can be opened there.
    CSockDgram second;
    // Opening by port reports the busy port as an exception, whereas opening an endpoint in
    // OpenFailureClosesSocket returns -1.
    EXPECT_THROW_TEXT(second.open(bound.port()), "Failed to open a datagram socket.",
                      tav::sys::errorText(EADDRINUSE));
    dual.close();
    EXPECT_EQ(dual.get_handle(), tav::CSocketFd::kInvalidHandle);
}

TEST(CSockDgram, V6OnlySocketLeavesIPv4PortFree) {
    if (!tav::sys::ipv6Available())
        GTEST_SKIP() << "no IPv6 on this system";
    BoundSocket v6("[::1]:0", true);
    ASSERT_EQ(v6.result, 0);
    BoundSocket v4(("127.0.0.1:" + std::to_string(v6.bound.port())).c_str());
    EXPECT_EQ(v4.result, 0);
    BoundSocket peer("[::1]:0", true);
    ASSERT_EQ(peer.result, 0);
    EXPECT_EQ(peer.socket.send("six", 3, v6.bound), 3);
    CEndpoint from;
    EXPECT_EQ(receiveText(v6.socket, from), "six");
    EXPECT_EQ(from, peer.bound);
}

// IPv6 targets that are not v6-mapped-v4, ::1 included, throw from both send and sendRetry on an
// IPv4 socket.
TEST(CSockDgram, IPv4SocketRefusesIPv6Destination) {
    BoundSocket a("127.0.0.1:0");
    ASSERT_EQ(a.result, 0);
    EXPECT_THROW_TEXT(a.socket.send("x", 1, CEndpoint("[2001:db8::1]:514")),
                      "Cannot map address 2001:db8::1 to ipv4.", "Address is not a v6-mapped-v4 address.");
    EXPECT_THROW_TEXT(a.socket.sendRetry("x", 1, CEndpoint("[::1]:514")), "Cannot map address ::1 to ipv4.",
                      "Address is not a v6-mapped-v4 address.");
}

// Binding an address already held returns -1 with EADDRINUSE and leaves the failed socket closed.
TEST(CSockDgram, OpenFailureClosesSocket) {
    BoundSocket a("127.0.0.1:0");
    ASSERT_EQ(a.result, 0);
    CSockDgram taken;
    EXPECT_EQ(taken.open(a.bound), -1);
    EXPECT_EQ(tav::sys::lastError(), EADDRINUSE);
    EXPECT_EQ(taken.get_handle(), tav::CSocketFd::kInvalidHandle);
}

// EAGAIN, EWOULDBLOCK and ETIMEDOUT count as retryable; a reset, an unreachable network and 0 do
// not.
TEST(CErrorType, RetryableErrors) {
    EXPECT_TRUE(CErrorType::isRetryable(EAGAIN));
    EXPECT_TRUE(CErrorType::isRetryable(EWOULDBLOCK));
    EXPECT_TRUE(CErrorType::isRetryable(ETIMEDOUT));
    EXPECT_FALSE(CErrorType::isRetryable(ECONNRESET));
    EXPECT_FALSE(CErrorType::isRetryable(ENETUNREACH));
    EXPECT_FALSE(CErrorType::isRetryable(0));
}
