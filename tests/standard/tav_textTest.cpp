// tav_textTest.cpp - the text helpers: escapes, tokens, quotes, trims, caseless compare, wildcards, paths,
// UTF-16.
#include "standard/tav_text.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

struct EscapeCase {
    const char* name;
    std::string input;
    std::string expected;
};

// HexStopsAtNonDigit: one digit followed by G still yields byte 4. HexWithoutDigits: "\x" followed
// by ZZ yields a NUL and then "!"; the s suffix keeps that NUL in the expected string. A NUL in
// the input ends processing, so "ab", NUL, "\x" gives "ab". A backslash at the end is dropped.
const EscapeCase kEscapeCases[] = {
    {"DoubleBackslash", "a\\\\b", "a\\b"},
    {"LineFeedAndReturn", "x\\ny\\rz", "x\ny\rz"},
    {"HexByte", "\\x41\\x7e", "A~"},
    {"HexStopsAtNonDigit", "\\x4G", "\x04"},
    {"HexWithoutDigits", "\\xZZ!", "\0!"s},
    {"OtherCharacterLosesBackslash", "\\t\\\"", "t\""},
    {"StopsAtNul", "ab\0\\x"s, "ab"},
    {"TrailingBackslashDropped", "abc\\", "abc"},
    {"OnlyBackslash", "\\", ""},
    {"Plain", "no escapes", "no escapes"},
};

class ProcessControlChars : public testing::TestWithParam<EscapeCase> {};

TEST_P(ProcessControlChars, Resolves) {
    EXPECT_EQ(tav::process_control_chars(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TavText, ProcessControlChars, testing::ValuesIn(kEscapeCases),
                         tav::test::CaseName());

// A hex escape cut off by the end of the text throws. One stopped by another character instead
// uses the digits it has, as in HexStopsAtNonDigit. The message quotes the whole input, and the
// free function reports the class name "static".
TEST(TavText, ShortHexEscapeThrowsWithWholeText) {
    EXPECT_THROW_TEXT(tav::process_control_chars("ab\\x4"),
                      "Cannot process control characters in text 'ab\\x4'.",
                      "Insufficient digits for a hex escape sequence.");
    EXPECT_THROW_TEXT(tav::process_control_chars("\\x"), "Cannot process control characters in text '\\x'.",
                      "Insufficient digits for a hex escape sequence.");
    const tav::CException e = tav::test::catchException([] { tav::process_control_chars("\\x"); });
    EXPECT_EQ(e.origin(), "::process_control_chars");
    EXPECT_EQ(e.className(), "static");
}

struct ExactEscapeCase {
    const char* name;
    std::string input;
    /// The bytes read, or the reason of the refusal.
    std::string expected;
    // When true, expected holds the reason text of the exception rather than the bytes read.
    bool refused;
};

// read_escapes takes only \\, \", \n, \r and \x with exactly two hex digits of either case, as in
// \xfF. Unlike process_control_chars, it reads a NUL in the input as a byte. TrailingBackslash is
// "abc", one escaped backslash, then a lone backslash at the end.
const ExactEscapeCase kExactEscapeCases[] = {
    {"EveryEscapeThePrinterWrites", "a\\\\\\\"\\n\\r\\x00\\xfF", "a\\\"\n\r\0\xff"s, false},
    {"NulBytesAreRead", "a\0\\n"s, "a\0\n"s, false},
    {"HexWithoutTwoDigits", "a\\xZZb", "Escape '\\xZZ' is not valid: \\x takes two hex digits.", true},
    {"HexCutShort", "a\\x4", "Escape '\\x4' is not valid: \\x takes two hex digits.", true},
    {"HexSecondDigitNone", "a\\x4gb", "Escape '\\x4g' is not valid: \\x takes two hex digits.", true},
    {"OtherCharacter", "C:\\new\\q",
     "Escape '\\q' is not valid; the escapes are \\\\, \\\", \\n, \\r and \\x with two hex digits.", true},
    {"Tab", "a\\tb",
     "Escape '\\t' is not valid; the escapes are \\\\, \\\", \\n, \\r and \\x with two hex digits.", true},
    {"TrailingBackslash", "abc\\\\\\", "A backslash at the end escapes nothing; a backslash is written \\\\.",
     true},
};

class ReadEscapes : public testing::TestWithParam<ExactEscapeCase> {};

// Read as typed or refused: the reader that documents and the value editor use.
TEST_P(ReadEscapes, ReadsExactlyOrRefuses) {
    const ExactEscapeCase& c = GetParam();
    if (!c.refused) {
        EXPECT_EQ(tav::read_escapes(c.input), c.expected);
        // Reading back what escape_control_chars writes must give the same bytes, so the printer
        // and this reader agree on every escape.
        EXPECT_EQ(tav::read_escapes(tav::escape_control_chars(c.expected)), c.expected);
        return;
    }
    // The message quotes the input as given, and the reason names the escape that was refused.
    EXPECT_THROW_TEXT(tav::read_escapes(c.input), "Cannot read the escapes of text '" + c.input + "'.",
                      c.expected);
}

INSTANTIATE_TEST_SUITE_P(TavText, ReadEscapes, testing::ValuesIn(kExactEscapeCases), tav::test::CaseName());

// Tab and bytes above 0x7f become \x with two uppercase hex digits; 0x7f itself is left as it is.
// Newline, return, quote and backslash get their short escapes. The s suffix on "\0" keeps the NUL
// in the string.
TEST(TavText, EscapeControlChars) {
    EXPECT_EQ(tav::escape_control_chars("\t"), "\\x09");
    EXPECT_EQ(tav::escape_control_chars("\x7f"), "\x7f");
    EXPECT_EQ(tav::escape_control_chars("\xe9"), "\\xE9");
    EXPECT_EQ(tav::escape_control_chars("a\n\r\"\\"), "a\\n\\r\\\"\\\\");
    EXPECT_EQ(tav::escape_control_chars("\0"s), "\\x00");
}

// All 256 byte values, NUL included, come back unchanged from escaping followed by
// process_control_chars.
TEST(TavText, EscapeThenProcessGivesEveryByteBack) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(tav::process_control_chars(tav::escape_control_chars(all)), all);
}

TEST(TavText, NextTokenKeepsQuotedSeparators) {
    std::string text = "a,'b,c',d";
    std::string token;
    // With ' as the quote character, the comma inside 'b,c' does not split, and the quotes stay in
    // the token. Each call removes the token and its separator from text, and it returns false
    // once text is empty.
    ASSERT_TRUE(tav::next_token(text, ',', token, '\''));
    EXPECT_EQ(token, "a");
    ASSERT_TRUE(tav::next_token(text, ',', token, '\''));
    EXPECT_EQ(token, "'b,c'");
    ASSERT_TRUE(tav::next_token(text, ',', token, '\''));
    EXPECT_EQ(token, "d");
    EXPECT_EQ(text, "");
    EXPECT_FALSE(tav::next_token(text, ',', token, '\''));

    // A trailing separator is consumed with "a" and leaves an empty text, so no empty token
    // follows.
    text = "a,";
    ASSERT_TRUE(tav::next_token(text, ',', token));
    EXPECT_EQ(token, "a");
    EXPECT_EQ(text, "");
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

// A trailing separator adds no token. A leading or doubled separator does add an empty token. An
// empty text adds nothing.
const SplitCase kSplitCases[] = {
    {"TrailingSeparatorEndsList", "a,b,", {"a", "b"}},
    {"LeadingSeparatorGivesEmptyToken", ",a", {"", "a"}},
    {"EmptyBetween", "a,,b", {"a", "", "b"}},
    {"Empty", "", {}},
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, Tokens) {
    // The list starts with "kept" to show that split appends to it rather than clearing it.
    std::vector<std::string> list{"kept"};
    tav::split(GetParam().text, list, ',');
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(list, expected);
}

INSTANTIATE_TEST_SUITE_P(TavText, Split, testing::ValuesIn(kSplitCases), tav::test::CaseName());

TEST(TavText, NextTokenStrSplitsOnlyAfterQuote) {
    std::string text = "\"a=1\"\n\"b=x\ny\"";
    std::string token;
    // With " as the quote character, the newline inside "b=x\ny" stays in the token.
    ASSERT_TRUE(tav::next_token_str(text, "\n", token, '"'));
    EXPECT_EQ(token, "\"a=1\"");
    ASSERT_TRUE(tav::next_token_str(text, "\n", token, '"'));
    EXPECT_EQ(token, "\"b=x\ny\"");
    EXPECT_FALSE(tav::next_token_str(text, "\n", token, '"'));

    // A separator of several characters is removed as a whole: "a::b::c" gives "a" and leaves
    // "b::c".
    text = "a::b::c";
    ASSERT_TRUE(tav::next_token_str(text, "::", token));
    EXPECT_EQ(token, "a");
    EXPECT_EQ(text, "b::c");

    // A separator at the start gives an empty token and is removed.
    text = "\nrest";
    ASSERT_TRUE(tav::next_token_str(text, "\n", token, '"'));
    EXPECT_EQ(token, "");
    EXPECT_EQ(text, "rest");

    // An empty separator takes the whole text as one token.
    text = "abc";
    ASSERT_TRUE(tav::next_token_str(text, "", token));
    EXPECT_EQ(token, "abc");
    EXPECT_EQ(text, "");
}

struct LastTokenCase {
    const char* name;
    std::string text;
    char quote;
    std::string token;
    std::string rest;
};

// last_token cuts after the last separator outside quotes. Without one, the whole text becomes the
// token and the rest is empty. A trailing separator gives an empty token and removes the separator
// from the rest.
const LastTokenCase kLastTokenCases[] = {
    {"Path", "a/b/c", 0, "c", "a/b"},
    {"LeadingSeparator", "/c", 0, "c", ""},
    {"NoSeparator", "abc", 0, "abc", ""},
    {"TrailingSeparator", "a/", 0, "", "a"},
    {"QuotedSeparator", "a/'b/c'", '\'', "'b/c'", "a"},
    {"AllQuoted", "'a/b'", '\'', "'a/b'", ""},
};

class LastToken : public testing::TestWithParam<LastTokenCase> {};

TEST_P(LastToken, CutsFromTheEnd) {
    std::string text = GetParam().text;
    std::string token;
    ASSERT_TRUE(tav::last_token(text, '/', token, GetParam().quote));
    EXPECT_EQ(token, GetParam().token);
    EXPECT_EQ(text, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(TavText, LastToken, testing::ValuesIn(kLastTokenCases), tav::test::CaseName());

// On an empty text it returns false and leaves token untouched ("x").
TEST(TavText, LastTokenOfEmptyIsFalse) {
    std::string text;
    std::string token = "x";
    EXPECT_FALSE(tav::last_token(text, '/', token));
    EXPECT_EQ(token, "x");
}

TEST(TavText, QuotesAndBrackets) {
    // unquote trims blanks, tabs and a leading newline but not a carriage return, so "\r\"abc\"\r"
    // comes back as it was. Two pairs of outer quotes come off ""a"b"", which leaves a"b.
    EXPECT_EQ(tav::unquote(" \"abc\"\t"), "abc");
    EXPECT_EQ(tav::unquote("\r\"abc\"\r"), "\r\"abc\"\r");
    EXPECT_EQ(tav::unquote("\n\"\"a\"b\"\" "), "a\"b");
    // quote adds only the quotes that are missing at either end, so "abc with a leading quote
    // gains only a closing one. Inner quotes are not escaped.
    EXPECT_EQ(tav::quote("\"abc"), "\"abc\"");
    EXPECT_EQ(tav::quote("a\"b"), "\"a\"b\"");
    // is_bracketed allows blanks but not a tab before the '['. A lone '[' and a blank text are not
    // bracketed.
    EXPECT_TRUE(tav::is_bracketed("  [x]  "));
    EXPECT_FALSE(tav::is_bracketed("\t[x]"));
    EXPECT_FALSE(tav::is_bracketed("["));
    EXPECT_FALSE(tav::is_bracketed("   "));
}

// One reading answers for every '[' it meets outside quotes as closing_bracket() of that '[' would.
TEST(TavText, ClosingBracketsAnswerForEveryBracketMet) {
    // At indexes 0, 3, 11, 16 and 19 are '['; the ']' at 8 is inside single quotes and the '[' at
    // 16 inside double quotes, so both are skipped. Pairs are listed as they close, and brackets
    // left open follow from the innermost out with npos. The return value is the quote still open
    // at the end, or 0 for none.
    const std::string text = "[a [b] ']' [c] \"[\" [d";
    std::vector<std::pair<size_t, size_t>> closes;
    EXPECT_EQ(tav::closing_brackets(text, 0, closes), 0);
    const size_t none = std::string::npos;
    EXPECT_EQ(closes, (std::vector<std::pair<size_t, size_t>>{{3, 5}, {11, 13}, {19, none}, {0, none}}));
    for (const auto& [open, close] : closes)
        EXPECT_EQ(tav::closing_bracket(text, open), close) << open;
    closes.clear();
    // The text ends inside 'y, so ' is returned, and [0 is listed as unclosed after [1, which
    // closed at 3.
    EXPECT_EQ(tav::closing_brackets("[[x] 'y", 0, closes), '\'');
    EXPECT_EQ(closes, (std::vector<std::pair<size_t, size_t>>{{1, 3}, {0, none}}));
    closes.clear();
    tav::closing_brackets("[[x]]", 0, closes);
    EXPECT_EQ(closes, (std::vector<std::pair<size_t, size_t>>{{1, 3}, {0, 4}}));
}

TEST(TavText, TrimsCountAndRespectMaximum) {
    std::string text = "xxxa";
    // The third argument caps how many characters are removed, 0 means no cap, and the return
    // value is the count removed: "xxxa" with cap 2 becomes "xa".
    EXPECT_EQ(tav::trim_left(text, 'x', 2), 2u);
    EXPECT_EQ(text, "xa");
    text = "xxxa";
    EXPECT_EQ(tav::trim_left(text, 'x', 0), 3u);
    EXPECT_EQ(text, "a");
    text = "ayyy";
    EXPECT_EQ(tav::trim_right(text, 'y', 1), 1u);
    EXPECT_EQ(text, "ayy");
    text = "yyy";
    EXPECT_EQ(tav::trim_right(text, 'y'), 3u);
    EXPECT_EQ(text, "");

    // One character class at a time: a TAB behind a space shields the space.
    text = "a \t";
    tav::trim_right(text, ' ');
    tav::trim_right(text, '\t');
    EXPECT_EQ(text, "a ");

    // trim_left_set removes any mix of the characters in its set. The '-' on the right stays
    // because the right-hand set lacks it.
    text = " \t-a- \t";
    tav::trim_left_set(text, " \t-");
    tav::trim_right_set(text, " \t");
    EXPECT_EQ(text, "a-");
    EXPECT_TRUE(tav::contains_char('b', "abc"));
    EXPECT_FALSE(tav::contains_char('d', "abc"));
}

TEST(TavText, ALineValueLosesWhatTheReaderDropsFromALine) {
    // The reader of a file drops the whole run of line ends, blanks and tabs at a line's end; a value
    // typed or pasted is read the same, or it would not open again as it was taken.
    EXPECT_EQ(tav::trim_line_value(" \t[2+1]\r\r\n"), "[2+1]");
    // The trailing run of returns, newlines, blanks and tabs is cut off, but a return inside the
    // value stays. Leading blanks and tabs go, while a leading "\r\n" stays.
    EXPECT_EQ(tav::trim_line_value("a \r \n\n"), "a");
    EXPECT_EQ(tav::trim_line_value("a\rb\r"), "a\rb");
    EXPECT_EQ(tav::trim_line_value("\r\na"), "\r\na");
    EXPECT_EQ(tav::trim_line_value("\r\n"), "");
}

TEST(TavText, EqualsNocaseIsAsciiOnly) {
    // Only ASCII letters fold, so 0xe9 and 0xc9 differ. The std::string form compares past an
    // embedded NUL, and nullptr equals an empty text.
    EXPECT_TRUE(tav::equals_nocase("Integer", "INTEGER"));
    EXPECT_TRUE(tav::equals_nocase("PHSSize", "PHSSIZE"));
    EXPECT_FALSE(tav::equals_nocase("abc", "abcd"));
    EXPECT_TRUE(tav::equals_nocase(std::string("ab\0x"s), std::string("AB\0y"s)));
    EXPECT_FALSE(tav::equals_nocase("\xe9", "\xc9"));
    EXPECT_TRUE(tav::equals_nocase("\xe9", "\xe9"));
    EXPECT_TRUE(tav::equals_nocase(nullptr, ""));
}

TEST(TavText, ReplaceNocaseSkipsEscapes) {
    std::string text = "Hello %NAME% and %name%";
    // Only the first match is replaced, found without regard to case. "%name%" at the end is left
    // alone.
    EXPECT_TRUE(tav::replace_nocase(text, "%name%", "x"));
    EXPECT_EQ(text, "Hello x and %name%");

    // A backslash hides the character after it, so the escaped "%a%" is not matched and only the
    // second one is replaced.
    text = "\\%a% %a%";
    EXPECT_TRUE(tav::replace_nocase(text, "%A%", "1"));
    EXPECT_EQ(text, "\\%a% 1");

    // Nor does an occurrence start at the escaped character itself.
    text = "\\ab";
    EXPECT_FALSE(tav::replace_nocase(text, "ab", "x"));
    EXPECT_TRUE(tav::replace_nocase(text, "B", "x"));
    EXPECT_EQ(text, "\\ax");

    // A pattern longer than the text, or an empty pattern, returns false and leaves the text as it
    // was.
    text = "ab";
    EXPECT_FALSE(tav::replace_nocase(text, "abc", "x"));
    EXPECT_FALSE(tav::replace_nocase(text, "", "x"));
    EXPECT_EQ(text, "ab");

    // The text may be passed as both pattern and replacement: "ab" becomes "abab".
    EXPECT_TRUE(tav::replace_nocase(text, text, text + text));
    EXPECT_EQ(text, "abab");
}

TEST(TavText, ReplaceCharReplacesEveryOccurrence) {
    EXPECT_EQ(tav::replace_char("a.b.c", '.', "::"), "a::b::c");
}

struct WildcardCase {
    const char* name;
    std::string pattern;
    std::string text;
    bool matches;
};

// EmptySetMatchesNothing: "[]" matches no character. In "[-c]", the leading '-' leaves a set that
// matches neither b nor c. In "[A-]]", the ']' right after '-' is the upper end of the range, so Z
// lies within it. An unclosed set matches nothing. ManyStars uses 200 a's with no b, so no way of
// spreading the stars can match.
const WildcardCase kWildcardCases[] = {
    {"StarMatchesEmpty", "*", "", true},
    {"EmptyMatchesEmpty", "", "", true},
    {"EmptyRefusesText", "", "a", false},
    {"StarBetween", "a*b", "axxb", true},
    {"StarEmptyRun", "a*b", "ab", true},
    {"StarNoTrailing", "a*b", "abx", false},
    {"StarQuestionNeedsOne", "*?", "", false},
    {"Question", "a?c", "abc", true},
    {"CaseSensitive", "abc", "ABC", false},
    {"NegatedRange", "[^a-c]x", "dx", true},
    {"NegatedRangeRefuses", "[^a-c]x", "bx", false},
    {"Set", "[xyz]", "y", true},
    {"EmptySetMatchesNothing", "[]a", "a", false},
    {"LeadingDashMatchesNothing", "[-c]", "b", false},
    {"LeadingDashSwallowsUpperEnd", "[-c]", "c", false},
    {"BracketAsUpperEnd", "[A-]]", "Z", true},
    {"EscapedStar", "\\*", "*", true},
    {"EscapedStarRefusesOther", "\\*", "a", false},
    {"UnclosedSet", "[abc", "a", false},
    {"UnclosedNegatedSet", "[^", "a", false},
    {"TrailingDashInSet", "[a-", "a", false},
    {"StarThenUnclosedSet", "*[a", "xxa", false},
    {"TrailingBackslashIsLiteral", "a\\", "a\\", true},
    {"SignedRange", "[\x01-\x7f]", "\x80", false},
    {"ManyStars", "*a*a*a*a*a*a*a*a*b", std::string(200, 'a'), false},
};

class WildcardMatch : public testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardMatch, Matches) {
    EXPECT_EQ(tav::wildcard_match(GetParam().pattern, GetParam().text), GetParam().matches);
    // The C-string form is the matcher itself, taking the text first.
    EXPECT_EQ(tav::wildcard_match(GetParam().text.c_str(), GetParam().pattern.c_str()), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(TavText, WildcardMatch, testing::ValuesIn(kWildcardCases), tav::test::CaseName());

// has_control_chars is true for 0x7f and any byte from 0x80 up. is_printable accepts "\r\n", 0x7f
// and the empty text, but refuses a tab and the two UTF-8 bytes of an accented letter.
TEST(TavText, CharacterTests) {
    EXPECT_FALSE(tav::has_control_chars("abc"));
    EXPECT_TRUE(tav::has_control_chars("a\x80"));
    EXPECT_TRUE(tav::has_control_chars("\x7f"));
    EXPECT_TRUE(tav::is_printable("line\r\n"));
    EXPECT_TRUE(tav::is_printable("\x7f"));
    EXPECT_TRUE(tav::is_printable(""));
    EXPECT_FALSE(tav::is_printable("a\tb"));
    EXPECT_FALSE(tav::is_printable("\xc3\xa9"));
}

struct CheckPathCase {
    const char* name;
    std::string path;
    bool valid;
    std::string stripped;
};

// check_path strips a leading "./" or "..\" and a trailing "/" or "/..". A ".." anywhere else,
// even inside a name as in "a..b", is refused and leaves the path unchanged. An empty result is
// refused.
const CheckPathCase kCheckPathCases[] = {
    {"StripsBothEnds", "./dir/file/", true, "dir/file"},
    {"RefusesParentInside", "a/../b", false, "a/../b"},
    {"NothingLeft", "./", false, ""},
    {"LeadingParentIsStripped", "..\\x", true, "x"},
    {"TrailingParentIsStripped", "x/..", true, "x"},
    {"DotsInsideANameAreParents", "a..b", false, "a..b"},
    {"Empty", "", false, ""},
};

class CheckPath : public testing::TestWithParam<CheckPathCase> {};

TEST_P(CheckPath, StripsInPlace) {
    std::string path = GetParam().path;
    EXPECT_EQ(tav::check_path(path), GetParam().valid);
    EXPECT_EQ(path, GetParam().stripped);
}

INSTANTIATE_TEST_SUITE_P(TavText, CheckPath, testing::ValuesIn(kCheckPathCases), tav::test::CaseName());

struct SplitPathCase {
    const char* name;
    std::string path;
    std::string directory;
    std::string file;
};

// The split is made at whichever comes last of '/' and '\', and that separator is in neither part.
// Without a separator, the whole path is the file.
const SplitPathCase kSplitPathCases[] = {
    {"SeparatorFirst", "/file", "", "file"}, {"SeparatorLast", "dir/", "dir", ""},
    {"NoSeparator", "name", "", "name"},     {"LastOfEitherKind", "a\\b/c", "a\\b", "c"},
    {"BackslashLast", "a/b\\c", "a/b", "c"}, {"Empty", "", "", ""},
};

class SplitPath : public testing::TestWithParam<SplitPathCase> {};

TEST_P(SplitPath, AtTheLastSeparator) {
    // Both parts are emptied first.
    std::string directory = "old";
    std::string file = "old";
    tav::split_path(GetParam().path, directory, file);
    EXPECT_EQ(directory, GetParam().directory);
    EXPECT_EQ(file, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(TavText, SplitPath, testing::ValuesIn(kSplitPathCases), tav::test::CaseName());

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// U+1F600 lies beyond 16 bits, so its four UTF-8 bytes become a surrogate pair. The s suffix
// carries the embedded NUL through both directions.
const Utf8Case kUtf8Cases[] = {
    {"Empty", "", u""},
    {"Ascii", "abc", u"abc"},
    {"TwoBytes", "\xc3\xa9", u"\u00e9"},
    {"ThreeBytes", "\xe2\x82\xac", u"\u20ac"},
    {"FourBytesBecomePair", "\xf0\x9f\x98\x80", u"\U0001F600"},
    {"EmbeddedNul", "a\0b"s, u"a\0b"s},
};

class Utf8RoundTrip : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8RoundTrip, BothWays) {
    EXPECT_EQ(tav::widen(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(tav::narrow(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(TavText, Utf8RoundTrip, testing::ValuesIn(kUtf8Cases), tav::test::CaseName());

// Each byte of what forms no well-formed sequence becomes one replacement character.
const Utf8Case kMalformedUtf8Cases[] = {
    {"ByteThatStartsNoSequence",
     "a\xff"
     "b",
     u"a\ufffdb"},
    {"CutShortAtTheEnd", "\xc3", u"\ufffd"},
    {"OverlongTwoByteForm", "\xc0\xaf", u"\ufffd\ufffd"},
    {"OverlongThreeByteForm", "\xe0\x80\x80", u"\ufffd\ufffd\ufffd"},
    {"EncodedSurrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
    {"ThreeByteFormCutShort", "\xe2\x82", u"\ufffd\ufffd"},
};

class MalformedUtf8 : public testing::TestWithParam<Utf8Case> {};

// Only widen is checked here: narrow writes U+FFFD as EF BF BD, so these inputs do not come back
// as the malformed bytes.
TEST_P(MalformedUtf8, BecomesReplacementCharacters) {
    EXPECT_EQ(tav::widen(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(TavText, MalformedUtf8, testing::ValuesIn(kMalformedUtf8Cases),
                         tav::test::CaseName());

TEST(TavText, LoneSurrogatesBecomeReplacement) {
    // narrow writes an unpaired high surrogate (0xD800) or low surrogate (0xDC00) as U+FFFD, the
    // three bytes EF BF BD.
    EXPECT_EQ(tav::narrow(u"a"s + char16_t(0xD800)), "a\xef\xbf\xbd");
    EXPECT_EQ(tav::narrow(std::u16string(1, char16_t(0xDC00)) + u"b"), "\xef\xbf\xbd"
                                                                       "b");
}

TEST(TavText, WidenBytesSignExtends) {
    // widen_bytes does no UTF-8 decoding. Each byte becomes one unit by sign extension: 0x80
    // becomes 0xFF80 and 0xFF becomes 0xFFFF, while 'A' stays 0x41.
    EXPECT_EQ(tav::widen_bytes("A\x80\xff"), (std::u16string{u'A', char16_t(0xFF80), char16_t(0xFFFF)}));
}

} // namespace
