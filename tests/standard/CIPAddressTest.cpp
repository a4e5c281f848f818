// CIPAddressTest.cpp - IP address parsing, text forms, arithmetic, order, prefixes, mapping and scope.
#include "standard/CIPAddress.h"
#include "standard/Platform.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

using tav::CIPAddress;

namespace {

// One row of the text table. type is the expected family number and printed is the expected
// string() result.
struct TextCase {
    const char* name;
    const char* text;
    int type;            ///< 0 when the text must be rejected
    const char* printed; ///< string() of the parsed address
};

// IPv4 text must have exactly four decimal parts of at most three digits, with no blanks and no
// sign. IPv6 text prints in lower-case compressed form, and a scope suffix is dropped.
const TextCase kTextCases[] = {
    {"Dotted", "1.2.3.4", 4, "1.2.3.4"},
    {"LeadingZeros", "001.002.003.004", 4, "1.2.3.4"},
    {"AllZero", "0.0.0.0", 4, "0.0.0.0"},
    {"FifteenCharacters", "192.168.100.200", 4, "192.168.100.200"},
    {"V6Loopback", "::1", 6, "::1"},
    {"V6Mapped", "::ffff:1.2.3.4", 6, "::ffff:1.2.3.4"},
    {"V6LongForm", "FE80:0:0:0:0:0:0:1", 6, "fe80::1"},
    {"V6ScopeDropped", "fe80::1%eth0", 6, "fe80::1"},
    {"ThreeParts", "1.2.3", 0, ""},
    {"FiveParts", "1.2.3.4.5", 0, ""},
    {"OctetTooLarge", "256.1.1.1", 0, ""},
    {"EmptyMiddlePart", "1..2.3", 0, ""},
    {"EmptyLastPart", "1.2.3.", 0, ""},
    {"Sign", "+1.2.3.4", 0, ""},
    {"HexPart", "1.2.3.0x1", 0, ""},
    {"Empty", "", 0, ""},
    {"LeadingBlank", " 1.2.3.4", 0, ""},
    {"TrailingBlank", "1.2.3.4 ", 0, ""},
    {"SixteenCharacters", "0001.002.003.004", 0, ""},
    {"FourDigitPart", "1.2.3.0004", 0, ""},
    {"BadV6", "1:2:3", 0, ""},
    {"V6WithBlank", "::1 ", 0, ""},
};

class CIPAddressText : public ::testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(CIPAddressText, ParsesOrRejects) {
    const TextCase& c = GetParam();
    // isValidAddress must agree with the constructor: it returns true for exactly the rows that
    // parse.
    EXPECT_EQ(CIPAddress::isValidAddress(c.text), c.type != 0);
    if (c.type == 0) {
        EXPECT_THROW_TEXT(CIPAddress{c.text}, "Cannot create an ip address.",
                          std::string("Text '") + c.text + "' is not a valid IP address.");
        return;
    }
    const CIPAddress address(c.text);
    EXPECT_EQ(address.type(), c.type);
    EXPECT_EQ(address.string(), c.printed);
}

INSTANTIATE_TEST_SUITE_P(CIPAddress, CIPAddressText, ::testing::ValuesIn(kTextCases), tav::test::CaseName());

// After a failed assignment the address is reset to an invalid state of length 0 instead of
// staying at 10.0.0.1. The exception names the setter and the module.
TEST(CIPAddress, FailedParseLeavesAddressResetAndNamesOrigin) {
    CIPAddress address("10.0.0.1");
    const tav::CException e = tav::test::catchException([&] { address = "10.0.0.256"; });
    EXPECT_EQ(e.origin(), "CIPAddress::_set");
    EXPECT_EQ(e.module(), "standard");
    EXPECT_FALSE(address.valid());
    EXPECT_EQ(address.length(), 0u);
    // The trailing NUL makes the text eight characters long, and that makes it invalid even though
    // the first seven form an address.
    EXPECT_FALSE(CIPAddress::isValidAddress(std::string("1.2.3.4\0", 8)));
}

// fat_string pads each IPv4 part to three digits and writes all eight IPv6 groups at four digits,
// with no compression.
TEST(CIPAddress, FatStrings) {
    EXPECT_EQ(CIPAddress("1.2.3.4").fat_string(), "001.002.003.004");
    EXPECT_EQ(CIPAddress("192.168.0.1").fat_string(), "192.168.000.001");
    EXPECT_EQ(CIPAddress("::1").fat_string(), "0000:0000:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(CIPAddress("fe80::abcd:1").fat_string(), "fe80:0000:0000:0000:0000:0000:abcd:0001");
}

// A default-built address has type 255 and numeric value 0, and each operation here that needs its
// bytes, family or text throws. Even comparing two unknown addresses for equality fails, on the
// raw-bytes check.
TEST(CIPAddress, UnknownAddressOperationsThrow) {
    CIPAddress unknown;
    EXPECT_EQ(unknown.type(), 255);
    EXPECT_EQ(unknown.numericValue(), 0.0);
    EXPECT_THROW_TEXT(unknown.raw_addr(), "Illegal operation.",
                      "Unknown address types cannot provide raw address values.");
    EXPECT_THROW_TEXT(unknown.addr_family(), "Illegal operation.",
                      "Unknown address types do not have an address family.");
    EXPECT_THROW_TEXT(unknown.set_inaddr_any(), "Illegal operation.",
                      "Unknown address types do not have an 'any' value.");
    EXPECT_THROW_TEXT(unknown.setLoopback(), "Illegal operation.",
                      "Unknown address types do not have a loopback value.");
    EXPECT_THROW_TEXT(unknown.string(), "Illegal operation.", "Unknown address types cannot be serialized.");
    EXPECT_THROW_TEXT(unknown.fat_string(), "Illegal operation.",
                      "Unknown address types cannot be serialized.");
    EXPECT_THROW_TEXT((void)(unknown == CIPAddress()), "Illegal operation.",
                      "Unknown address types cannot provide raw address values.");
    EXPECT_THROW_TEXT((void)(unknown > CIPAddress("1.2.3.4")), "Illegal operation.",
                      "Cannot compare ip addresses of unknown type.");
    EXPECT_THROW_TEXT(++unknown, "Illegal operation.",
                      "Unknown address types cannot provide raw address values.");
    // Three bytes match neither the 4-byte nor the 16-byte form, so set refuses them.
    EXPECT_THROW_TEXT(unknown.set("abc", 3), "Illegal operation.",
                      "Address length does not match any known address type.");
}

TEST(CIPAddress, RawBytesFamiliesAndConstants) {
    const unsigned char v4[4] = {10, 1, 2, 3};
    CIPAddress address(v4, 4);
    EXPECT_EQ(address.string(), "10.1.2.3");
    EXPECT_EQ(address.addr_family(), tav::sys::kAfInet);
    // The bytes are read big-endian: 10*2^24 + 1*2^16 + 2*2^8 + 3 = 167838211.
    EXPECT_EQ(address.numericValue(), 167838211.0);
    EXPECT_EQ(address.raw_addr()[0], 10);
    // setLoopback and set_inaddr_any keep the family and overwrite the value.
    address.setLoopback();
    EXPECT_EQ(address.string(), "127.0.0.1");
    address.set_inaddr_any();
    EXPECT_EQ(address.string(), "0.0.0.0");

    // Built from a family number alone, the address is all zeros of that family.
    CIPAddress v6(6);
    EXPECT_EQ(v6.string(), "::");
    EXPECT_EQ(v6.addr_family(), tav::sys::kAfInet6);
    v6.setLoopback();
    EXPECT_EQ(v6.string(), "::1");
    // Groups four and eight hold 1, so the value is 2^64 + 1 as a double.
    EXPECT_EQ(CIPAddress("::1:0:0:0:1").numericValue(), 18446744073709551616.0 + 1.0);

    // The 32-bit constructor takes the integer's bytes as they lie in memory. With family 6, those
    // four bytes fill the last 32 bits and the rest is zero.
    const uint32_t network = 0x04030201; // bytes 01 02 03 04 in memory on this host
    EXPECT_EQ(CIPAddress(network).string(), "1.2.3.4");
    EXPECT_EQ(CIPAddress(network, 6).fat_string(), "0000:0000:0000:0000:0000:0000:0102:0304");
}

TEST(CIPAddress, Arithmetic) {
    EXPECT_EQ((CIPAddress("255.255.255.255") + CIPAddress("0.0.0.1")).string(), "0.0.0.0");
    EXPECT_EQ((CIPAddress("0.0.0.0") - CIPAddress("0.0.0.1")).string(), "255.255.255.255");
    EXPECT_EQ((CIPAddress("10.0.0.255") + CIPAddress("0.0.1.1")).string(), "10.0.2.0");
    // The carry also crosses IPv6 groups: ffff + 1 carries into the next group, giving ::1:0.
    EXPECT_EQ((CIPAddress("::ffff") + CIPAddress("::1")), CIPAddress("::1:0"));
    EXPECT_EQ((CIPAddress("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff") + CIPAddress("::1")).string(), "::");
    EXPECT_EQ((CIPAddress("1::1:0") - CIPAddress("::1")).string(), "1::ffff");
    // Operands of different families throw instead of being mapped.
    EXPECT_THROW_TEXT(CIPAddress("1.2.3.4") += CIPAddress("::1"), "Illegal operation.",
                      "Type mismatch between ip addresses.");

    CIPAddress a("10.0.0.255");
    EXPECT_EQ((a++).string(), "10.0.0.255");
    EXPECT_EQ(a.string(), "10.0.1.0");
    EXPECT_EQ((--a).string(), "10.0.0.255");
}

TEST(CIPAddress, BitwiseOperatorsAndShifts) {
    CIPAddress mask("255.255.255.0");
    const CIPAddress inverted = ~mask;
    EXPECT_EQ(mask.string(), "0.0.0.255");
    EXPECT_EQ(inverted.string(), "0.0.0.255");
    EXPECT_EQ((CIPAddress("192.168.1.77") & CIPAddress("255.255.0.0")).string(), "192.168.0.0");
    EXPECT_EQ((CIPAddress("192.168.0.0") | CIPAddress("0.0.1.2")).string(), "192.168.1.2");
    EXPECT_EQ((CIPAddress("1.1.1.1") ^ CIPAddress("1.0.1.0")).string(), "0.1.0.1");
    EXPECT_THROW_TEXT(CIPAddress("1.1.1.1") |= CIPAddress("::1"), "Illegal operation.",
                      "Type mismatch between ip addresses.");
    // Shifts move bits across the whole address. Shifting left by 24 moves the low bit into the
    // first byte, and shifting that right by 31 drops it, leaving zero.
    CIPAddress shifted("0.0.0.1");
    shifted <<= 24;
    EXPECT_EQ(shifted.string(), "1.0.0.0");
    shifted >>= 31;
    EXPECT_EQ(shifted.string(), "0.0.0.0");
}

TEST(CIPAddress, Ordering) {
    EXPECT_TRUE(CIPAddress("::1") > CIPAddress("10.0.0.1"));
    EXPECT_TRUE(CIPAddress("10.0.0.1") < CIPAddress("::1"));
    EXPECT_TRUE(CIPAddress("255.255.255.255") < CIPAddress("::"));
    EXPECT_FALSE(CIPAddress("1.2.3.4") == CIPAddress("::ffff:1.2.3.4"));
    EXPECT_TRUE(CIPAddress("10.0.0.2") > CIPAddress("10.0.0.1"));
    EXPECT_TRUE(CIPAddress("128.0.0.0") > CIPAddress("127.255.255.255"));
    EXPECT_FALSE(CIPAddress("10.0.0.1") > CIPAddress("10.0.0.1"));
    EXPECT_TRUE(CIPAddress("10.0.0.1") <= CIPAddress("10.0.0.1"));
    EXPECT_TRUE(CIPAddress("10.0.0.1") >= CIPAddress("10.0.0.1"));
    EXPECT_TRUE(CIPAddress("10.0.0.1") != CIPAddress("10.0.0.2"));
}

// createPrefix(n) keeps the first n bits and zeroes the rest. 0 clears all bits, the full width
// keeps all, and a length above the width throws.
TEST(CIPAddress, Prefixes) {
    EXPECT_EQ(CIPAddress("192.168.1.77").createPrefix(24).string(), "192.168.1.0");
    EXPECT_EQ(CIPAddress("192.168.1.77").createPrefix(0).string(), "0.0.0.0");
    EXPECT_EQ(CIPAddress("192.168.1.77").createPrefix(32).string(), "192.168.1.77");
    EXPECT_EQ(CIPAddress("2001:db8::1").createPrefix(128).string(), "2001:db8::1");
    // 48 bits are the first three groups, so 2001:db8:1 stays and the :2 group is cleared.
    EXPECT_EQ(CIPAddress("2001:db8:1:2::1").createPrefix(48).string(), "2001:db8:1::");
    EXPECT_THROW_TEXT(CIPAddress("1.2.3.4").createPrefix(33), "Cannot create prefix from ip address.",
                      "Address contains less than 33 bits.");
}

namespace {

// One row of the mask table. length is the value prefixLenFromMask must return.
struct MaskCase {
    const char* name;
    const char* mask;
    int length; ///< -1 when the mask must be rejected
};

// A valid mask is a run of ones followed only by zeros. The rows reject a gap, all zeros and all
// ones in both families. IPv6 masks count over all groups: ffff:ffff:8000:: is 16 + 16 + 1 = 33.
const MaskCase kMaskCases[] = {
    {"Class24", "255.255.255.0", 24},
    {"Slash31", "255.255.255.254", 31},
    {"Slash1", "128.0.0.0", 1},
    {"Slash17", "255.255.128.0", 17},
    {"V6Slash64", "ffff:ffff:ffff:ffff::", 64},
    {"V6Slash127", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe", 127},
    {"V6Slash33", "ffff:ffff:8000::", 33},
    {"V6Slash8", "ff00::", 8},
    {"Gap", "255.0.255.0", -1},
    {"GapInsideByte", "255.255.253.0", -1},
    {"AllZero", "0.0.0.0", -1},
    {"AllOnes", "255.255.255.255", -1},
    {"V6OnesAfterGap", "ffff:ffff::1", -1},
    {"V6AllOnes", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", -1},
};

class CIPAddressMask : public ::testing::TestWithParam<MaskCase> {};

} // namespace

TEST_P(CIPAddressMask, CountsPrefixOverWholeAddress) {
    const MaskCase& c = GetParam();
    const CIPAddress mask(c.mask);
    if (c.length < 0) {
        EXPECT_THROW_TEXT(CIPAddress::prefixLenFromMask(mask),
                          "Cannot calculate prefix length from subnet mask.", "Subnet mask is invalid.");
        return;
    }
    EXPECT_EQ(CIPAddress::prefixLenFromMask(mask), static_cast<size_t>(c.length));
}

INSTANTIATE_TEST_SUITE_P(CIPAddress, CIPAddressMask, ::testing::ValuesIn(kMaskCases), tav::test::CaseName());

// mapTo(6) turns an IPv4 address into its ::ffff: form, and mapTo(4) turns it back. Mapping to the
// family the address already has changes nothing.
TEST(CIPAddress, MapsBetweenFamilies) {
    CIPAddress address("1.2.3.4");
    EXPECT_FALSE(address.isV4Mapped());
    address.mapTo(6);
    EXPECT_EQ(address.string(), "::ffff:1.2.3.4");
    EXPECT_TRUE(address.isV4Mapped());
    address.mapTo(4);
    EXPECT_EQ(address.string(), "1.2.3.4");
    address.mapTo(4);
    EXPECT_EQ(address.type(), 4);
    CIPAddress loopback("::1");
    // An IPv6 address that is not v4-mapped cannot become IPv4, and the throw leaves it unchanged.
    EXPECT_THROW_TEXT(loopback.mapTo(4), "Cannot map address ::1 to ipv4.",
                      "Address is not a v6-mapped-v4 address.");
    EXPECT_EQ(loopback.string(), "::1");
    // A family number other than 4 or 6 is refused.
    EXPECT_THROW_TEXT(address.mapTo(5), "Illegal operation.",
                      "Unknown address type cannot be mapped to another type.");
}

namespace {

// One row of the classification table: the values castType() and scope() must return for the
// address.
struct ClassCase {
    const char* name;
    const char* address;
    int castType;
    int scope;
};

const ClassCase kClassCases[] = {
    {"V4Loopback", "127.0.0.1", 0, 0},
    {"V4OtherLoopbackNet", "127.0.0.2", 0, 4},
    {"V4MulticastLow", "224.0.0.0", 1, 4},
    {"V4MulticastHigh", "239.255.255.255", 1, 4},
    {"V4AboveMulticast", "240.0.0.0", 0, 4},
    {"V4Broadcast", "255.255.255.255", 2, 4},
    {"V4Zero", "0.0.0.0", 3, 4},
    {"V6Zero", "::", 3, 4},
    {"V6AllOnes", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", 2, 6},
    {"V6Loopback", "::1", 0, 0},
    {"V6MappedLoopback", "::ffff:127.0.0.1", 0, 0},
    {"LinkLocal", "fe80::1", 0, 1},
    {"SiteLocal", "fec0::1", 0, 2},
    {"GlobalUnicast", "2001:db8::1", 0, 5},
    {"UniqueLocal", "fc00::1", 0, 4},
    {"MulticastInterface", "ff01::1", 1, 0},
    {"MulticastLink", "ff02::1", 1, 1},
    {"MulticastSite", "ff05::2", 1, 2},
    {"MulticastOrganisation", "ff08::2", 1, 3},
    {"MulticastGlobal", "ff0e::2", 1, 4},
    {"MulticastOther", "ff03::2", 1, 6},
};

class CIPAddressClass : public ::testing::TestWithParam<ClassCase> {};

} // namespace

TEST_P(CIPAddressClass, CastTypeAndScope) {
    const ClassCase& c = GetParam();
    const CIPAddress address(c.address);
    EXPECT_EQ(address.castType(), c.castType);
    EXPECT_EQ(address.scope(), c.scope);
}

INSTANTIATE_TEST_SUITE_P(CIPAddress, CIPAddressClass, ::testing::ValuesIn(kClassCases),
                         tav::test::CaseName());

// isLinkLocal holds for fe80::1 but not for the multicast ff02::1, nor for the IPv4 address
// 169.254.1.1.
TEST(CIPAddress, ClassificationShortcuts) {
    EXPECT_TRUE(CIPAddress("127.0.0.1").isLoopback());
    EXPECT_TRUE(CIPAddress("::1").isLoopback());
    EXPECT_TRUE(CIPAddress("fe80::1").isLinkLocal());
    EXPECT_TRUE(CIPAddress("fec0::1").isSiteLocal());
    EXPECT_FALSE(CIPAddress("ff02::1").isLinkLocal());
    EXPECT_FALSE(CIPAddress("169.254.1.1").isLinkLocal());
}

// Through the CObject base, assigning text parses it and yields true, and conversion to
// std::string prints it. string() with bad text throws the same error as the constructor.
TEST(CIPAddress, ObjectTextInterface) {
    CIPAddress address;
    tav::CObject& object = address;
    EXPECT_TRUE(object = std::string("10.1.1.1"));
    EXPECT_EQ(static_cast<std::string>(object), "10.1.1.1");
    EXPECT_THROW_TEXT(object.string("x"), "Cannot create an ip address.",
                      "Text 'x' is not a valid IP address.");
}
