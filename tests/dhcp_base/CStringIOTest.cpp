// CStringIOTest.cpp - string options: bytes, terminators and prefixes; quoted text that always reads back.
#include "dhcp_base/CStringIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::decodeHex;
using test::encodeHex;
using test::FakeContext;
using test::makeOption;
using Strings = std::vector<std::string>;

// Tests how string options move between quoted text and TLV bytes under the null_terminated and
// len_prefix_width settings, all under tag 4 with the name S. Each case sets text, checks the
// encoded bytes, then decodes those bytes into a fresh option and checks the text it prints. Other
// tests cover zero bytes inside values, an empty value, a prefixed item that runs past the value,
// and round trips of awkward byte strings through string() and json(). They also cover how set
// text is split, trimmed and unescaped, the refusal texts for bad quotes and escapes, and a
// too-small output buffer.
CGeneralPtr<COption> makeString(CDHCPContext* context, const std::string& settings = "") {
    return makeOption<CStringOption>(context, "tagpath=4\ntype=string\nname=S\n" + settings);
}

// One row of the table: option settings, text to set, the expected hex of the whole TLV (tag,
// length, value), and the text printed after decoding those bytes.
struct StringCase {
    std::string name;
    std::string settings;
    std::string text;
    std::string bytes;
    std::string decoded; // the text of what the bytes read back as
};

class CStringIOTable : public testing::TestWithParam<StringCase> {};

TEST_P(CStringIOTable, TextBytesText) {
    const StringCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context, c.settings);
    // string() with an argument appends the parsed values; the option starts empty, so only this
    // text's values are held.
    option->string(c.text);

    EXPECT_EQ(encodeHex(*option), c.bytes);

    // A second option with the same settings reads the bytes, so the decoded text depends only on
    // the bytes and settings.
    CGeneralPtr<COption> decoded = makeString(&context, c.settings);
    // decodeHex must consume every byte of the TLV, tag and length included.
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    EXPECT_EQ(decoded->string(), c.decoded);
}

// NullTerminated: length 4 is "abc" plus 00. PrefixedWithEmptyValue: prefix 02 then "ab", then
// prefix 00 for the empty value. PrefixCountsTheTerminator: the 2-byte prefix 00 02 counts 'a' and
// its 00. ValuesRunTogetherWithoutPrefix: with neither setting the bytes carry no boundary, so
// "ab" and "c" read back as one value "abc". EscapedBytesTravelRaw: \x09 and \n become the raw
// bytes 09 and 0A.
const StringCase kStringCases[] = {
    {"NullTerminated", "null_terminated=true", "\"abc\"", "04 04 61 62 63 00", "\"abc\""},
    {"PrefixedWithEmptyValue", "len_prefix_width=1", "\"ab\", \"\"", "04 04 02 61 62 00", "\"ab\", \"\""},
    {"PrefixCountsTheTerminator", "len_prefix_width=2\nnull_terminated=true", "\"a\"", "04 04 00 02 61 00",
     "\"a\""},
    {"ValuesRunTogetherWithoutPrefix", "", "\"ab\", \"c\"", "04 03 61 62 63", "\"abc\""},
    {"EscapedBytesTravelRaw", "", "\"a\\x09\\n\"", "04 03 61 09 0A", "\"a\\x09\\n\""},
};

// CaseName names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(Values, CStringIOTable, testing::ValuesIn(kStringCases), test::CaseName());

TEST(CStringIO, ValueWithoutPrefixKeepsItsZeroBytesAndLosesOnlyItsTerminator) {
    FakeContext context;
    CGeneralPtr<COption> terminated = makeString(&context, "null_terminated=true");
    CGeneralPtr<COption> plain = makeString(&context);

    // The value bytes are 61 62 63 00 64; the last byte is 64, not zero, so all five bytes stay,
    // inner zero included, and 7 bytes are consumed.
    EXPECT_EQ(decodeHex(*terminated, "04 05 61 62 63 00 64"), 7u);
    EXPECT_EQ(terminated->storage<Strings>(), Strings{std::string("abc\0d", 5)});
    // A zero byte inside a value prints as the escape \x00.
    EXPECT_EQ(terminated->string(), "\"abc\\x00d\"");
    // Without null_terminated, even the trailing 00 belongs to the value, so six bytes are stored
    // and written back unchanged.
    EXPECT_EQ(decodeHex(*plain, "04 06 61 62 00 00 63 00"), 8u);
    EXPECT_EQ(plain->storage<Strings>(), Strings{std::string("ab\0\0c\0", 6)});
    EXPECT_EQ(encodeHex(*plain), "04 06 61 62 00 00 63 00");

    // The escapes read back as the same bytes.
    CGeneralPtr<COption> copy = makeString(&context);
    // Setting the printed text of the plain option must rebuild the exact six bytes, zeros
    // included.
    copy->string(plain->string());
    EXPECT_EQ(encodeHex(*copy), "04 06 61 62 00 00 63 00");
    // A terminated string that holds a zero byte before its terminator writes both again.
    CGeneralPtr<COption> gold = makeString(&context, "null_terminated=true");
    // Value 67 6F 6C 64 00 00: the round trip must give the same eight bytes, both zeros included.
    EXPECT_EQ(decodeHex(*gold, "04 06 67 6F 6C 64 00 00"), 8u);
    EXPECT_EQ(encodeHex(*gold), "04 06 67 6F 6C 64 00 00");
}

TEST(CStringIO, ZeroLengthValueIsOneEmptyStringWrittenBackAsTagAndZeroLength) {
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context);

    // A length of zero still yields one value, the empty string, rather than no values.
    EXPECT_EQ(decodeHex(*option, "04 00"), 2u);
    EXPECT_EQ(option->storage<Strings>(), Strings{""});
    EXPECT_EQ(encodeHex(*option), "04 00");
}

TEST(CStringIO, PrefixedItemReachingPastTheValueIsDropped) {
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context, "len_prefix_width=1");

    // Length 5: prefix 02 takes "ab", then prefix 05 asks for five bytes where only 63 is left, so
    // that item is left out; the whole 7-byte TLV is still consumed.
    EXPECT_EQ(decodeHex(*option, "04 05 02 61 62 05 63"), 7u);
    EXPECT_EQ(option->storage<Strings>(), Strings{"ab"});
}

TEST(CStringIO, TabPrintsAsHexEscapeAndJsonIsQuotedToo) {
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context);
    // Values are placed in storage directly, bypassing text parsing.
    option->storage<Strings>() = {"a\tb", "c\"d"};

    // The tab prints as \x09 and the inner double quote as \"; values are joined by ", ".
    EXPECT_EQ(option->string(), "\"a\\x09b\", \"c\\\"d\"");
    EXPECT_EQ(option->json(), option->string());
}

// Every byte string must come back from the text it prints: quotes at either end, commas after quotes,
// backslashes, blanks at the ends, control and high bytes, an empty string.
TEST(CStringIO, EveryStringReadsBackFromItsText) {
    // Each value hits one hazard of the printed form: quotes at either end, a quote-comma-quote
    // run, backslashes, outer blanks, a zero byte, high and control bytes, the empty string, a
    // lone comma, and text that looks like an escape.
    const Strings values = {"\"leading",
                            "trailing\"",
                            "\"",
                            "a\",\"b",
                            "back\\slash\\",
                            " padded ",
                            std::string("nul\0byte", 8),
                            "\x80\xff\r\n",
                            "",
                            ",",
                            "\\x41"};
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context);
    option->storage<Strings>() = values;

    CGeneralPtr<COption> parsed = makeString(&context);
    // string() output parsed back must give the exact list, order and count included.
    parsed->string(option->string());
    EXPECT_EQ(parsed->storage<Strings>(), values);
    CGeneralPtr<COption> fromJson = makeString(&context);
    // json() output must round trip the same way.
    fromJson->json(option->json());
    EXPECT_EQ(fromJson->storage<Strings>(), values);
}

TEST(CStringIO, SetAppendsUnquotedPiecesAndNothingForEmptyText) {
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context);
    // A quoted piece is stored without its quotes.
    option->string("\"x\"");
    // Empty text appends nothing.
    option->string("");
    // Bare pieces are cut at commas and trimmed of outer blanks; a quoted piece keeps its inner
    // blank.
    option->string(" plain , \"two words\" ");

    EXPECT_EQ(option->storage<Strings>(), (Strings{"x", "plain", "two words"}));
}

TEST(CStringIO, QuoteThatIsNotClosedThrowsAddingNothing) {
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context);

    // The reason explains the unclosed quote; the message echoes the full text and the option
    // name.
    EXPECT_THROW_TEXT(option->string("\"a\", \"b"), "Cannot set value '\"a\", \"b' for option S.",
                      "A double quote is not closed.");
    // The complete first piece "a" is not appended either, so the whole text is checked before
    // anything is stored.
    EXPECT_TRUE(option->storage<Strings>().empty());
}

// A quoted text is read with the printer's escapes only; a bare one is taken as it stands.
TEST(CStringIO, QuotedEscapesAreExactAndBareTextIsLiteral) {
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context);
    option->string("C:\\new\\q, \"a\\\\b\\x41\"");
    EXPECT_EQ(option->storage<Strings>(), (Strings{"C:\\new\\q", "a\\bA"}));

    // \x needs exactly two hex digits; \x4 followed by the closing quote is refused.
    EXPECT_THROW_TEXT(option->string("\"a\\x4\""), "Cannot set value '\"a\\x4\"' for option S.",
                      "Escape '\\x4' is not valid: \\x takes two hex digits.");
    // Inside quotes \n is an allowed escape but \q is not, so the whole text fails.
    EXPECT_THROW_TEXT(
        option->string("\"ok\", \"C:\\new\\q\""), "Cannot set value '\"ok\", \"C:\\new\\q\"' for option S.",
        "Escape '\\q' is not valid; the escapes are \\\\, \\\", \\n, \\r and \\x with two hex digits.");
    // The two values from the first set remain; the valid "ok" of the failed text was not
    // appended.
    EXPECT_EQ(option->storage<Strings>().size(), 2u);
}

TEST(CStringIO, OutputBufferTooSmallThrows) {
    FakeContext context;
    CGeneralPtr<COption> option = makeString(&context);
    // Four value bytes plus the tag and length bytes must be written.
    option->string("\"abcd\"");
    std::vector<uint8_t> buffer(3);

    // valueOutput is given 3 bytes, too few for "abcd"; the message names the option by its tag,
    // 4.
    EXPECT_THROW_TEXT(option->valueOutput(buffer.data(), 3, nullptr),
                      "Cannot output binary data for option 4.", "Output buffer is too small.");
}

} // namespace
} // namespace tav
