// CNumericIOTest.cpp - integer options: text to bytes to text, wire widths, decoding errors.
#include "dhcp_base/CNumericIO.h"

#include "FakeProtocol.h"
#include "TreeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/CValueTypeInserter.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tav {
namespace {

using test::decodeHex;
using test::encodeHex;
using test::FakeContext;
using test::makeOption;

using Maker = std::function<CGeneralPtr<COption>(CDHCPContext*, const std::string&)>;

// One round-trip row: type picks the option class, extra holds more definition lines and begins
// with a newline, text is what is set, bytes is the expected encoding in hex, and printed is the
// expected text.
struct NumericCase {
    std::string name;
    std::string type;
    std::string extra; // further definition lines
    std::string text;
    std::string bytes; // the whole TLV
    std::string printed;
};

// The record always has tag path 3 and name N, so every encoding starts with the tag byte 03 and
// every error names option N. Any type other than 8bit, 16bit, 24bit or 32bit falls through to the
// 64-bit class.
CGeneralPtr<COption> makeNumeric(CDHCPContext* context, const std::string& type, const std::string& extra) {
    const std::string record = "tagpath=3\nname=N\ntype=" + type + extra;
    if (type == "8bit")
        return makeOption<C8bitOption>(context, record);
    if (type == "16bit")
        return makeOption<C16bitOption>(context, record);
    if (type == "24bit")
        return makeOption<C24bitOption>(context, record);
    if (type == "32bit")
        return makeOption<C32bitOption>(context, record);
    return makeOption<C64bitOption>(context, record);
}

class CNumericIOTable : public testing::TestWithParam<NumericCase> {};

TEST_P(CNumericIOTable, TextBytesText) {
    const NumericCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeNumeric(&context, c.type, c.extra);
    // string(text) appends to the values already held, so each of the three stages below uses a
    // fresh option instead of reusing this one.
    option->string(c.text);

    EXPECT_EQ(option->string(), c.printed);
    EXPECT_EQ(encodeHex(*option), c.bytes);

    // decodeHex returns the count of bytes it consumed, which must be the whole TLV; for "03 01
    // FF" that is 3.
    CGeneralPtr<COption> decoded = makeNumeric(&context, c.type, c.extra);
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    // Setting the printed text again must give the same text and the same bytes. This proves that
    // printing never yields a text the parser refuses or reads as other values.
    CGeneralPtr<COption> reparsed = makeNumeric(&context, c.type, c.extra);
    reparsed->string(option->string());
    EXPECT_EQ(reparsed->string(), c.printed) << "every printed value reads back";
    EXPECT_EQ(encodeHex(*reparsed), c.bytes);
}

// Worked values: 8-bit "-1" and "255" both encode FF. "0x1F, 010, 7" is 31, 8, 7 in hex, octal and
// decimal, written as two bytes each, so the length is 06. 66051 is 0x010203, written as 01 02 03.
// 4294967296 is 2^32, so its 8 bytes are 00 00 00 01 00 00 00 00. "037" is octal 31, which is 1F.
const NumericCase kNumericCases[] = {
    {"EightBitLargest", "8bit", "", "255", "03 01 FF", "255"},
    {"EightBitMostNegative", "8bit", "", "-128", "03 01 80", "-128"},
    {"EightBitMinusOne", "8bit", "", "-1", "03 01 FF", "-1"},
    {"EightBitNegativeAmongOthers", "8bit", "", "200, -2, 254", "03 03 C8 FE FE", "200, -2, 254"},
    {"EightBitTwoNegatives", "8bit", "", "-1, -2", "03 02 FF FE", "-1, -2"},
    {"EightBitSignedMinusOne", "8bit", "\nsigned=true", "-1", "03 01 FF", "-1"},
    {"EightBitSignedAllOnesAsTyped", "8bit", "\nsigned=true", "255", "03 01 FF", "255"},
    {"SixteenBitHexOctalDecimal", "16bit", "", "0x1F, 010, 7", "03 06 00 1F 00 08 00 07", "31, 8, 7"},
    {"TwentyFourBitWritesThreeBytes", "24bit", "", "66051", "03 03 01 02 03", "66051"},
    {"ThirtyTwoBitLargestUnsigned", "32bit", "", "4294967295", "03 04 FF FF FF FF", "4294967295"},
    {"ThirtyTwoBitLargestInHex", "32bit", "", "0xFFFFFFFF", "03 04 FF FF FF FF", "4294967295"},
    {"ThirtyTwoBitSigned", "32bit", "\nsigned=true", "-2", "03 04 FF FF FF FE", "-2"},
    {"ThirtyTwoBitSignedLargest", "32bit", "\nsigned=true", "4294967295", "03 04 FF FF FF FF", "-1"},
    {"SixtyFourBitLargest", "64bit", "", "18446744073709551615", "03 08 FF FF FF FF FF FF FF FF",
     "18446744073709551615"},
    {"SixtyFourBitAboveThirtyTwoBits", "64bit", "", "4294967296", "03 08 00 00 00 01 00 00 00 00",
     "4294967296"},
    {"SixtyFourBitSignedMinusOne", "64bit", "\nsigned=true", "-1", "03 08 FF FF FF FF FF FF FF FF", "-1"},
    {"BlanksAroundTheNumber", "8bit", "", " 12 ", "03 01 0C", "12"},
    {"TwentyFourBitMinusOneIsAllOnes", "24bit", "", "-1", "03 03 FF FF FF", "-1"},
    {"SixteenBitMostNegative", "16bit", "", "-32768", "03 02 80 00", "-32768"},
    {"NegativeZeroIsZero", "8bit", "", "-0", "03 01 00", "0"},
    {"TwentyFourBitTop", "24bit", "", "16777215", "03 03 FF FF FF", "16777215"},
    {"LeadingZeroIsOctal", "8bit", "", "037", "03 01 1F", "31"},
    {"QuotedNumber", "8bit", "", "\"5\"", "03 01 05", "5"},
    {"TrailingCommaAddsNothing", "8bit", "", "1,", "03 01 01", "1"},
};

INSTANTIATE_TEST_SUITE_P(Values, CNumericIOTable, testing::ValuesIn(kNumericCases), test::CaseName());

// One refused row: the field width to use, the text to set, and the inner reason the refusal must
// give.
struct RefusedCase {
    std::string name;
    std::string type;
    std::string text;
    std::string reason;
};

class CNumericIORefused : public testing::TestWithParam<RefusedCase> {};

// A number is read whole and must fit its field: nothing is cut, wrapped or read in part.
TEST_P(CNumericIORefused, LeavesTheValuesAsTheyWere) {
    const RefusedCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeNumeric(&context, c.type, "");
    // The option holds "1" first, so the check after the throw shows that a refused text leaves
    // that value and appends nothing.
    option->string("1");
    EXPECT_THROW_TEXT(option->string(c.text), "Cannot set value of option N.", c.reason);
    EXPECT_EQ(option->string(), "1");
}

// Each field takes values from its most negative signed value up to its largest unsigned value. So
// 1 byte takes -128 to 255, 2 bytes take -32768 to 65535, and 3 bytes take -8388608 to 16777215.
// "09" is refused because a leading 0 makes the text octal. "0x" with no digits after it is not a
// number.
const RefusedCase kRefusedCases[] = {
    {"DigitsBeforeAWord", "8bit", "3x", "'3x' is not a number."},
    {"HexPrefixWithoutDigits", "8bit", "0x", "'0x' is not a number."},
    {"OctalWithANine", "16bit", "09", "'09' is not a number: a leading 0 makes it octal."},
    {"EightBitAboveItsField", "8bit", "300",
     "Value '300' does not fit the 1-byte field, which holds -128 to 255."},
    {"EightBitBelowItsField", "8bit", "-129",
     "Value '-129' does not fit the 1-byte field, which holds -128 to 255."},
    {"SixteenBitPort", "16bit", "70000",
     "Value '70000' does not fit the 2-byte field, which holds -32768 to 65535."},
    {"TwentyFourBitAboveItsBytes", "24bit", "16777216",
     "Value '16777216' does not fit the 3-byte field, which holds -8388608 to 16777215."},
    {"ThirtyTwoBitInHex", "32bit", "0x100000000",
     "Value '0x100000000' does not fit the 4-byte field, which holds -2147483648 to 4294967295."},
    {"SixtyFourBitBeyondSixtyFourBits", "64bit", "18446744073709551616",
     "Value '18446744073709551616' does not fit the 8-byte field, which holds -9223372036854775808 to "
     "18446744073709551615."},
};
INSTANTIATE_TEST_SUITE_P(Values, CNumericIORefused, testing::ValuesIn(kRefusedCases), test::CaseName());

// Where the definition narrows the range, a value beyond the field is refused for the field, whose byte
// holds it no more than the definition takes it, and the definition's range says what it takes; a value
// the field holds is kept for Generate's check, so that every saved document opens.
TEST(CNumericIO, ValueBeyondTheFieldOfANarrowedDefinitionNamesItsRange) {
    FakeContext context;
    // min_value and max_value narrow the definition to 1 to 254, but the field itself still holds
    // -128 to 255.
    CGeneralPtr<COption> option = makeNumeric(&context, "8bit", "\nmin_value=1\nmax_value=254");
    const std::string takes = "; N takes 1 to 254.";
    EXPECT_THROW_TEXT(option->string("256"), "Cannot set value of option N.",
                      "Value '256' does not fit the 1-byte field, which holds -128 to 255" + takes);
    EXPECT_THROW_TEXT(option->string("300"), "Cannot set value of option N.",
                      "Value '300' does not fit the 1-byte field, which holds -128 to 255" + takes);
    EXPECT_THROW_TEXT(option->string("0x100"), "Cannot set value of option N.",
                      "Value '0x100' does not fit the 1-byte field, which holds -128 to 255" + takes);
    EXPECT_THROW_TEXT(option->string("-129"), "Cannot set value of option N.",
                      "Value '-129' does not fit the 1-byte field, which holds -128 to 255" + takes);
    // A number far beyond 64 bits gets the same message as one just past the field, rather than a
    // parse failure.
    EXPECT_THROW_TEXT(
        option->string("99999999999999999999999"), "Cannot set value of option N.",
        "Value '99999999999999999999999' does not fit the 1-byte field, which holds -128 to 255" + takes);
    EXPECT_THROW_TEXT(option->string("09"), "Cannot set value of option N.",
                      "'09' is not a number: a leading 0 makes it octal.");
    // 255 and 0 lie outside 1 to 254 but inside the byte, so they are stored. "037" is read as
    // octal and prints as 31.
    option->string("255, 0, 037");
    EXPECT_EQ(option->string(), "255, 0, 31");
    // With only min_value set, the upper end named in the message is the field's own 255.
    CGeneralPtr<COption> floor = makeNumeric(&context, "8bit", "\nmin_value=1");
    EXPECT_THROW_TEXT(
        floor->string("300"), "Cannot set value of option N.",
        "Value '300' does not fit the 1-byte field, which holds -128 to 255; N takes 1 to 255.");
}

// A negative number's text stays as typed through a copy of the option; values that come another way
// (read from bytes, after the values were cleared) print as their bytes read.
TEST(CNumericIO, ATypedSignGoesWithItsValues) {
    // TreeContext looks up a definition by tag, so create(3) gets the 8-bit record defined on the
    // next line.
    test::TreeContext context;
    context.define("tagpath=3\ntype=8bit\nname=N");
    CGeneralPtr<COption> option = context.create(3);
    option->string("-1, 7");

    // Both clone and assignValues carry the typed text, so "-1" keeps its sign in each copy.
    EXPECT_EQ(option->clone(&context, nullptr)->string(), "-1, 7");
    CGeneralPtr<COption> assigned = context.create(3);
    assigned->assignValues(*option.get());
    EXPECT_EQ(assigned->string(), "-1, 7");

    option->clear();
    // The return value 4 counts the tag byte, the length byte and the two value bytes. The decoded
    // FF bytes then print as 255 because they have no typed text, while the appended "-2" keeps
    // its sign.
    EXPECT_EQ(decodeHex(*option, "03 02 FF FF"), 4u);
    option->string("-2");
    EXPECT_EQ(option->string(), "255, 255, -2");
    CGeneralPtr<COption> recycled = context.create(3);
    recycled->string("-1");
    // A pooled option is blanked and given its definition again before it is handed out.
    recycled->reset();
    recycled->shareDefinition(context.mediator()->optionLookup()->locate(CTagPath(3), CVendorID(0), true));
    // After reset the typed "-1" is gone, so a value pushed as the unsigned byte 255 prints as
    // 255.
    CValueTypeInserter::push_back(uint8_t{255}, recycled);
    EXPECT_EQ(recycled->string(), "255");
}

TEST(CNumericIO, SettingTextAppendsToTheValuesHeld) {
    FakeContext context;
    CGeneralPtr<COption> option = makeNumeric(&context, "8bit", "");
    option->string("5");
    option->string("1,2");
    // An empty text appends nothing.
    option->string("");

    EXPECT_EQ(option->string(), "5, 1, 2");
    EXPECT_EQ(option->json(), "5, 1, 2");
    // With three 8-bit values, both size() and length() come to 3.
    EXPECT_EQ(option->size(), 3u);
    EXPECT_EQ(option->length(), 3u);
}

TEST(CNumericIO, PieceWithoutADigitIsRefusedAndNothingIsAppended) {
    FakeContext context;
    CGeneralPtr<COption> option = makeNumeric(&context, "8bit", "");
    option->string("5");

    // Although "7" is valid, it is not appended, because the whole text is checked before anything
    // is stored. An empty piece between two commas is refused as ''. A trailing comma, as the
    // table shows, adds nothing.
    EXPECT_THROW_TEXT(option->string("7, many"), "Cannot set value of option N.", "'many' is not a number.");
    EXPECT_THROW_TEXT(option->string("1,,2"), "Cannot set value of option N.", "'' is not a number.");
    EXPECT_EQ(option->string(), "5");
}

TEST(CNumericIO, LengthThatIsNotAWholeNumberOfValuesFailsBeforeAppending) {
    FakeContext context;
    CGeneralPtr<COption> option = makeNumeric(&context, "32bit", "");

    // Each 32-bit value needs 4 bytes. A length of 6 is reported against 8, the next whole number
    // of values, and a length of 0 is reported against 4, a single value. Both checks fail before
    // any value is stored, so size() stays 0.
    EXPECT_THROW_TEXT(decodeHex(*option, "03 06 00 00 00 01 00 00"), "Cannot decode option 3.",
                      "Buffer is too short to represent this option. 8 bytes expected, 6 found.");
    EXPECT_THROW_TEXT(decodeHex(*option, "03 00"), "Cannot decode option 3.",
                      "Buffer is too short to represent this option. 4 bytes expected, 0 found.");
    EXPECT_EQ(option->size(), 0u);
}

TEST(CNumericIO, DecodingStopsAtTheEndOfItsOwnTlv) {
    FakeContext context;
    CGeneralPtr<COption> option = makeNumeric(&context, "16bit", "");

    // The length byte 02 limits decoding to one 16-bit value. The following bytes 04 01 09 are
    // left for the next option, and 4 bytes (2 of header and 2 of value) are consumed.
    EXPECT_EQ(decodeHex(*option, "03 02 00 07 04 01 09"), 4u);
    EXPECT_EQ(option->string(), "7");
}

TEST(CNumericIO, ValueThatDoesNotFitTheSpaceThrows) {
    FakeContext context;
    CGeneralPtr<COption> option = makeNumeric(&context, "16bit", "");
    option->string("1, 2");
    // Two 16-bit values need at least 4 bytes, more than the 3 bytes offered here.
    uint8_t buffer[3] = {};

    EXPECT_THROW_TEXT(option->valueOutput(buffer, 3, nullptr), "Cannot output binary data for option 3.",
                      "Output buffer is too small.");
}

} // namespace
} // namespace tav
