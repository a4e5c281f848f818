// CIPAddressIOTest.cpp - address options: protocol-sized elements, length prefixes read back, text forms.
#include "dhcp_base/CIPAddressIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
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

// Builds an address option A at tag 3 with the given len_prefix_width. With 0 there is no prefix,
// and the context's protocol family sets the size of each element.
CGeneralPtr<COption> makeAddress(CDHCPContext* context, uint32_t prefix) {
    return makeOption<CIPAddressOption>(context, "tagpath=3\ntype=ipaddress\nname=A\nlen_prefix_width=" +
                                                     std::to_string(prefix));
}

// family is passed to FakeContext as 4 or 6; decoded is the text the bytes read back as.
struct AddressCase {
    std::string name;
    int family;
    uint32_t prefix;
    std::string text;
    std::string bytes;
    std::string decoded;
};

class CIPAddressIOTable : public testing::TestWithParam<AddressCase> {};

// Text to bytes and back; decodeHex must consume the whole encoding.
TEST_P(CIPAddressIOTable, TextBytesText) {
    const AddressCase& c = GetParam();
    FakeContext context(c.family);
    CGeneralPtr<COption> option = makeAddress(&context, c.prefix);
    option->string(c.text);

    EXPECT_EQ(encodeHex(*option), c.bytes);

    CGeneralPtr<COption> decoded = makeAddress(&context, c.prefix);
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    EXPECT_EQ(decoded->string(), c.decoded);
}

const AddressCase kAddressCases[] = {
    {"TwoAddresses", 4, 0, "10.0.0.1, 10.0.0.2", "03 08 0A 00 00 01 0A 00 00 02", "10.0.0.1, 10.0.0.2"},
    {"OneBytePrefix", 4, 1, "10.0.0.1", "03 05 04 0A 00 00 01", "10.0.0.1"},
    {"PrefixesCarryBothFamilies", 4, 1, "10.0.0.1, ::1",
     "03 16 04 0A 00 00 01 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01", "10.0.0.1, ::1"},
    {"IPv6ProtocolElements", 6, 0, "2001:db8::1", "03 10 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01",
     "2001:db8::1"},
};

// Without a prefix or widths the protocol's size rules: an address of the other family would read back
// as other addresses, and a scope would be lost, so the text is refused.
TEST(CIPAddressIO, AddressesTheBytesCannotCarryAreRefused) {
    // Without a prefix, the v4 context takes 4-byte addresses only and the v6 context takes
    // 16-byte addresses only.
    FakeContext v4(4);
    FakeContext v6(6);
    CGeneralPtr<COption> option = makeAddress(&v4, 0);
    EXPECT_THROW_TEXT(option->string("10.0.0.1, ::ffff:1.2.3.4"),
                      "Cannot serialize address option A with value '::ffff:1.2.3.4'.",
                      "The option takes IPv4 addresses only.");
    EXPECT_EQ(option->string(), "10.0.0.1");
    EXPECT_THROW_TEXT(makeAddress(&v6, 0)->string("10.0.0.1"),
                      "Cannot serialize address option A with value '10.0.0.1'.",
                      "The option takes IPv6 addresses only.");
    // A prefix lets both families through, but a scoped address is still refused.
    EXPECT_THROW_TEXT(makeAddress(&v4, 1)->string("fe80::1%eth0"),
                      "Cannot serialize address option A with value 'fe80::1%eth0'.",
                      "A file holds the address only; the scope '%eth0' names an interface of a host.");
    // Sixteen bytes imported into such an option still read as the protocol's addresses.
    EXPECT_EQ(decodeHex(*option, "03 10 00 00 00 00 00 00 00 00 00 00 FF FF 01 02 03 04"), 18u);
    EXPECT_EQ(option->string(), "10.0.0.1, 0.0.0.0, 0.0.0.0, 0.0.255.255, 1.2.3.4");
}

INSTANTIATE_TEST_SUITE_P(Values, CIPAddressIOTable, testing::ValuesIn(kAddressCases), test::CaseName());

// widths is the address_width text of the definition, one width or a comma-separated pair.
struct WidthCase {
    std::string name;
    std::string widths;
    std::string text;
    std::string bytes;
};

class CIPAddressIOWidth : public testing::TestWithParam<WidthCase> {};

// Under an IPv4 protocol, the definition's address width decides how the value's bytes are cut.
TEST_P(CIPAddressIOWidth, TextBytesSameText) {
    const WidthCase& c = GetParam();
    FakeContext context(4);
    const std::string record = "tagpath=3\ntype=ipaddress\nname=A\naddress_width=" + c.widths;
    CGeneralPtr<COption> option = makeOption<CIPAddressOption>(&context, record);
    option->string(c.text);

    EXPECT_EQ(encodeHex(*option), c.bytes);

    CGeneralPtr<COption> decoded = makeOption<CIPAddressOption>(&context, record);
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    // The decoded text must equal the text set, so every width case reads back exactly.
    EXPECT_EQ(decoded->string(), c.text);
}

// With "4, 16" the value holds a single address, and its length, 4 or 16, tells the family. With
// "16" alone, a list is cut into 16-byte pieces even under an IPv4 protocol.
const WidthCase kWidthCases[] = {
    {"IPv6", "16", "2001:db8::1", "03 10 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01"},
    {"IPv6List", "16", "2001:db8::1, ::2",
     "03 20 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02"},
    {"EitherHoldingIPv4", "4, 16", "10.0.0.1", "03 04 0A 00 00 01"},
    {"EitherHoldingIPv6", "4, 16", "::ffff:1.2.3.4", "03 10 00 00 00 00 00 00 00 00 00 00 FF FF 01 02 03 04"},
    {"IPv4", "4", "10.0.0.1, 10.0.0.2", "03 08 0A 00 00 01 0A 00 00 02"},
};

INSTANTIATE_TEST_SUITE_P(Widths, CIPAddressIOWidth, testing::ValuesIn(kWidthCases), test::CaseName());

TEST(CIPAddressIO, ValuesThatAreNoAddressOfTheDefinedWidthsAreRefused) {
    FakeContext context(4);
    CGeneralPtr<COption> v6 =
        makeOption<CIPAddressOption>(&context, "tagpath=3\ntype=ipaddress\nname=A\naddress_width=16");
    CGeneralPtr<COption> either =
        makeOption<CIPAddressOption>(&context, "tagpath=3\ntype=ipaddress\nname=A\naddress_width=4,16");

    // 4 bytes under width 16 fall short of one whole address, so the reason counts 16 expected.
    EXPECT_THROW_TEXT(decodeHex(*v6, "03 04 0A 00 00 01"), "Cannot decode option 3.",
                      "Buffer is too short to represent this option. 16 bytes expected, 4 found.");
    EXPECT_THROW_TEXT(v6->string("2001:db8::1, 10.0.0.1"),
                      "Cannot serialize address option A with value '10.0.0.1'.",
                      "The option takes IPv6 addresses only.");
    EXPECT_EQ(v6->string(), "2001:db8::1");
    // Under "4,16" each address alone would be taken, but a second one is refused because the
    // value holds only one.
    EXPECT_THROW_TEXT(either->string("10.0.0.1, 10.0.0.2"),
                      "Cannot serialize address option A with value '10.0.0.2'.",
                      "The option takes one address, IPv4 or IPv6.");
    // Pushing an IPv4 address straight into storage goes round the text check; output still
    // refuses it.
    v6->storage<std::vector<CIPAddress>>().push_back(CIPAddress("10.0.0.1"));
    std::vector<uint8_t> buffer(40);
    EXPECT_THROW_TEXT(v6->valueOutput(buffer.data(), 40, nullptr), "Cannot output binary data for option 3.",
                      "The option takes IPv6 addresses only.");
}

// bytes is the whole encoding to decode; reason is the expected second line of the refusal.
struct EitherCase {
    std::string name;
    std::string bytes;
    std::string reason;
};

class CIPAddressIOEither : public testing::TestWithParam<EitherCase> {};

// Where the value's length tells the family, any other length is refused with its count of bytes.
TEST_P(CIPAddressIOEither, ValueOfNeitherLengthIsRefused) {
    FakeContext context(4);
    CGeneralPtr<COption> either =
        makeOption<CIPAddressOption>(&context, "tagpath=3\ntype=ipaddress\nname=A\naddress_width=4,16");
    EXPECT_THROW_TEXT(decodeHex(*either, GetParam().bytes), "Cannot decode option 3.", GetParam().reason);
}

// Only 4 or 16 bytes are taken. The reason counts the value's own bytes, with "byte" for one; 8
// bytes are refused even though they hold two whole IPv4 addresses.
const EitherCase kEitherCases[] = {
    {"Empty", "03 00", "A value of 0 bytes is neither an IPv4 nor an IPv6 address."},
    {"OneByte", "03 01 0A", "A value of 1 byte is neither an IPv4 nor an IPv6 address."},
    {"TwoAddresses", "03 08 0A 00 00 01 0A 00 00 02",
     "A value of 8 bytes is neither an IPv4 nor an IPv6 address."},
};

INSTANTIATE_TEST_SUITE_P(Lengths, CIPAddressIOEither, testing::ValuesIn(kEitherCases), test::CaseName());

// prefix is the len_prefix_width; bytes is the whole encoding to decode.
struct ShortCase {
    std::string name;
    uint32_t prefix;
    std::string bytes;
    std::string counts; ///< what the reason says was expected and found
};

class CIPAddressIOShort : public testing::TestWithParam<ShortCase> {};

// A prefixed element cut off by the end of the value used to be read past the end.
TEST_P(CIPAddressIOShort, PartialElementFails) {
    const ShortCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeAddress(&context, c.prefix);

    EXPECT_THROW_TEXT(decodeHex(*option, c.bytes), "Cannot decode option 3.",
                      "Buffer is too short to represent this option. " + c.counts);
}

// The counts cover the whole value, not one element. PrefixedElementCutOff: the first element
// takes 1+4 = 5 bytes and the second prefix claims 4 more, so 5+1+4 = 10 are expected of 8.
// PrefixCutOff: 2+4 = 6, then a 2-byte prefix needs 8 of 7. With no prefix the count rounds up to
// whole addresses: 6 bytes expect 8.
const ShortCase kShortCases[] = {
    {"SixBytes", 0, "03 06 0A 00 00 01 0A 00", "8 bytes expected, 6 found."},
    {"Empty", 0, "03 00", "4 bytes expected, 0 found."},
    {"PrefixedElementCutOff", 1, "03 08 04 0A 00 00 01 04 0A 00", "10 bytes expected, 8 found."},
    {"PrefixCutOff", 2, "03 07 00 04 0A 00 00 01 00", "8 bytes expected, 7 found."},
};

INSTANTIATE_TEST_SUITE_P(Bytes, CIPAddressIOShort, testing::ValuesIn(kShortCases), test::CaseName());

// The prefix 03 and its three bytes lie within the 4-byte value, yet 3 is neither 4 nor 16, so
// decoding throws; only the exception type is checked.
TEST(CIPAddressIO, PrefixOfNoAddressLengthFails) {
    FakeContext context;
    CGeneralPtr<COption> option = makeAddress(&context, 1);

    EXPECT_THROW(decodeHex(*option, "03 04 03 0A 00 00"), CException);
}

// JSON quotes each address, and reading that JSON back gives the same list.
TEST(CIPAddressIO, JsonQuotesEachAddressAndReadsBack) {
    FakeContext context;
    CGeneralPtr<COption> option = makeAddress(&context, 0);
    option->string("10.0.0.1, 10.0.0.2");

    EXPECT_EQ(option->json(), "\"10.0.0.1\", \"10.0.0.2\"");
    CGeneralPtr<COption> parsed = makeAddress(&context, 0);
    parsed->json(option->json());
    EXPECT_EQ(parsed->string(), "10.0.0.1, 10.0.0.2");
}

TEST(CIPAddressIO, SetAppendsAndStopsAtTheFirstBadPiece) {
    FakeContext context;
    CGeneralPtr<COption> option = makeAddress(&context, 0);
    // A trailing comma adds no empty address.
    option->string("10.0.0.1,");
    EXPECT_EQ(option->string(), "10.0.0.1");

    // The address reader knows no option: the refusal names it all the same.
    EXPECT_THROW_TEXT(option->string("10.0.0.2, nowhere"),
                      "Cannot set value '10.0.0.2, nowhere' for option A.",
                      "Text 'nowhere' is not a valid IP address.");
    EXPECT_EQ(option->string(), "10.0.0.1, 10.0.0.2");
}

TEST(CIPAddressIO, OutputBufferTooSmallThrows) {
    FakeContext context;
    CGeneralPtr<COption> option = makeAddress(&context, 0);
    option->string("10.0.0.1");
    std::vector<uint8_t> buffer(3);

    // 3 bytes cannot hold even the one 4-byte address.
    EXPECT_THROW_TEXT(option->valueOutput(buffer.data(), 3, nullptr),
                      "Cannot output binary data for option 3.", "Output buffer is too small.");
}

} // namespace
} // namespace tav
