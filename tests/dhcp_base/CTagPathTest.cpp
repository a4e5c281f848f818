// CTagPathTest.cpp - tag paths and vendor ids: reserved texts, parsing forms, appending, signed order.
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <vector>

using tav::CTagPath;
using tav::CVendorID;

namespace {

TEST(CTagPath, ReservedAndLargeTagsPrintInLowerCaseHex) {
    EXPECT_EQ(CTagPath(CTagPath::kNotSet).string(), "0xffffffff");
    EXPECT_EQ(CTagPath(CTagPath::kStore).string(), "0xfffffffe");
    EXPECT_EQ(CTagPath(65535).string(), "65535");
    EXPECT_EQ(CTagPath(65536).string(), "0x10000");
    EXPECT_EQ(CTagPath("0xffffffff"), CTagPath(0xFFFFFFFFu));
}

TEST(CTagPath, ParsesBlanksEmptyTagsAndHex) {
    const CTagPath expected = CTagPath(24) + 1;
    for (const char* text : {"24/1", "24//1", "/24/1/", "24 / 1", "0x18/1"})
        EXPECT_EQ(CTagPath(text), expected) << text;
    EXPECT_EQ(expected.string(), "24/1");
    EXPECT_TRUE(CTagPath("").empty());
    EXPECT_TRUE(CTagPath("") < CTagPath(0));
}

TEST(CTagPath, OrdersUnsignedWithPrefixFirst) {
    EXPECT_TRUE(CTagPath("24") < CTagPath("24/0"));
    EXPECT_TRUE(CTagPath("24/1") < CTagPath("24/2"));
    EXPECT_TRUE(CTagPath("3") < CTagPath("0xffffffff"));
}

TEST(CTagPath, AppendingToAFullPathThrowsAndKeepsIt) {
    std::vector<uint32_t> tags(100, 7);
    CTagPath full(tags.data(), tags.size());
    EXPECT_THROW_TEXT(full += 8, "Cannot concatenate two numeric paths.",
                      "Maximum path depth of 100 exceeded.");
    EXPECT_EQ(full.size(), 100u);
    EXPECT_EQ(full.back(), 7u);
    tags.push_back(7);
    EXPECT_THROW_TEXT(CTagPath(tags.data(), tags.size()), "Cannot create numeric path.",
                      "Depth 101 is larger than the maximum allowed depth of 100.");
    EXPECT_TRUE(CTagPath(tags.data(), 0).empty());
}

TEST(CTagPath, SeparatorIsAlwaysSlash) {
    const CNumericPath<uint32_t> dotted("1.3.6", '.');
    EXPECT_EQ(CTagPath(dotted).string(), "1/3/6");
    CTagPath path;
    path = "5";
    EXPECT_EQ((path + 7).string(), "5/7");
}

TEST(CVendorID, ElementsAreSigned) {
    EXPECT_EQ(CVendorID("-1").string(), "-1");
    EXPECT_EQ(CVendorID("4294967295"), CVendorID(-1));
    EXPECT_TRUE(CVendorID(-1) < CVendorID(0));
    EXPECT_EQ(CVendorID("0"), CVendorID(0));
    EXPECT_TRUE(CVendorID().empty());
    EXPECT_EQ(CVendorID("4491/2").string(), "4491/2");
}

} // namespace
