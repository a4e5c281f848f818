// CEndpointIOTest.cpp - endpoint options: address and port bytes, prefixes read back, names resolved.
#include "dhcp_base/CEndpointIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "standard/FakeNameService.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

using test::decodeHex;
using test::encodeHex;
using test::FakeContext;
using test::makeOption;

// Builds the endpoint option tag 5 named E. prefix sets len_prefix_width, the length field written
// before each endpoint.
CGeneralPtr<COption> makeEndpoint(CDHCPContext* context, uint32_t prefix) {
    return makeOption<CEndpointOption>(context, "tagpath=5\ntype=ip_endpoint\nname=E\nlen_prefix_width=" +
                                                    std::to_string(prefix));
}

struct EndpointCase {
    std::string name;
    int family;
    uint32_t prefix;
    std::string text;
    std::string bytes;
};

class CEndpointIOTable : public testing::TestWithParam<EndpointCase> {};

// Text becomes bytes. A fresh option must then take every byte and give the same text.
TEST_P(CEndpointIOTable, TextBytesText) {
    const EndpointCase& c = GetParam();
    FakeContext context(c.family);
    CGeneralPtr<COption> option = makeEndpoint(&context, c.prefix);
    option->string(c.text);

    EXPECT_EQ(encodeHex(*option), c.bytes);

    CGeneralPtr<COption> decoded = makeEndpoint(&context, c.prefix);
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    EXPECT_EQ(decoded->string(), c.text);
}

// An IPv4 endpoint is 4 address bytes and 2 port bytes, so lengths are 06 and 0C. A one-byte
// prefix adds 06 before each, giving 0E (14). An IPv6 endpoint is 16 + 2 = 18 (00 12), so 20
// (0x14) in all.
const EndpointCase kEndpointCases[] = {
    {"Plain", 4, 0, "10.0.0.1:80", "05 06 0A 00 00 01 00 50"},
    {"Two", 4, 0, "10.0.0.1:80, 10.0.0.2:65535", "05 0C 0A 00 00 01 00 50 0A 00 00 02 FF FF"},
    // The prefixes written used to be ignored on reading, so the option could not import itself.
    {"PrefixesReadBack", 4, 1, "10.0.0.1:80, 10.0.0.2:81", "05 0E 06 0A 00 00 01 00 50 06 0A 00 00 02 00 51"},
    {"IPv6Protocol", 6, 2, "[2001:db8::1]:53",
     "05 14 00 12 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01 00 35"},
};

INSTANTIATE_TEST_SUITE_P(Values, CEndpointIOTable, testing::ValuesIn(kEndpointCases), test::CaseName());

struct ShortCase {
    std::string name;
    uint32_t prefix;
    std::string bytes;
    std::string counts; ///< what the reason says was expected and found
};

class CEndpointIOShort : public testing::TestWithParam<ShortCase> {};

// A value that is not a whole number of elements fails with the counts in the reason.
TEST_P(CEndpointIOShort, PartialElementFails) {
    const ShortCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeEndpoint(&context, c.prefix);

    EXPECT_THROW_TEXT(decodeHex(*option, c.bytes), "Cannot decode option 5.",
                      "Buffer is too short to represent this option. " + c.counts);
}

// Seven bytes are one endpoint of 6 plus a part, so 12 are expected. Zero bytes expect one
// endpoint of 6. With a prefix each element is 7, so ten bytes expect 14.
const ShortCase kShortCases[] = {
    {"SevenBytes", 0, "05 07 0A 00 00 01 00 50 00", "12 bytes expected, 7 found."},
    {"Empty", 0, "05 00", "6 bytes expected, 0 found."},
    {"PrefixedElementCutOff", 1, "05 0A 06 0A 00 00 01 00 50 06 0A 00", "14 bytes expected, 10 found."},
};

INSTANTIATE_TEST_SUITE_P(Bytes, CEndpointIOShort, testing::ValuesIn(kShortCases), test::CaseName());

// JSON gives each endpoint as its own quoted string, joined by ", ".
TEST(CEndpointIO, JsonQuotesEachEndpoint) {
    FakeContext context;
    CGeneralPtr<COption> option = makeEndpoint(&context, 0);
    option->json("\"10.0.0.1:80\", \"10.0.0.2:81\"");

    EXPECT_EQ(option->json(), "\"10.0.0.1:80\", \"10.0.0.2:81\"");
}

class CEndpointIONames : public testing::Test {
protected:
    // dual.example resolves to an IPv6 and an IPv4 address, six.example only to IPv6. installed is
    // built from names, which is declared before it and so initialised first.
    CEndpointIONames() {
        names.hosts["dual.example"] = {"dual.example", {CIPAddress("2001:db8::5"), CIPAddress("192.0.2.5")}};
        names.hosts["six.example"] = {"six.example", {CIPAddress("2001:db8::6")}};
    }
    test::FakeNameService names;
    test::InstalledNameService installed{names};
    FakeContext context;
};

// The IPv4 address is taken from the two, and the text shows it in place of the name. Port 67 is
// written as 00 43.
TEST_F(CEndpointIONames, HostNameTakesAnAddressOfTheProtocolsFamily) {
    CGeneralPtr<COption> option = makeEndpoint(&context, 0);
    option->string("dual.example:67");

    EXPECT_EQ(option->string(), "192.0.2.5:67");
    EXPECT_EQ(encodeHex(*option), "05 06 C0 00 02 05 00 43");
}

// Neither an IPv6-only name nor an IPv6 literal is accepted here, and a refused value adds no
// endpoint.
TEST_F(CEndpointIONames, OtherFamilyIsRefused) {
    CGeneralPtr<COption> option = makeEndpoint(&context, 0);

    EXPECT_THROW_TEXT(option->string("six.example:67"),
                      "Cannot serialize endpoint option E with value 'six.example:67'.",
                      "Endpoint is not valid.");
    EXPECT_THROW_TEXT(option->string("[2001:db8::1]:67"),
                      "Cannot serialize endpoint option E with value '[2001:db8::1]:67'.",
                      "Endpoint is not valid.");
    EXPECT_EQ(option->size(), 0u);
}

// The error names only the failing element. The endpoint read before it stays.
TEST_F(CEndpointIONames, NameThatDoesNotResolveIsRefused) {
    CGeneralPtr<COption> option = makeEndpoint(&context, 0);

    EXPECT_THROW_TEXT(option->string("10.0.0.1:1, nowhere.example:80"),
                      "Cannot serialize endpoint option E with value 'nowhere.example:80'.",
                      "Endpoint is not valid.");
    EXPECT_EQ(option->string(), "10.0.0.1:1");
}

// Pushing an IPv6 endpoint straight into storage skips the text checks, so output must refuse it.
// buffer[2], where the first value byte would follow tag and length, is still zero.
TEST(CEndpointIO, EndpointOfTheOtherFamilyIsNotWritten) {
    FakeContext context;
    CGeneralPtr<COption> option = makeEndpoint(&context, 0);
    option->storage<std::vector<CEndpoint>>().push_back(CEndpoint(CIPAddress("2001:db8::1"), 80));
    std::vector<uint8_t> buffer(100, 0);

    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 100, nullptr),
                      "Cannot output binary data for option 5.",
                      "Endpoint [2001:db8::1]:80 does not fit an IPv4 protocol.");
    EXPECT_EQ(buffer[2], 0);
}

} // namespace
} // namespace tav
