// CTagPathTest.cpp - tag paths and vendor ids: reserved texts, parsing forms, appending, signed order.
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using tav::CTagPath;
using tav::CVendorID;

namespace {

// Tests CTagPath and CVendorID: how reserved and large tag values print, the text forms parsing
// accepts, ordering, appending and the 100-element depth limit. CVendorID is checked as a path of
// signed elements that reads unsigned text by wrapping. A parameterised table runs each failing
// path operation and requires that the thrown exception, its message and its reason all report the
// module "dhcp_base".
TEST(CTagPath, ReservedAndLargeTagsPrintInLowerCaseHex) {
    // kNotSet and kStore print as hex, not as decimal.
    EXPECT_EQ(CTagPath(CTagPath::kNotSet).string(), "0xffffffff");
    EXPECT_EQ(CTagPath(CTagPath::kStore).string(), "0xfffffffe");
    // 65535 is the largest tag printed in decimal; 65536 already prints as 0x10000.
    EXPECT_EQ(CTagPath(65535).string(), "65535");
    EXPECT_EQ(CTagPath(65536).string(), "0x10000");
    // Hex text parses to the same path as the number.
    EXPECT_EQ(CTagPath("0xffffffff"), CTagPath(0xFFFFFFFFu));
}

TEST(CTagPath, ParsesBlanksEmptyTagsAndHex) {
    const CTagPath expected = CTagPath(24) + 1;
    // Leading, trailing and doubled slashes add no elements, blanks around a slash are skipped,
    // and 0x18 is 24.
    for (const char* text : {"24/1", "24//1", "/24/1/", "24 / 1", "0x18/1"})
        EXPECT_EQ(CTagPath(text), expected) << text;
    EXPECT_EQ(expected.string(), "24/1");
    EXPECT_TRUE(CTagPath("").empty());
    // The empty path sorts before every path that has an element, even tag 0.
    EXPECT_TRUE(CTagPath("") < CTagPath(0));
}

TEST(CTagPath, OrdersUnsignedWithPrefixFirst) {
    // A path sorts before any longer path it is a prefix of.
    EXPECT_TRUE(CTagPath("24") < CTagPath("24/0"));
    EXPECT_TRUE(CTagPath("24/1") < CTagPath("24/2"));
    // Tags compare unsigned, so 0xffffffff is above 3.
    EXPECT_TRUE(CTagPath("3") < CTagPath("0xffffffff"));
}

TEST(CTagPath, AppendingToAFullPathThrowsAndKeepsIt) {
    std::vector<uint32_t> tags(100, 7);
    CTagPath full(tags.data(), tags.size());
    // Appending to a path already at the 100-element limit throws.
    EXPECT_THROW_TEXT(full += 8, "Cannot concatenate two numeric paths.",
                      "Maximum path depth of 100 exceeded.");
    // The failed append leaves the path at its 100 elements of 7.
    EXPECT_EQ(full.size(), 100u);
    EXPECT_EQ(full.back(), 7u);
    tags.push_back(7);
    // Building from 101 elements throws with a reason naming both the depth and the limit.
    EXPECT_THROW_TEXT(CTagPath(tags.data(), tags.size()), "Cannot create numeric path.",
                      "Depth 101 is larger than the maximum allowed depth of 100.");
    // A count of zero gives an empty path, whatever the pointer.
    EXPECT_TRUE(CTagPath(tags.data(), 0).empty());
}

TEST(CTagPath, SeparatorIsAlwaysSlash) {
    // A plain numeric path built with '.' as separator keeps its elements when turned into a
    // CTagPath.
    const CNumericPath<uint32_t> dotted("1.3.6", '.');
    EXPECT_EQ(CTagPath(dotted).string(), "1/3/6");
    CTagPath path;
    // Assigning a C string parses it like the constructor.
    path = "5";
    EXPECT_EQ((path + 7).string(), "5/7");
}

TEST(CVendorID, ElementsAreSigned) {
    EXPECT_EQ(CVendorID("-1").string(), "-1");
    // Unsigned text wraps to the signed element, so 4294967295 equals -1.
    EXPECT_EQ(CVendorID("4294967295"), CVendorID(-1));
    // Elements compare signed, so -1 sorts before 0.
    EXPECT_TRUE(CVendorID(-1) < CVendorID(0));
    EXPECT_EQ(CVendorID("0"), CVendorID(0));
    // A default CVendorID has no elements.
    EXPECT_TRUE(CVendorID().empty());
    EXPECT_EQ(CVendorID("4491/2").string(), "4491/2");
}

/// A path of 101 elements, one more than a path holds.
std::vector<uint32_t> tooManyTags() {
    // 101 equal tags, one over the limit.
    return std::vector<uint32_t>(101, 7);
}

std::string tooManyTagsText() {
    // One "7" plus one hundred "/7" gives 101 elements.
    std::string text = "7";
    for (int i = 1; i < 101; ++i)
        text += "/7";
    return text;
}

// A named statement that must throw.
struct ModuleCase {
    const char* name;
    std::function<void()> statement;
};

/// The path template runs in every library that uses it; failures of tag paths and vendor ids still
/// name the option model, also where the path started as a plain numeric path of "standard".
class CTagPathModule : public testing::TestWithParam<ModuleCase> {};

TEST_P(CTagPathModule, FailureNamesTheOptionModel) {
    // catchException runs the statement and returns what it threw.
    tav::CException e = tav::test::catchException(GetParam().statement);
    EXPECT_EQ(e.module(), "dhcp_base");
    EXPECT_EQ(e.message().module(), "dhcp_base");
    EXPECT_EQ(e.reason().module(), "dhcp_base");
}

// Each case breaks a different limit: too many tags or too much text at construction, assignment
// or append, an index past the only element, and back() on an empty vendor id.
const ModuleCase kModuleCases[] = {
    {"TagPathFromTooManyTags",
     [] {
         const std::vector<uint32_t> tags = tooManyTags();
         CTagPath path(tags.data(), tags.size());
     }},
    {"TagPathFromTooLongText", [] { CTagPath path(tooManyTagsText()); }},
    {"TagPathAssignedTooLongText",
     [] {
         CTagPath path;
         path = tooManyTagsText().c_str();
     }},
    {"TagPathAppendedToFull",
     [] {
         const std::vector<uint32_t> tags(100, 7);
         CTagPath path(tags.data(), tags.size());
         path += 8;
     }},
    {"TagPathMadeFromPlainPath",
     [] {
         const std::vector<uint32_t> tags(100, 7);
         // The plain path of 100 elements is itself allowed; only the append after conversion
         // fails.
         CTagPath path(CNumericPath<uint32_t>(tags.data(), tags.size()));
         path += 8;
     }},
    {"TagPathElementOutOfRange", [] { static_cast<void>(CTagPath(5)[100]); }},
    {"VendorIDFromTooLongText", [] { CVendorID id(tooManyTagsText()); }},
    {"VendorIDAppendedToFull",
     [] {
         // Vendor ids hold int32_t elements, so the path is built from those.
         const std::vector<int32_t> elements(100, 7);
         CVendorID id(elements.data(), elements.size());
         id += 8;
     }},
    {"EmptyVendorIDBack", [] { static_cast<void>(CVendorID().back()); }},
};

// CaseName names each instance after the case's name.
INSTANTIATE_TEST_SUITE_P(CTagPath, CTagPathModule, testing::ValuesIn(kModuleCases), tav::test::CaseName());

} // namespace
