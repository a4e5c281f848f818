// CElementAttributesTest.cpp - element settings read from record lines, printed back, refused numbers.
#include "dhcp_base/CElementAttributes.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::CElementAttributes;

namespace {

// The text printed by a record with no element settings: every key appears in name order, with
// false, zero or an empty value.
const char* const kDefaultText =
    "arrayed=false\nlen_prefix_width=0\nmax_value=\nmin_value=\nnull_terminated=false\n"
    "signed=false\nsublen_width=0\nsubtag_width=0\nsubtype_width=0\nunit=\n";

// The record holds only keys outside the element settings, so each flag stays false and the bounds
// cover the whole int32 range. Printing still writes every element key.
TEST(CElementAttributes, RecordWithoutElementKeysGivesDefaults) {
    CElementAttributes attributes;
    attributes.string("tagpath=3\nname=X\n");
    EXPECT_FALSE(attributes.isArrayed());
    EXPECT_FALSE(attributes.isSigned());
    EXPECT_FALSE(attributes.nullTerminated());
    EXPECT_EQ(attributes.minValue(), INT32_MIN);
    EXPECT_EQ(attributes.maxValue(), INT32_MAX);
    EXPECT_EQ(attributes.string(), kDefaultText);
}

// Every element key is set here, and true is spelled in three cases ("true", "True", "TRUE") to
// show that each is accepted.
TEST(CElementAttributes, ReadsEverySettingAndPrintsItBack) {
    const std::string text =
        "arrayed=true\nlen_prefix_width=2\nmax_value=100\nmin_value=-5\nnull_terminated=True\n"
        "signed=TRUE\nsublen_width=2\nsubtag_width=1\nsubtype_width=4\nunit=ms\n";
    CElementAttributes attributes;
    attributes.string(text);
    EXPECT_TRUE(attributes.isArrayed());
    EXPECT_TRUE(attributes.isSigned());
    EXPECT_TRUE(attributes.nullTerminated());
    EXPECT_EQ(attributes.lenPrefixWidth(), 2u);
    EXPECT_EQ(attributes.subtagWidth(), 1u);
    EXPECT_EQ(attributes.sublenWidth(), 2u);
    EXPECT_EQ(attributes.subtypeWidth(), 4u);
    EXPECT_EQ(attributes.unit(), "ms");
    EXPECT_EQ(attributes.minValue(), -5);
    EXPECT_EQ(attributes.maxValue(), 100);
    // Printing writes every true flag as "true"; the rest reads back as written.
    std::string expected = text;
    // find returns the first "True", which belongs to null_terminated. Replacing its 4 characters
    // with "true" keeps the expected text the same length.
    expected.replace(expected.find("True"), 4, "true");
    expected.replace(expected.find("TRUE"), 4, "true");
    EXPECT_EQ(attributes.string(), expected);
    // The copy must compare equal through operator==, so copying keeps every setting.
    const CElementAttributes copy(attributes);
    EXPECT_TRUE(copy == attributes);
}

// Any other spelling leaves the flag false without an error. That includes "yes", "1", mixed case
// and an empty value.
TEST(CElementAttributes, OnlyThreeSpellingsOfTrueCount) {
    for (const char* value : {"yes", "tRUE", "1", ""}) {
        CElementAttributes attributes;
        attributes.string(std::string("arrayed=") + value);
        EXPECT_FALSE(attributes.isArrayed()) << value;
    }
}

struct BadNumberCase {
    std::string name;
    std::string text;
    std::string reason;
};

// Each row gives a name, a record line and the reason carried by the conversion error. 4294967296
// is 2^32, one past the largest unsigned 32-bit value. 2147483648 is one past INT32_MAX. A leading
// minus is refused for widths.
const BadNumberCase kBadNumbers[] = {
    {"SignedWidth", "len_prefix_width=-1", "Invalid format '-1' appears signed."},
    {"WidthOver32Bits", "len_prefix_width=4294967296", "Value '4294967296' overflows 32 bits."},
    {"BoundOver32Bits", "min_value=2147483648", "Value '2147483648' overflows 32 bits."},
};

class CElementAttributesBadNumbers : public testing::TestWithParam<BadNumberCase> {};

// EXPECT_THROW_TEXT checks both the outer message and the reason. Widths and bounds share the same
// outer message.
TEST_P(CElementAttributesBadNumbers, ThrowTheConversionError) {
    CElementAttributes attributes;
    EXPECT_THROW_TEXT(attributes.string(GetParam().text), "Cannot deserialize number from text.",
                      GetParam().reason);
}

// CaseName names each instance after its row's name field.
INSTANTIATE_TEST_SUITE_P(Table, CElementAttributesBadNumbers, testing::ValuesIn(kBadNumbers),
                         tav::test::CaseName());

} // namespace
