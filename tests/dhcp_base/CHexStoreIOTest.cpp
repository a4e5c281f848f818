// CHexStoreIOTest.cpp - byte-sequence options: bytes with and without length prefixes, hex text.
#include "dhcp_base/CHexStoreIO.h"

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

// Builds a byte-sequence option B at tag 9 with the given len_prefix_width; with 0, values are
// written with no length prefix.
CGeneralPtr<COption> makeBytes(CDHCPContext* context, uint32_t prefix) {
    return makeOption<CByteSequenceOption>(context, "tagpath=9\ntype=bytes\nname=B\nlen_prefix_width=" +
                                                        std::to_string(prefix));
}

struct HexCase {
    std::string name;
    uint32_t prefix;
    std::string text;
    std::string bytes;
    std::string decoded; // the text of what the bytes read back as
};

class CHexStoreIOTable : public testing::TestWithParam<HexCase> {};

// Text goes to bytes, the bytes back to text, and that text back to the same bytes. The decoded
// text may differ from the text set, because without a prefix separate values run together into
// one.
TEST_P(CHexStoreIOTable, TextBytesText) {
    const HexCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeBytes(&context, c.prefix);
    option->string(c.text);

    EXPECT_EQ(encodeHex(*option), c.bytes);

    CGeneralPtr<COption> decoded = makeBytes(&context, c.prefix);
    // decodeHex returns the count of bytes it consumed, which must cover the whole encoding, tag
    // and length included: 5 for "09 03 01 02 03".
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    EXPECT_EQ(decoded->string(), c.decoded);
    // What the option prints opens as the same bytes.
    CGeneralPtr<COption> reopened = makeBytes(&context, c.prefix);
    reopened->string(decoded->string());
    EXPECT_EQ(encodeHex(*reopened), c.bytes);
}

// Worked example with a 1-byte prefix: "01-02, 03" is written as tag 09, length 05 (1+2 plus 1+1),
// then 02 01 02 and 01 03. With a prefix, an empty value is a lone 00 and prints as "".
const HexCase kHexCases[] = {
    {"ValuesRunTogetherWithoutPrefix", 0, "01-02, 03", "09 03 01 02 03", "01-02-03"},
    {"PrefixedValuesStayApart", 1, "01-02, 03", "09 05 02 01 02 01 03", "01-02, 03"},
    {"TwoBytePrefix", 2, "AA", "09 03 00 01 AA", "AA"},
    {"LowerCaseDigitsPrintUpperCase", 0, "00-11-22, aa-bb", "09 05 00 11 22 AA BB", "00-11-22-AA-BB"},
    {"EmptyPrefixedValue", 1, "\"\", 07", "09 03 00 01 07", "\"\", 07"},
    {"EmptyPrefixedValueLast", 1, "07, \"\"", "09 03 01 07 00", "07, \"\""},
};

INSTANTIATE_TEST_SUITE_P(Values, CHexStoreIOTable, testing::ValuesIn(kHexCases), test::CaseName());

// The text form keeps the values apart as they were set and prints their digits in upper case; the
// JSON form quotes each value.
TEST(CHexStoreIO, TextAndJsonForms) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBytes(&context, 0);
    option->string("00-11-22, aa-bb");

    EXPECT_EQ(option->string(), "00-11-22, AA-BB");
    EXPECT_EQ(option->json(), "\"00-11-22\", \"AA-BB\"");
}

// The value is the 5 bytes after "09 05". The first item takes 02 01 02, but the second prefix,
// 05, claims more than the 1 byte left. Decoding stops at the value's end, 7 bytes in, and keeps
// only 01-02; "0A 01 01" lies past the value and is not read.
TEST(CHexStoreIO, ItemReachingPastTheValueEndsDecodingAtTheValueEnd) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBytes(&context, 1);

    EXPECT_EQ(decodeHex(*option, "09 05 02 01 02 05 03 0A 01 01"), 7u);
    EXPECT_EQ(option->string(), "01-02");
}

// An option with no values and an option holding one empty value both write "09 00".
TEST(CHexStoreIO, EmptyValueIsWrittenAsTagAndZeroLength) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBytes(&context, 0);
    EXPECT_EQ(encodeHex(*option), "09 00");
    option->storage<std::vector<CHexStore>>().push_back(CHexStore());

    EXPECT_EQ(encodeHex(*option), "09 00");
    // Decoding appends to what the option holds: the one empty value pushed above plus the empty
    // value read make 2.
    EXPECT_EQ(decodeHex(*option, "09 00"), 2u);
    EXPECT_EQ(option->size(), 2u);
}

struct PrefixOverflowCase {
    std::string name;
    uint32_t prefix;
    /// The value's byte count: one more than the prefix can count.
    size_t length;
    std::string reason;
};

class CHexStoreIOPrefixOverflow : public testing::TestWithParam<PrefixOverflowCase> {};

// The value is c.length bytes of 0x5A, one more than the prefix can count, in a buffer with room
// to spare, so the refusal comes from the prefix and not from space.
TEST_P(CHexStoreIOPrefixOverflow, ValueLongerThanItsPrefixCanCountThrows) {
    const PrefixOverflowCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeBytes(&context, c.prefix);
    CHexStore value;
    value.append(static_cast<unsigned char>(0x5A), c.length);
    option->storage<std::vector<CHexStore>>().push_back(value);
    std::vector<uint8_t> buffer(c.length + 8, 0);

    EXPECT_THROW_TEXT(option->valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr),
                      "Cannot output binary data for option 9.", c.reason);
    // The tag byte is not written, so the refusal comes before any output.
    EXPECT_EQ(buffer[0], 0);
}

// 256 is one past 255, the largest count in one byte; 65536 is one past 65535, the largest in two.
const PrefixOverflowCase kPrefixOverflowCases[] = {
    {"OneBytePrefix", 1, 256, "Length 256 does not fit a length prefix of 1 byte."},
    {"TwoBytePrefix", 2, 65536, "Length 65536 does not fit a length prefix of 2 bytes."},
};

INSTANTIATE_TEST_SUITE_P(Widths, CHexStoreIOPrefixOverflow, testing::ValuesIn(kPrefixOverflowCases),
                         test::CaseName());

// A 3-byte prefix is written (00 00 01 before AB), but reading one throws, so such an option's own
// bytes do not read back.
TEST(CHexStoreIO, ThreeBytePrefixIsWrittenButNotRead) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBytes(&context, 3);
    option->string("AB");

    EXPECT_EQ(encodeHex(*option), "09 04 00 00 01 AB");
    CGeneralPtr<COption> decoded = makeBytes(&context, 3);
    EXPECT_THROW_TEXT(decodeHex(*decoded, "09 04 00 00 01 AB"), "Cannot read wire-format option data.",
                      "Data width 3 is not supported.");
}

// A bad value stops the set and keeps the values read before it, so "01" stays.
TEST(CHexStoreIO, TextThatIsNotHexThrowsKeepingTheValuesBefore) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBytes(&context, 0);

    EXPECT_THROW_TEXT(option->string("01, zz"), "Cannot set value '01, zz' for option B.",
                      "Invalid hexadecimal character 'z'.");
    EXPECT_EQ(option->string(), "01");
    // A value with an odd count of hex digits fails whole: neither 02 nor the lone digit is kept,
    // and "01" is left as it was.
    EXPECT_THROW_TEXT(option->string("02-0"), "Cannot set value '02-0' for option B.",
                      "Hex digit '0' at the end has no second digit; a byte is two hex digits.");
    EXPECT_EQ(option->string(), "01");
}

} // namespace
} // namespace tav
