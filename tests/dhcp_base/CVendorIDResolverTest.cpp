// CVendorIDResolverTest.cpp - the four forms of a container's vendor setting and the resolver options.
#include "dhcp_base/CVendorIDResolver.h"

#include "TreeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::HeldValuesIO;
using test::makeOption;
using test::TreeContext;

using Children = CGeneralPtr<COption>;
using Container = CStorageOption<Children, HeldValuesIO<Children>, OPTION_SUBENCODED>;
using Root = CStorageOption<Children, HeldValuesIO<Children>, OPTION_TOPENCODED>;
using StringOption = CStorageOption<std::string, HeldValuesIO<std::string>, OPTION_STRING>;

/// A document with a 32-bit option 2 at the top and a vendor container 43 that holds a 32-bit option 8;
/// the container's vendor setting is the test's.
class CVendorIDResolverTest : public testing::Test {
protected:
    // The fixture's context is declared before root, so it is built first and the root constructor
    // can take its address; the root is a topencoded container with the reserved store tag path.
    CVendorIDResolverTest() : root(new Root(&context, CTagPath::kStore)) {}

    // Each call appends another option 2 and another container 43 to the same root, so a test that
    // resolves twice leaves earlier copies in the tree as well.
    CGeneralPtr<COption> build(const std::string& setting, const std::string& topValue = "4491") {
        CGeneralPtr<COption> top = makeOption<C32bitOption>(&context, "tagpath=2\ntype=32bit\nname=Top");
        // topValue is what a path to 2 resolves to; a test passes "0" here to check a resolver
        // that holds zero.
        top->string(topValue);
        root->append(top, CTagPath());
        CGeneralPtr<COption> container =
            makeOption<Container>(&context, "tagpath=43\ntype=subencoded\nname=V");
        // Set directly: a record would trim the blanks that some cases are about.
        container->attributes().setContextVendorId(setting);
        // The container joins the root before its inner option is made, so 43/8 is built with a
        // parent that is already in the tree.
        root->append(container, CTagPath());
        // Passing the container as parent gives 43/8 a parent chain up to the root, which paths
        // below the container rely on.
        CGeneralPtr<COption> inner =
            makeOption<C32bitOption>(&context, "tagpath=43/8\ntype=32bit\nname=N", container.get());
        // 8888 is the value the tests expect whenever a path reaches 43/8 rather than 2.
        inner->string("8888");
        container->append(inner, CTagPath());
        return container;
    }

    // Builds a fresh container with the setting and asks for the vendor its children fall under;
    // current is the vendor already in force, which several forms hand back unchanged.
    CVendorID resolve(const std::string& setting, const CVendorID& current = CVendorID(0)) {
        CGeneralPtr<COption> container = build(setting);
        // The container's owning pointer stays alive until find returns, since the resolver is
        // given only raw pointers.
        return CVendorIDResolver(container.get(), root.get()).find(current);
    }

    TreeContext context;
    CGeneralPtr<COption> root;
};

// With no container or root, or with an empty setting, find returns the vendor passed in, whatever
// it is (77 and 4491 here).
TEST_F(CVendorIDResolverTest, WithoutContainerOrSettingTheVendorInForceStays) {
    EXPECT_EQ(CVendorIDResolver(nullptr, nullptr).find(CVendorID(77)), CVendorID(77));
    EXPECT_EQ(resolve("", CVendorID(4491)), CVendorID(4491));
}

struct NumberCase {
    std::string name;
    std::string setting;
    // expected is compared with the text form of the result, so a value with all 32 bits set can
    // be written as "-1".
    std::string expected; // the vendor id's text; empty when the setting is refused
};

class CVendorIDResolverNumbers : public CVendorIDResolverTest,
                                 public testing::WithParamInterface<NumberCase> {};

// Refused settings must throw the outer "Cannot switch vendor id contexts." with an inner message
// that quotes the setting as given.
TEST_P(CVendorIDResolverNumbers, ReadsNumbersAsTheCLibraryDoesWithinThirtyTwoBits) {
    const NumberCase& c = GetParam();
    if (c.expected.empty()) {
        EXPECT_THROW_TEXT(resolve(c.setting), "Cannot switch vendor id contexts.",
                          "Failed to decipher context vendor id '" + c.setting + "'.");
        return;
    }
    EXPECT_EQ(resolve(c.setting).string(), c.expected);
}

// Traces: "0x118B" is 4096 + 395 = 4491, "010" is octal 8, and "12abc" stops at the first letter,
// giving 12. "4294967295" fits in 32 bits and shows as -1, while 4294967296 (2^32) and larger are
// refused, as is a negative number. Only the exact text "0" gives vendor 0; " 0" and "00" also
// read as zero but are refused.
const NumberCase kNumberCases[] = {
    {"Zero", "0", "0"},
    {"Decimal", "4491", "4491"},
    {"Hexadecimal", "0x118B", "4491"},
    {"Octal", "010", "8"},
    {"TrailingText", "12abc", "12"},
    {"LargestVendor", "4294967295", "-1"},
    {"ZeroAfterABlank", " 0", ""},
    {"ZeroWrittenLong", "00", ""},
    {"Letters", "abc", ""},
    {"AboveThirtyTwoBits", "4294967296", ""},
    {"FarAboveThirtyTwoBits", "18446744073709551617", ""},
    {"Negative", "-4294967295", ""},
};

INSTANTIATE_TEST_SUITE_P(Forms, CVendorIDResolverNumbers, testing::ValuesIn(kNumberCases), test::CaseName());

// The bracketed form evaluates an expression: "[4490 + 1, 9]" yields 4491 from its first result,
// and the 9 is ignored.
TEST_F(CVendorIDResolverTest, ExpressionsGiveTheLowBitsOfTheirFirstResult) {
    EXPECT_EQ(resolve("[4490 + 1, 9]"), CVendorID(4491));
    EXPECT_EQ(resolve("[0]"), CVendorID(0));
}

// "[]" has no result to take, so the resolver throws rather than falling back to the current
// vendor.
TEST_F(CVendorIDResolverTest, AnExpressionWithoutResultIsRefused) {
    EXPECT_THROW_TEXT(resolve("[]"), "Cannot execute expression '[]'.", "Expression does not evaluate.");
}

// Option 2 is not under 43, so it is looked up from the root and its value, 4491, becomes the
// vendor.
TEST_F(CVendorIDResolverTest, APathOutsideTheContainerIsSearchedFromTheRoot) {
    EXPECT_EQ(resolve("<2>"), CVendorID(4491));
}

TEST_F(CVendorIDResolverTest, APathBelowTheContainerIsSearchedInsideIt) {
    EXPECT_EQ(resolve("<43/8>"), CVendorID(8888));
}

// Alternatives are tried left to right and skipped while nothing is found: 9 is absent, so 43/8
// wins over 2. Blanks around the commas and brackets are allowed.
TEST_F(CVendorIDResolverTest, TheFirstPathThatFindsAnOptionWins) {
    EXPECT_EQ(resolve("<9, 43/8, 2>"), CVendorID(8888));
    EXPECT_EQ(resolve("< 9,2 >"), CVendorID(4491));
}

// An empty alternative stops the search and keeps the current vendor (35), even though 2 after it
// exists.
TEST_F(CVendorIDResolverTest, AnEmptyPathKeepsTheVendorInForce) {
    EXPECT_EQ(resolve("<,2>", CVendorID(35)), CVendorID(35));
}

// When every alternative misses, the inner message quotes the list between the brackets, so "<>"
// produces two blanks around an empty list.
TEST_F(CVendorIDResolverTest, PathsThatFindNothingAreRefused) {
    EXPECT_THROW_TEXT(resolve("<9, 43/7>"), "Cannot resolve vendor id for options contained in 43.",
                      "Resolver option 9, 43/7 does not exist in this container.");
    EXPECT_THROW_TEXT(resolve("<>"), "Cannot resolve vendor id for options contained in 43.",
                      "Resolver option  does not exist in this container.");
}

// Under family 6, option 2 exists at the root but is not in the container's parent chain (the
// container has no parent here), so <2> is refused instead of being searched from the root. The
// setting comes from the record this time.
TEST(CVendorIDResolver, UnderIPv6APathOutsideTheParentChainIsRefused) {
    TreeContext context(6);
    CGeneralPtr<COption> root(new Root(&context, CTagPath::kStore));
    CGeneralPtr<COption> top = makeOption<C32bitOption>(&context, "tagpath=2\ntype=32bit\nname=Top");
    top->string("4491");
    root->append(top, CTagPath());
    CGeneralPtr<COption> container =
        makeOption<Container>(&context, "tagpath=17\ntype=subencoded\nname=V\ncontext_vendor_id=<2>");

    EXPECT_THROW_TEXT(CVendorIDResolver(container.get(), root.get()).find(CVendorID(0)),
                      "Cannot resolve vendor id for options contained in 17.",
                      "Resolver option 2 does not exist in this container.");
}

// A resolver option that holds 0 is refused as a reserved enterprise number, unlike the literal
// setting "0".
TEST_F(CVendorIDResolverTest, ANumericResolverHoldingZeroIsRefusedUnlikeTheNumberZero) {
    CGeneralPtr<COption> container = build("<2>", "0");
    EXPECT_THROW_TEXT(CVendorIDResolver(container.get(), root.get()).find(CVendorID(0)),
                      "Cannot resolve vendors-specific options from vendor id contained in option '2'.",
                      "Reserved enterprise identifier '0' is not a valid vendor id.");
}

// An 8-bit option cannot serve as a resolver; 32-bit options work, as the other tests show.
TEST_F(CVendorIDResolverTest, NarrowIntegerResolversAreRefused) {
    CGeneralPtr<COption> narrow = makeOption<C8bitOption>(&context, "tagpath=5\ntype=8bit\nname=Narrow");
    narrow->string("7");
    root->append(narrow, CTagPath());
    EXPECT_THROW_TEXT(resolve("<5>"), "Cannot resolve vendor id.",
                      "Resolver option is an unrecognized data type.");
}

// A string resolver is matched against the vendor classes: "cable-modem" fits the pattern
// "cable-*", which maps to 4491.
TEST_F(CVendorIDResolverTest, AClassTextResolvesThroughTheVendorLookup) {
    context.defineVendor("cable-*", 4491);
    CGeneralPtr<COption> text = makeOption<StringOption>(&context, "tagpath=60\ntype=string\nname=Class");
    text->storage<std::vector<std::string>>().push_back("cable-modem");
    root->append(text, CTagPath());

    EXPECT_EQ(resolve("<60>"), CVendorID(4491));
}

struct BytesCase {
    std::string name;
    std::string bytes;
    std::string expected; // the vendor id's text; empty when the identifier is refused
};

class CVendorIDResolverBytes : public CVendorIDResolverTest, public testing::WithParamInterface<BytesCase> {};

// An empty bytes field leaves the identifier without a value. Refused cases check only for
// CException, not its text.
TEST_P(CVendorIDResolverBytes, AnIdentifierOfBytesIsItsNumberMostSignificantFirst) {
    CGeneralPtr<COption> identifier =
        makeOption<CByteSequenceOption>(&context, "tagpath=9\ntype=byte_sequence\nname=Identifier");
    if (!GetParam().bytes.empty())
        identifier->string(GetParam().bytes);
    root->append(identifier, CTagPath());
    if (GetParam().expected.empty()) {
        EXPECT_THROW(resolve("<9>"), CException);
        return;
    }
    EXPECT_EQ(resolve("<9>").string(), GetParam().expected);
}

// Bytes read most significant first: 00-10-95 is 16*256 + 149 = 4245, CA is 202, and 00-00-11-8B
// is 4491. Five bytes exceed 32 bits and are refused. FF-FF-FF shows in hex as "0xffffff".
const BytesCase kBytesCases[] = {
    {"GeneralExtension", "FF-FF-FF", "0xffffff"},
    {"AnotherVendor", "00-10-95", "4245"},
    {"OneByte", "CA", "202"},
    {"FourBytes", "00-00-11-8B", "4491"},
    {"FiveBytes", "01-02-03-04-05", ""},
    {"NoValue", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Identifiers, CVendorIDResolverBytes, testing::ValuesIn(kBytesCases),
                         test::CaseName());

// Because "00-10-95" is defined as a vendor class, the identifier resolves to that class's vendor
// 4491 instead of its numeric value 4245.
TEST_F(CVendorIDResolverTest, AnIdentifierNamedAsAVendorClassTakesTheClassVendor) {
    context.defineVendor("00-10-95", 4491);
    CGeneralPtr<COption> identifier =
        makeOption<CByteSequenceOption>(&context, "tagpath=9\ntype=byte_sequence\nname=Identifier");
    identifier->string("00-10-95");
    root->append(identifier, CTagPath());

    EXPECT_EQ(resolve("<9>"), CVendorID(4491));
}

// "<43/7,,>": 43/7 is missing, so the empty alternative keeps 35. "<43/8,,>" finds 43/8 first and
// gives 8888. RulesFixture gives container 43 this same form.
TEST_F(CVendorIDResolverTest, AnEmptyLastAlternativeKeepsTheVendorWhenTheIdentifierIsMissing) {
    EXPECT_EQ(resolve("<43/7,,>", CVendorID(35)), CVendorID(35));
    EXPECT_EQ(resolve("<43/8,,>", CVendorID(35)), CVendorID(8888));
}

} // namespace
} // namespace tav
