// CDHCPContextTest.cpp - tag ranges of the protocol families and the protocol names.
#include "dhcp_base/CDHCPContext.h"

#include "FakeProtocol.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

using test::FakeContext;

// serverControl and siteSpecific are the expected answers for tag within family.
struct RangeCase {
    std::string name;
    int family;
    uint32_t tag;
    bool serverControl;
    bool siteSpecific;
};

class CDHCPContextRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(CDHCPContextRanges, TagRanges) {
    FakeContext context(GetParam().family);

    EXPECT_EQ(context.isServerControlOption(GetParam().tag), GetParam().serverControl);
    EXPECT_EQ(context.isSiteSpecificOption(GetParam().tag), GetParam().siteSpecific);
}

// The cases sit on both edges of each range: for family 4, server control is 1000 to 2999 and
// site-specific 128 to 254; for family 6, server control is 100000 to 102999 and site-specific
// 65280 to 65534.
const RangeCase kRangeCases[] = {
    {"Four999", 4, 999, false, false},      {"Four1000", 4, 1000, true, false},
    {"Four2999", 4, 2999, true, false},     {"Four3000", 4, 3000, false, false},
    {"Four127", 4, 127, false, false},      {"Four128", 4, 128, false, true},
    {"Four254", 4, 254, false, true},       {"Four255", 4, 255, false, false},
    {"Six100000", 6, 100000, true, false},  {"Six102999", 6, 102999, true, false},
    {"Six103000", 6, 103000, false, false}, {"Six65280", 6, 65280, false, true},
    {"Six65534", 6, 65534, false, true},    {"Six65535", 6, 65535, false, false},
};

INSTANTIATE_TEST_SUITE_P(Values, CDHCPContextRanges, testing::ValuesIn(kRangeCases), test::CaseName());

// Only paths under a container count, never the container itself: 43/1 and 43/1/5 do, 43 does not;
// under 125 and 17 only 125/2/1 and 17/2/1 pass, while 125/2, 125/1/1 and 17/1 do not.
TEST(CDHCPContext, VendorSpecificOptionsLieBelowTheVendorContainers) {
    FakeContext four(4);
    FakeContext six(6);

    EXPECT_TRUE(four.isVendorSpecificOption(CTagPath("43/1")));
    EXPECT_TRUE(four.isVendorSpecificOption(CTagPath("43/1/5")));
    EXPECT_FALSE(four.isVendorSpecificOption(CTagPath("43")));
    EXPECT_TRUE(four.isVendorSpecificOption(CTagPath("125/2/1")));
    EXPECT_FALSE(four.isVendorSpecificOption(CTagPath("125/2")));
    EXPECT_FALSE(four.isVendorSpecificOption(CTagPath("125/1/1")));
    EXPECT_TRUE(six.isVendorSpecificOption(CTagPath("17/2/1")));
    EXPECT_FALSE(six.isVendorSpecificOption(CTagPath("17/1")));
}

// Family 0 has no ranges, so all three questions throw rather than answer false.
TEST(CDHCPContext, OtherFamiliesHaveNoRanges) {
    FakeContext context(0);

    EXPECT_THROW_TEXT(context.isServerControlOption(1500),
                      "Cannot determine if option 1500 is a server control option.",
                      "Unknown protocol family.");
    EXPECT_THROW_TEXT(context.isSiteSpecificOption(130),
                      "Cannot determine if option 130 is a site-specific option.",
                      "Unknown protocol family.");
    EXPECT_THROW_TEXT(context.isVendorSpecificOption(CTagPath("43/1")),
                      "Cannot determine if option 43/1 is a vendor-specific option.",
                      "Unknown protocol family.");
}

// A fresh context starts with the policy "none", not enabled; setJsonPolicy replaces it with the
// given one.
TEST(CDHCPContext, HoldsAJSONPolicyThatStartsAsNone) {
    FakeContext context;
    EXPECT_EQ(context.jsonPolicy().string(), "none");
    EXPECT_FALSE(context.jsonPolicy().enabled());

    context.setJsonPolicy(CJSONPolicy("options"));
    EXPECT_EQ(context.jsonPolicy().value(), CJSONPolicy::OPTIONS);
}

TEST(CDHCPContext, FamilyAndProtocolNames) {
    FakeContext context(6);
    // A plain protocol context built with a null pointer has an empty family name.
    CProtocolContext plain(nullptr, "plain");

    EXPECT_EQ(context.protocolFamily().value(), 6);
    EXPECT_EQ(plain.protocolFamily().string(), "");
    EXPECT_EQ(protocolName(CProtocolFamily(4)), "ip4.dhcp4");
    EXPECT_EQ(protocolName(CProtocolFamily(6)), "ip6.dhcp6");
    // Family 0 maps to the generic name ip.dhcp.
    EXPECT_EQ(protocolName(CProtocolFamily(0)), "ip.dhcp");
}

} // namespace
} // namespace tav
