// CEndpointTest.cpp - endpoint texts (addresses, brackets, host names, ports), access and order.
#include "standard/CEndpoint.h"
#include "standard/Platform.h"

#include "FakeNameService.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

using tav::CEndpoint;
using tav::CIPAddress;

namespace {

// port is the expected number, and printed is the form string() must give back.
struct TextCase {
    const char* name;
    const char* text;
    const char* address;
    int port;
    const char* printed;
};

// A missing or empty port reads as 0 and leading zeros are dropped. IPv6 prints in brackets even
// when given bare, while IPv4 loses its brackets. Host names take their address from the fake
// table, so "printer" gets the first of its two addresses, 192.0.2.10.
const TextCase kTextCases[] = {
    {"V4WithPort", "10.0.0.1:162", "10.0.0.1", 162, "10.0.0.1:162"},
    {"V4WithoutPort", "10.0.0.1", "10.0.0.1", 0, "10.0.0.1:0"},
    {"V4EmptyPort", "10.0.0.1:", "10.0.0.1", 0, "10.0.0.1:0"},
    {"V4HighestPort", "10.0.0.1:65535", "10.0.0.1", 65535, "10.0.0.1:65535"},
    {"V4PortLeadingZeros", "10.0.0.1:000080", "10.0.0.1", 80, "10.0.0.1:80"},
    {"V6PortLeadingZeros", "[::1]:0000000443", "::1", 443, "[::1]:443"},
    {"V4InBrackets", "[10.0.0.1]:99", "10.0.0.1", 99, "10.0.0.1:99"},
    {"V6Bracketed", "[fe80::1]:8080", "fe80::1", 8080, "[fe80::1]:8080"},
    {"V6BracketedNoPort", "[::1]", "::1", 0, "[::1]:0"},
    {"V6Bare", "::1", "::1", 0, "[::1]:0"},
    {"V6BareDocumentation", "2001:db8::1", "2001:db8::1", 0, "[2001:db8::1]:0"},
    {"V6Mapped", "[::ffff:1.2.3.4]:7", "::ffff:1.2.3.4", 7, "[::ffff:1.2.3.4]:7"},
    {"HostWithPort", "printer:514", "192.0.2.10", 514, "192.0.2.10:514"},
    {"HostWithoutPort", "printer", "192.0.2.10", 0, "192.0.2.10:0"},
    {"QualifiedHost", "printer.example.net:53", "2001:db8::10", 53, "[2001:db8::10]:53"},
};

struct FailCase {
    const char* name;
    const char* text;
    const char* message;
    const char* reason;
};

const FailCase kFailCases[] = {
    {"Empty", "", "Cannot create endpoint.", "Text '' is not a valid ip address or host name."},
    {"PortTooLarge", "10.0.0.1:70000", "Cannot create endpoint.",
     "Port '70000' is not a number from 0 to 65535."},
    {"PortNegative", "10.0.0.1:-1", "Cannot create endpoint.", "Port '-1' is not a number from 0 to 65535."},
    {"PortLetters", "10.0.0.1:abc", "Cannot create endpoint.", "Port 'abc' is not a number from 0 to 65535."},
    {"PortWithBlank", "10.0.0.1: 80", "Cannot create endpoint.",
     "Port ' 80' is not a number from 0 to 65535."},
    {"V4TrailingPort", "10.0.0.1:80:90", "Cannot create endpoint.",
     "Port '80:90' is not a number from 0 to 65535."},
    {"PortManyDigitsTooLarge", "10.0.0.1:0000065536", "Cannot create endpoint.",
     "Port '0000065536' is not a number from 0 to 65535."},
    {"V6PortTooLarge", "[::1]:65536", "Cannot create endpoint.",
     "Port '65536' is not a number from 0 to 65535."},
    {"HostPortLetters", "printer:x", "Cannot create endpoint.", "Port 'x' is not a number from 0 to 65535."},
    {"JunkAfterBracket", "[::1]x80", "Cannot create endpoint.",
     "Text '[::1]x80' is not a valid ip address or host name."},
    {"NoOpeningBracket", "fe80::1]:80", "Cannot create endpoint.",
     "Text 'fe80::1]:80' is not a valid ip address or host name."},
    {"UnknownHost", "nowhere:514", "Failed to resolve host name 'nowhere:514'.", "Name does not resolve."},
    {"EmptyAddressList", "empty", "Failed to resolve host name 'empty'.", "Name does not resolve."},
    {"BadAddress", "10.0.0.256:1", "Failed to resolve host name '10.0.0.256:1'.", "Name does not resolve."},
};

// Members are built in declaration order, so names exists before installed is built from it. The
// host table is filled afterwards in the constructor body, and "empty" maps to an empty address
// list.
class CEndpointFake : public ::testing::Test {
protected:
    CEndpointFake() {
        names.hosts["printer"] = {"printer.example.net",
                                  {CIPAddress("192.0.2.10"), CIPAddress("2001:db8::10")}};
        names.hosts["printer.example.net"] = {"printer.example.net", {CIPAddress("2001:db8::10")}};
        names.hosts["empty"] = {"", {}};
    }

    tav::test::FakeNameService names;
    tav::test::InstalledNameService installed{names};
};

// Joins the fake-name fixture with a parameter type so each table row runs against the same
// lookups.
class CEndpointText : public CEndpointFake, public ::testing::WithParamInterface<TextCase> {};
class CEndpointBadText : public CEndpointFake, public ::testing::WithParamInterface<FailCase> {};

} // namespace

TEST_P(CEndpointText, ReadsAndPrints) {
    const TextCase& c = GetParam();
    const CEndpoint endpoint(c.text);
    EXPECT_EQ(endpoint.ip_address().string(), c.address);
    EXPECT_EQ(endpoint.port(), c.port);
    EXPECT_EQ(endpoint.string(), c.printed);
    // Printing and parsing again must give an equal endpoint.
    EXPECT_EQ(CEndpoint(endpoint.string()), endpoint);
}

INSTANTIATE_TEST_SUITE_P(CEndpoint, CEndpointText, ::testing::ValuesIn(kTextCases), tav::test::CaseName());

TEST_P(CEndpointBadText, ThrowsAndKeepsValue) {
    const FailCase& c = GetParam();
    CEndpoint endpoint("10.1.1.1:7");
    // A failed set must leave the endpoint at its earlier value.
    EXPECT_THROW_TEXT(endpoint.set(c.text), c.message, c.reason);
    EXPECT_EQ(endpoint.string(), "10.1.1.1:7");
}

INSTANTIATE_TEST_SUITE_P(CEndpoint, CEndpointBadText, ::testing::ValuesIn(kFailCases), tav::test::CaseName());

// This plain test installs no fake, so localhost goes through the platform's own lookup and must
// give a loopback address.
TEST(CEndpoint, ResolvesLocalhostThroughTheSystem) {
    const CEndpoint endpoint("localhost:514");
    EXPECT_TRUE(endpoint.ip_address().isLoopback());
    EXPECT_EQ(endpoint.port(), 514);
}

TEST(CEndpoint, DefaultIsUnspecifiedAddressOfDefaultFamily) {
    const CEndpoint endpoint;
    // The default family follows whether the platform offers IPv6.
    EXPECT_EQ(endpoint.string(), tav::sys::ipv6Available() ? "[::]:0" : "0.0.0.0:0");
}

TEST(CEndpoint, AccessAndSocketAddressSizes) {
    CEndpoint endpoint(CIPAddress("10.0.0.1"), 53);
    // This IPv4 socket address takes 16 bytes; the IPv6 one below takes 28.
    EXPECT_EQ(endpoint.length(), 16);
    EXPECT_EQ(endpoint.protocol_family(), tav::sys::kAfInet);
    // 53 is 0x0035, and in network order on a little-endian host it reads 0x3500.
    EXPECT_EQ(endpoint.network_port(), 0x3500);
    endpoint.set_network_port(0x3500);
    EXPECT_EQ(endpoint.port(), 53);
    // Only the low 16 bits are kept: 70000 minus 65536 leaves 4464.
    endpoint.set_port(70000);
    EXPECT_EQ(endpoint.port(), 4464);
    endpoint.set_port(53);
    endpoint.set_scope_id(3);
    // An IPv4 address carries no scope id, so setting one has no effect.
    EXPECT_EQ(endpoint.scope_id(), 0u);

    // Switching to IPv6 keeps the port.
    endpoint.ip_address(CIPAddress("fe80::1"));
    EXPECT_EQ(endpoint.length(), 28);
    EXPECT_EQ(endpoint.protocol_family(), tav::sys::kAfInet6);
    EXPECT_EQ(endpoint.port(), 53);
    endpoint.set_scope_id(3);
    endpoint.set_flowinfo(0x12345);
    EXPECT_EQ(endpoint.scope_id(), 3u);
    EXPECT_EQ(endpoint.flowinfo(), 0x12345u);
    // Setting another address clears the scope id and flow info but keeps the port.
    endpoint.ip_address(CIPAddress("fe80::2"));
    EXPECT_EQ(endpoint.scope_id(), 0u);
    EXPECT_EQ(endpoint.flowinfo(), 0u);
    EXPECT_EQ(endpoint.port(), 53);

    // setLoopback and set_inaddr_any keep the IPv6 family and the port. clear(4) switches to IPv4
    // and drops the port.
    endpoint.setLoopback();
    EXPECT_EQ(endpoint.string(), "[::1]:53");
    endpoint.set_inaddr_any();
    EXPECT_EQ(endpoint.string(), "[::]:53");
    endpoint.clear(4);
    EXPECT_EQ(endpoint.string(), "0.0.0.0:0");

    // Rebuilding from the raw socket address must give an equal endpoint.
    const CEndpoint fromSocketAddress(endpoint.inetAddr().get_addr());
    EXPECT_EQ(fromSocketAddress, endpoint);
}

TEST(CEndpoint, FailuresOfAccess) {
    CEndpoint endpoint("10.0.0.1:1");
    // A default CIPAddress has no known type and is refused, as is family number 5 in clear.
    EXPECT_THROW_TEXT(endpoint.ip_address(CIPAddress()), "Cannot set endpoint address.",
                      "Unknown ip address type.");
    EXPECT_THROW_TEXT(endpoint.clear(5), "Cannot set endpoint address.", "Unknown ip address type.");
    // clear(255) is accepted and leaves an address of type 0 that still takes 16 bytes and prints
    // as IPv4 zero.
    endpoint.clear(255);
    EXPECT_EQ(endpoint.inetAddr().get_type(), 0);
    EXPECT_EQ(endpoint.length(), 16);
    EXPECT_EQ(endpoint.string(), "0.0.0.0:0");

    tav::CInetAddr odd;
    const unsigned char bytes[28] = {};
    // A 20-byte address is refused by set_addr returning false, not by an exception.
    EXPECT_FALSE(odd.set_addr(bytes, 20));
    const unsigned char localFamily[16] = {1, 0};
    // These bytes carry a family the endpoint does not handle, so construction throws.
    EXPECT_THROW_TEXT(CEndpoint{reinterpret_cast<const sockaddr*>(localFamily)}, "Cannot construct endpoint.",
                      "Unknown protocol family.");
}

TEST(CEndpoint, Ordering) {
    // An IPv4 endpoint sorts before an IPv6 one, even the highest IPv4 against [::]:0. Within a
    // family the address decides before the port, and the scope id separates equal addresses and
    // ports.
    EXPECT_TRUE(CEndpoint("255.255.255.255:65535") < CEndpoint("[::]:0"));
    EXPECT_TRUE(CEndpoint("10.0.0.1:80") < CEndpoint("10.0.0.2:1"));
    EXPECT_TRUE(CEndpoint("10.0.0.1:80") < CEndpoint("10.0.0.1:81"));
    EXPECT_FALSE(CEndpoint("10.0.0.1:80") < CEndpoint("10.0.0.1:80"));
    EXPECT_TRUE(CEndpoint("10.0.0.1:81") > CEndpoint("10.0.0.1:80"));
    EXPECT_TRUE(CEndpoint("[::1]:1") > CEndpoint("10.0.0.1:80"));
    CEndpoint scoped("[fe80::1]:5");
    scoped.set_scope_id(2);
    EXPECT_TRUE(CEndpoint("[fe80::1]:5") < scoped);
    EXPECT_TRUE(CEndpoint("[fe80::1]:5") != scoped);
    EXPECT_TRUE(scoped >= CEndpoint("[fe80::1]:5"));
}

TEST(CEndpoint, PrintsAsMessageArgument) {
    tav::CMessage message("Sending to %1.");
    // An endpoint streamed into a message fills %1 with its printed form.
    message << CEndpoint("[fe80::1]:8080");
    EXPECT_EQ(message.text(), "Sending to [fe80::1]:8080.");
}
