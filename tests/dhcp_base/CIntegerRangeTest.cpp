// CIntegerRangeTest.cpp - the one integer reader: notations, whole-text reading, ranges and refusals.
#include "dhcp_base/CIntegerRange.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

using Reading = CIntegerRange::Reading;
using Number = CIntegerRange::Number;

// reading is the result read() must return; number is compared only when that result is Number.
struct ReadCase {
    std::string name;
    std::string text;
    Reading reading;
    /// The number read, in decimal, when there is one.
    std::string number;
};

class CIntegerRangeRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CIntegerRangeRead, ReadsTheWholeTextInTheCodecsNotation) {
    const ReadCase& c = GetParam();
    // n starts non-zero, so a Number result has to overwrite it to match c.number.
    Number n{true, 77};
    EXPECT_EQ(CIntegerRange::read(c.text, n), c.reading);
    if (c.reading == Reading::Number) {
        EXPECT_EQ(n.string(), c.number);
    }
}

// 0x or 0X starts a hex number and a leading 0 an octal one, so "010" is 8. A sign and blanks
// around the number are allowed, but the whole text must be one number. A number past
// 18446744073709551615 reads as TooLarge, not NotANumber. Octal text holding a 9 gets its own
// result, OctalDigit.
const ReadCase kReadCases[] = {
    {"Decimal", "42", Reading::Number, "42"},
    {"Hexadecimal", "0x1F", Reading::Number, "31"},
    {"HexadecimalUpperCase", "0XFF", Reading::Number, "255"},
    {"LeadingZeroIsOctal", "037", Reading::Number, "31"},
    {"OctalTen", "010", Reading::Number, "8"},
    {"Zero", "0", Reading::Number, "0"},
    {"MinusZeroIsZero", "-0", Reading::Number, "0"},
    {"Negative", "-129", Reading::Number, "-129"},
    {"PlusSign", "+7", Reading::Number, "7"},
    {"BlanksAround", " \t12 ", Reading::Number, "12"},
    {"Largest", "18446744073709551615", Reading::Number, "18446744073709551615"},
    {"BeyondSixtyFourBits", "18446744073709551616", Reading::TooLarge, ""},
    {"TwentyThreeNines", "99999999999999999999999", Reading::TooLarge, ""},
    {"Empty", "", Reading::NotANumber, ""},
    {"SignAlone", "-", Reading::NotANumber, ""},
    {"HexPrefixWithoutDigits", "0x", Reading::NotANumber, ""},
    {"DigitsBeforeAWord", "3x", Reading::NotANumber, ""},
    {"TwoNumbers", "1 2", Reading::NotANumber, ""},
    {"OctalWithANine", "09", Reading::OctalDigit, ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, CIntegerRangeRead, testing::ValuesIn(kReadCases), test::CaseName());

// ofWidth(bytes, signed) gives the range of that many bytes. ofField(1) joins both readings of one
// byte, from the signed bottom -128 to the unsigned top 255. Width 16 stops at
// 18446744073709551615, the largest number read takes. string() adds a unit after the range when
// given one.
TEST(CIntegerRange, RangesOfWidthsAndFields) {
    EXPECT_EQ(CIntegerRange::ofWidth(1, false).string(), "0 to 255");
    EXPECT_EQ(CIntegerRange::ofWidth(1, true).string(), "-128 to 127");
    EXPECT_EQ(CIntegerRange::ofWidth(3, false).string("s"), "0 to 16777215 s");
    EXPECT_EQ(CIntegerRange::ofWidth(8, true).string(), "-9223372036854775808 to 9223372036854775807");
    EXPECT_EQ(CIntegerRange::ofWidth(16, false).string(), "0 to 18446744073709551615");
    EXPECT_EQ(CIntegerRange::ofField(1).string(), "-128 to 255");
    EXPECT_TRUE(CIntegerRange::ofWidth(1, true).holds(Number::of(-128)));
    EXPECT_FALSE(CIntegerRange::ofWidth(1, true).holds(Number::of(-129)));
    EXPECT_TRUE(CIntegerRange::ofWidth(3, false).holds(Number::of(16777215)));
    EXPECT_FALSE(CIntegerRange::ofWidth(3, false).holds(Number::of(16777216)));
}

struct CheckCase {
    std::string name;
    std::string text;
    /// Empty when the text is taken.
    std::string message;
    std::string reason;
};

class CIntegerRangeCheck : public testing::TestWithParam<CheckCase> {};

// One range and one message for the editor, its window, paste and Generate's check.
TEST_P(CIntegerRangeCheck, RefusesWhatTheRangeDoesNotTakeNamingIt) {
    const CheckCase& c = GetParam();
    // A range of 32 to 255, checked under the name Floor.
    const CIntegerRange range(Number::of(32), Number::of(255));
    if (c.message.empty()) {
        EXPECT_NO_THROW(range.check("Floor", "", c.text));
        return;
    }
    EXPECT_THROW_TEXT(range.check("Floor", "", c.text), c.message, c.reason);
}

// check reads a comma-separated list, taking quoted pieces, a trailing comma and a bracketed
// expression. An out-of-range value is quoted as typed, with its decimal value added when the
// notation differs: "037 (31)". A number too large to read counts as out of range, not as a
// non-number. An empty piece between commas is no number, while an empty or blank text only needs
// a value and gives no reason.
const CheckCase kCheckCases[] = {
    {"Bottom", "32", "", ""},
    {"TopInHex", "0xFF", "", ""},
    {"OctalInRange", "040", "", ""},
    {"SeveralWithATrailingComma", "32, \"33\",", "", ""},
    {"Expression", "[ 1 + 2 ]", "", ""},
    {"OneBelowTheBottom", "31", "Value 31 is out of range for Floor.", "Floor takes 32 to 255."},
    {"OctalReadsBelowTheBottom", "037", "Value 037 (31) is out of range for Floor.",
     "Floor takes 32 to 255."},
    {"OneAboveTheTopInHex", "0x100", "Value 0x100 (256) is out of range for Floor.",
     "Floor takes 32 to 255."},
    {"TwentyThreeNinesAsTyped", "99999999999999999999999",
     "Value 99999999999999999999999 is out of range for Floor.", "Floor takes 32 to 255."},
    {"Empty", "", "Floor needs a value.", ""},
    {"OnlyBlanks", "  ", "Floor needs a value.", ""},
    {"Word", "many", "'many' is not a number for Floor.", "Floor takes 32 to 255."},
    {"SecondPieceEmpty", "32,,33", "'' is not a number for Floor.", "Floor takes 32 to 255."},
    {"OctalNine", "039", "'039' is not a number for Floor: a leading 0 makes it octal.",
     "Floor takes 32 to 255."},
};
INSTANTIATE_TEST_SUITE_P(Texts, CIntegerRangeCheck, testing::ValuesIn(kCheckCases), test::CaseName());

} // namespace
} // namespace tav
