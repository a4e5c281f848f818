// CTimeTIOTest.cpp - time options: 32-bit seconds, infinite, unsigned reading, signed 64-bit text.
#include "dhcp_base/CTimeTIO.h"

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

// Tests time options under tag 2 named T: text to 32-bit bytes and back, "infinite" and -1 as the
// all-ones value, unsigned reading of four bytes, hex and octal text, and json quoting. A second
// table checks that time and 32-bit integer options refuse pieces that are not numbers, leaving
// earlier values in place. Other tests cover the 32-bit range on set and on output, a value length
// that is not a multiple of four, and the input_type_encoding_value setting having no effect on
// decoding.
CGeneralPtr<COption> makeTime(CDHCPContext* context, const std::string& settings = "") {
    return makeOption<CTimeOption>(context, "tagpath=2\ntype=time\nname=T\n" + settings);
}

// printed is the text after setting text; decoded is the text after reading bytes into a fresh
// option.
struct TimeCase {
    std::string name;
    std::string text;
    std::string printed;
    std::string bytes;
    std::string decoded;
};

class CTimeTIOTable : public testing::TestWithParam<TimeCase> {};

TEST_P(CTimeTIOTable, TextBytesText) {
    const TimeCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeTime(&context);
    option->string(c.text);

    // "-1" prints back as "infinite" after a text set.
    EXPECT_EQ(option->string(), c.printed);
    EXPECT_EQ(encodeHex(*option), c.bytes);

    CGeneralPtr<COption> decoded = makeTime(&context);
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    // Bytes FF FF FF FF read back print as 4294967295, not as "infinite".
    EXPECT_EQ(decoded->string(), c.decoded);
    // The decoded value writes the same bytes as the value set from text.
    EXPECT_EQ(encodeHex(*decoded), c.bytes);
}

// HexAndOctal: 0x10 is 16 and a leading zero makes 010 octal, 8; each time takes four bytes, so
// length is 08.
const TimeCase kTimeCases[] = {
    {"Hour", "3600", "3600", "02 04 00 00 0E 10", "3600"},
    {"Infinite", "infinite", "infinite", "02 04 FF FF FF FF", "4294967295"},
    {"MinusOneIsInfinite", "-1", "infinite", "02 04 FF FF FF FF", "4294967295"},
    // The 32-bit reading used to turn this into 2147483647.
    {"LargestUnsigned", "4294967295", "4294967295", "02 04 FF FF FF FF", "4294967295"},
    {"HexAndOctal", "0x10, 010", "16, 8", "02 08 00 00 00 10 00 00 00 08", "16, 8"},
};

INSTANTIATE_TEST_SUITE_P(Values, CTimeTIOTable, testing::ValuesIn(kTimeCases), test::CaseName());

/// A piece without a digit is refused alike by the time and the integer kinds: neither turns it into 0.
struct NotANumberCase {
    // Names the row.
    std::string name;
    std::string type;
    std::string text;
    std::string piece; // the refused piece, as the reason names it
};

class NumberTextWithoutDigits : public testing::TestWithParam<NotANumberCase> {};

TEST_P(NumberTextWithoutDigits, IsRefusedAndAppendsNothing) {
    const NotANumberCase& c = GetParam();
    FakeContext context;
    // The record has no settings beyond tag, name and type.
    const std::string record = "tagpath=2\nname=T\ntype=" + c.type;
    CGeneralPtr<COption> option = c.type == "time" ? makeOption<CTimeOption>(&context, record)
                                                   : makeOption<C32bitOption>(&context, record);
    // A value set first lets the test see that a refused text leaves it in place.
    option->string("7");

    // The reason quotes the refused piece; the message does not.
    EXPECT_THROW_TEXT(option->string(c.text), "Cannot set value of option T.",
                      "'" + c.piece + "' is not a number.");
    // The refused text appended nothing, not even the valid pieces before the bad one.
    EXPECT_EQ(option->string(), "7");
}

// Capitalised Infinite is refused for time, so the word is case-sensitive; "1,,2" refuses an empty
// piece; "09" is refused because 9 is not an octal digit after the leading zero; "3x" is refused
// although it starts with a digit.
const NotANumberCase kNotANumberCases[] = {
    {"TimeWord", "time", "abc", "abc"},
    {"TimeCapitalInfinite", "time", "Infinite", "Infinite"},
    {"TimeSignAlone", "time", "5, -", "-"},
    {"TimeEmptyPiece", "time", "1,,2", ""},
    {"IntegerWord", "32bit", "abc", "abc"},
    {"IntegerInfinite", "32bit", "Infinite", "Infinite"},
    {"IntegerSignAlone", "32bit", "5, -", "-"},
    {"IntegerEmptyPiece", "32bit", "1,,2", ""},
    {"TimeDigitsBeforeALetter", "time", "3x", "3x"},
    {"TimeNineAfterALeadingZero", "time", "1, 09", "09"},
    {"IntegerDigitsBeforeALetter", "32bit", "3x", "3x"},
};

INSTANTIATE_TEST_SUITE_P(Values, NumberTextWithoutDigits, testing::ValuesIn(kNotANumberCases),
                         test::CaseName());

TEST(CTimeTIO, JsonQuotesEachTimeAndReadsBack) {
    FakeContext context;
    CGeneralPtr<COption> option = makeTime(&context);
    option->string("infinite, 5");

    // Each value becomes its own quoted json string, "infinite" included.
    EXPECT_EQ(option->json(), "\"infinite\", \"5\"");
    CGeneralPtr<COption> parsed = makeTime(&context);
    // The json text parses back to the same values.
    parsed->json(option->json());
    EXPECT_EQ(parsed->string(), "infinite, 5");
}

TEST(CTimeTIO, TimeBeyond32BitsIsNeitherReadNorWritten) {
    FakeContext context;
    CGeneralPtr<COption> option = makeTime(&context);
    // 4294967301, 4294967296 and -2 lie outside both the unsigned 32-bit range and -1.
    EXPECT_THROW_TEXT(option->string("4294967301"), "Cannot set value of option T.",
                      "Time 4294967301 does not fit 32 bits.");
    EXPECT_THROW_TEXT(option->string("-2"), "Cannot set value of option T.", "Time -2 does not fit 32 bits.");
    EXPECT_THROW_TEXT(option->string("4294967296"), "Cannot set value of option T.",
                      "Time 4294967296 does not fit 32 bits.");
    // The largest unsigned value and -1 are both accepted; -1 prints as infinite.
    option->string("4294967295, -1");
    EXPECT_EQ(option->string(), "4294967295, infinite");

    // Storage holds 64-bit CTimeT, so a direct assignment can hold a value the text check refuses.
    option->storage<std::vector<CTimeT>>().assign({CTimeT(int64_t{4294967301})});
    std::vector<uint8_t> buffer(10);
    // Printing does not check the range.
    EXPECT_EQ(option->string(), "4294967301");
    // Writing does check it, and the message names the option by tag.
    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 10, nullptr),
                      "Cannot output binary data for option 2.", "Time 4294967301 does not fit 32 bits.");
}

TEST(CTimeTIO, PartialFieldFails) {
    FakeContext context;
    CGeneralPtr<COption> option = makeTime(&context);

    // Five value bytes hold one time and a partial one, so the reason asks for two whole times, 8
    // bytes, and reports 5.
    EXPECT_THROW_TEXT(decodeHex(*option, "02 05 00 00 0E 10 00"), "Cannot decode option 2.",
                      "Buffer is too short to represent this option. 8 bytes expected, 5 found.");
}

TEST(CTimeTIO, TypeFieldIsNeverReadFromBytes) {
    FakeContext context;
    CGeneralPtr<COption> option = makeTime(&context, "input_type_encoding_value=1");

    // All 6 bytes are read as tag, length and one time; the setting adds no type field.
    EXPECT_EQ(decodeHex(*option, "02 04 00 00 0E 10"), 6u);
    EXPECT_EQ(option->string(), "3600");
}

} // namespace
} // namespace tav
