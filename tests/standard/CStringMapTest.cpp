// CStringMapTest.cpp - the string map: parsing, text forms, ordering, lookups, typed getters and setters.
#include "standard/CStringMap.h"

#include "standard/CNumberConversion.h"
#include "standard/CTimeT.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using tav::CStringMap;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entries(const CStringMap& map) {
    return Entries(map.begin(), map.end());
}

// Keys sort, equal keys keep the order they were read in, blank lines add nothing, a line without
// '=' gets an empty value, and get returns the first duplicate.
TEST(CStringMap, ParsesLinesInKeyOrderKeepingDuplicates) {
    CStringMap map;
    EXPECT_TRUE(map.parse("a=1\nb = 2\n\nc\na=3"));
    EXPECT_EQ(entries(map), (Entries{{"a", "1"}, {"a", "3"}, {"b", "2"}, {"c", ""}}));
    EXPECT_EQ(map.get("a"), "1");
    EXPECT_EQ(map.string(), "a=1\na=3\nb=2\nc=\n");
    // parse adds to the map rather than replacing it: empty text succeeds and leaves all four
    // entries.
    EXPECT_TRUE(map.parse(""));
    EXPECT_EQ(map.size(), 4u);
}

struct ParseCase {
    const char* name;
    std::string text;
    Entries expected;
};

// Whitespace is pinned row by row: in "key \t=v" the tab before '=' goes but the space stays, an
// item without '=' keeps its inner tab, only the first '=' splits, '\r' stays in the value and
// blank-only lines add nothing.
const ParseCase kParseCases[] = {
    {"FurtherEqualsStayInValue", "k=v=w", {{"k", "v=w"}}},
    {"TabsAroundItemTrimmedAtEquals", "\tkey = value\t", {{"key", "value"}}},
    {"SpaceBeforeTabInKeyStays", "key \t=v", {{"key ", "v"}}},
    {"CarriageReturnStays", "a=1\r\nb=2", {{"a", "1\r"}, {"b", "2"}}},
    {"ItemWithoutEqualsKeepsTab", "  name\t  ", {{"name\t", ""}}},
    {"EmptyKey", "=x", {{"", "x"}}},
    {"BlankItemsDropped", "   \n \n", {}},
};

class CStringMapParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CStringMapParse, Entries) {
    CStringMap map;
    EXPECT_TRUE(map.parse(GetParam().text));
    EXPECT_EQ(entries(map), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CStringMap, CStringMapParse, testing::ValuesIn(kParseCases), tav::test::CaseName());

// With '"' as quote, a separator between quotes belongs to the value and the quotes are dropped.
TEST(CStringMap, QuoteCharacterKeepsSeparatorInsideValue) {
    const CStringMap map("\"a=1\"\n\"b=x\ny\"", "\n", '"');
    EXPECT_EQ(entries(map), (Entries{{"a", "1"}, {"b", "x\ny"}}));
}

// join wraps each pair in the quote and puts the map's separator between pairs, adding a trailing
// one when asked, and an empty first argument still gives ','; dump overwrites its target and ends
// with the separator.
TEST(CStringMap, JoinAndParseRoundTrip) {
    CStringMap map("a=1,b=2", ",");
    EXPECT_EQ(map.join(",", false, "'"), "'a=1','b=2'");
    EXPECT_EQ(map.join(",", true, "'"), "'a=1','b=2',");
    EXPECT_EQ(map.join("", false, ""), "a=1,b=2");
    std::string dumped = "old";
    map.dump(dumped);
    EXPECT_EQ(dumped, "a=1,b=2,");
    EXPECT_EQ(CStringMap().join(",", true, "'"), "");

    CStringMap quoted("", "\n", '"');
    quoted.add("k", "line1\nline2");
    quoted.add("j", "v");
    const CStringMap back(quoted.join("", false, "\""), "\n", '"');
    EXPECT_EQ(entries(back), entries(quoted));
}

// Ignoring case does not merge keys: "Name" and "NAME" stay two entries in the order read, and
// both get and operator[] reach the first.
TEST(CStringMap, CaseInsensitiveKeys) {
    CStringMap map(true);
    map.parse("Name=1\nNAME=2\nother=x");
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.get("name"), "1");
    map["name"] = "3";
    EXPECT_EQ(entries(map), (Entries{{"Name", "3"}, {"NAME", "2"}, {"other", "x"}}));
    // Bytes from 0x80 up sort before ASCII when case is ignored, after it otherwise.
    map.add("\xe9", "high");
    EXPECT_EQ(map.begin()->first, "\xe9");
    CStringMap sensitive;
    sensitive.add("\xe9", "high");
    sensitive.add("a", "low");
    EXPECT_EQ(sensitive.begin()->first, "a");
}

// Assignment copies entries but not the source's caseless order: the target stays case-sensitive,
// so "B" sorts before "a" and "b" is not found.
TEST(CStringMap, CopyAssignmentKeepsTargetKeyOrder) {
    CStringMap caseless("B=1\na=2", "\n", 0, true);
    CStringMap target;
    target.add("old", "x");
    target = caseless;
    EXPECT_EQ(entries(target), (Entries{{"B", "1"}, {"a", "2"}}));
    EXPECT_FALSE(target.exists("b"));
    EXPECT_TRUE(caseless.exists("b"));
}

// Through a CObject reference, text assignment parses and adds, while the map's own assignment
// from std::string or a C string empties it first.
TEST(CStringMap, TextAssignmentEmptiesButObjectAssignmentAdds) {
    CStringMap map;
    map.add("x", "1");
    tav::CObject& object = map;
    object = std::string("y=2");
    EXPECT_EQ(entries(map), (Entries{{"x", "1"}, {"y", "2"}}));
    map = std::string("y=2");
    EXPECT_EQ(entries(map), (Entries{{"y", "2"}}));
    map = "z=3";
    EXPECT_EQ(entries(map), (Entries{{"z", "3"}}));
    // The right side is a new string, "3=v", built before the assignment clears the map.
    map = map.get("z") + "=v";
    EXPECT_EQ(entries(map), (Entries{{"3", "v"}}));
}

// Assigning to itself keeps 2 entries, += with itself makes 4, append with itself 8, and merge
// with itself leaves the count unchanged.
TEST(CStringMap, SelfAssignmentAndSelfAppendAreSafe) {
    CStringMap map("a=1\nb=2");
    CStringMap& same = map;
    map = same;
    EXPECT_EQ(entries(map), (Entries{{"a", "1"}, {"b", "2"}}));
    map += same;
    EXPECT_EQ(entries(map), (Entries{{"a", "1"}, {"a", "1"}, {"b", "2"}, {"b", "2"}}));
    map.append(same);
    EXPECT_EQ(map.size(), 8u);
    map.merge(same);
    EXPECT_EQ(map.size(), 8u);
}

TEST(CStringMap, CombiningMaps) {
    CStringMap left("a=1\nb=2");
    const CStringMap right("b=3;c=4", ";");
    // operator+ keeps duplicates and takes the right operand's ';' separator.
    const CStringMap sum = left + right;
    EXPECT_EQ(entries(sum), (Entries{{"a", "1"}, {"b", "2"}, {"b", "3"}, {"c", "4"}}));
    EXPECT_EQ(sum.separator(), ";");

    CStringMap merged = left;
    // merge replaces the value of an existing key, so b becomes 3, and keeps the left separator;
    // append below adds both pairs, duplicating b.
    merged.merge(right);
    EXPECT_EQ(entries(merged), (Entries{{"a", "1"}, {"b", "3"}, {"c", "4"}}));
    EXPECT_EQ(merged.separator(), "\n");

    left.append(right);
    EXPECT_EQ(left.size(), 4u);
    EXPECT_EQ(left.separator(), "\n");
}

TEST(CStringMap, Lookups) {
    CStringMap map("a=1\nempty=\npath=C:\\dir\\\nroot=/");
    EXPECT_TRUE(map.exists("empty"));
    // exists accepts an empty value but hasValue does not, and a default replaces both a missing
    // key and an empty value.
    EXPECT_FALSE(map.hasValue("empty"));
    EXPECT_TRUE(map.hasValue("a"));
    EXPECT_EQ(map.get("missing"), "");
    EXPECT_EQ(map.get("empty", "d"), "d");
    EXPECT_EQ(map.get(std::string("a"), std::string("d")), "1");
    EXPECT_EQ(map.get("missing", std::string("d")), "d");
    // getPath drops a trailing backslash; "/" becomes empty text and the default "x" is not used.
    EXPECT_EQ(map.getPath("path", ""), "C:\\dir");
    EXPECT_EQ(map.getPath("root", "x"), "");
    EXPECT_EQ(map.size(), 4u); // lookups never insert
    map["new"] = "v";
    EXPECT_EQ(map.get("new"), "v");
}

TEST(CStringMap, ExpandResolvesEscapesAndPlaceholders) {
    const CStringMap map("dir=/tmp\nname=file\nself=x%self%y");
    // Each %key% becomes its value and the escape \x21 becomes '!'; a placeholder with no key
    // stays as written.
    EXPECT_EQ(map.expand("%dir%/%name%\\x21 %dir%"), "/tmp/file! /tmp");
    // A value holding its own placeholder is inserted once and not expanded again.
    EXPECT_EQ(map.expand("<%self%>"), "<x%self%y>");
    EXPECT_EQ(map.expand("%unknown%"), "%unknown%");
}

namespace {

/// k00=%k01%%k01%, k01=%k02%%k02%, ... k<n>=x: "%k00%" expands to 2^n characters.
CStringMap doublingChain(int n) {
    CStringMap map;
    // Indexes below 10 get a leading zero, so every key has three characters and each placeholder
    // five.
    auto key = [](int i) { return std::string(i < 10 ? "k0" : "k") + std::to_string(i); };
    for (int i = 0; i < n; ++i)
        map.set(key(i), "%" + key(i + 1) + "%%" + key(i + 1) + "%");
    map.set(key(n), "x");
    return map;
}

} // namespace

// Sixteen levels give 65536 characters; the widest step, 65536 placeholders of 5 characters, is
// 327680, still under 1048576.
TEST(CStringMap, ExpandFollowsDoublingChainsUpToTheLimit) {
    // The largest step holds 2^16 placeholders of five characters.
    EXPECT_EQ(doublingChain(16).expand("%k00%"), std::string(1u << 16, 'x'));
    // Twenty-one levels would give 2097152 characters, over 1048576, and forty levels throw the
    // same way instead of building 2^40.
    EXPECT_THROW_TEXT(doublingChain(21).expand("%k00%"), "Cannot expand text.",
                      "The expanded text is longer than 1048576 characters.");
    EXPECT_THROW_TEXT(doublingChain(40).expand("<%k00%>"), "Cannot expand text.",
                      "The expanded text is longer than 1048576 characters.");
}

// Only "true" in any letter case reads as true, so "yes" and "1" are false; the default applies to
// a missing key, but an empty value reads false.
TEST(CStringMap, GetBool) {
    const CStringMap map("yes=yes\none=1\nsp=true \ncap=True\nup=TRUE\nempty=");
    EXPECT_FALSE(map.getBool("yes"));
    EXPECT_FALSE(map.getBool("one"));
    EXPECT_TRUE(map.getBool("sp")); // the parser trims the blank
    EXPECT_TRUE(map.getBool("cap"));
    EXPECT_TRUE(map.getBool("up"));
    EXPECT_FALSE(map.getBool("missing"));
    EXPECT_TRUE(map.getBool("missing", true));
    EXPECT_FALSE(map.getBool("empty", true));

    CStringMap raw;
    raw.add("sp", "true ");
    // Added without the parser, "true " keeps its blank and reads false, and the default is not
    // used for a present value.
    EXPECT_FALSE(raw.getBool("sp", true));
}

TEST(CStringMap, NumberGetters) {
    const CStringMap map("l=-2147483648\nu=4294967295\ns=-5\nbig=18446744073709551615\nempty=\nbad=12x");
    EXPECT_EQ(map.getLong("l"), -2147483647 - 1);
    EXPECT_EQ(map.getULong("u"), 4294967295u);
    EXPECT_EQ(map.getShort("s"), -5);
    EXPECT_EQ(map.getUInt64("big"), 18446744073709551615ULL);
    EXPECT_EQ(map.getInt64("s"), -5);
    // Without a default an absent key and an empty value read as 0.
    EXPECT_EQ(map.getLong("missing"), 0);
    EXPECT_EQ(map.getULong("empty"), 0u);
    EXPECT_EQ(map.getLong("empty", 7), 7);
    EXPECT_EQ(map.getULong("missing", 8u), 8u);
    EXPECT_EQ(map.getInt64("missing", -9), -9);
    EXPECT_EQ(map.getUInt64("empty", 10u), 10u);
    EXPECT_EQ(map.getShort("empty", 11), 11);
    // A present value that overflows, or is signed for an unsigned getter, throws even when a
    // default is given.
    EXPECT_THROW_TEXT(map.getLong("u", 1), "Cannot deserialize number from text.",
                      "Value '4294967295' overflows 32 bits.");
    EXPECT_THROW_TEXT(map.getULong("s"), "Cannot deserialize number from text.",
                      "Invalid format '-5' appears signed.");
    EXPECT_THROW(map.getLong("bad", 1), tav::CNumberConversionException);
}

TEST(CStringMap, FloatingGetters) {
    const CStringMap map("abc=abc\nlead=2.5kg\nhuge=1e39");
    // A leading number is read and the rest ignored, so "2.5kg" is 2.5; text without one gives
    // getDouble's default but 0 from getFloat, and 1e39 is beyond float range and reads as
    // infinity.
    EXPECT_EQ(map.getDouble("abc", 2.5), 2.5);
    EXPECT_EQ(map.getFloat("abc", 2.5f), 0.0f);
    EXPECT_EQ(map.getDouble("lead", 0), 2.5);
    EXPECT_EQ(map.getFloat("missing", 1.5f), 1.5f);
    EXPECT_TRUE(std::isinf(map.getFloat("huge", 0)));
}

struct TimeSpanCase {
    const char* name;
    std::string value;
    uint32_t expected;
};

// Results are microseconds: us, ms, s, or no unit for seconds; an unknown unit or a blank before
// it gives the default 99 and empty text gives 0. In "1m5s" the digits form 15 and the letters ms,
// so 15 ms is 15000.
const TimeSpanCase kTimeSpanCases[] = {
    {"Milliseconds", "250ms", 250000},
    {"NoUnitIsSeconds", "3", 3000000},
    {"Microseconds", "10us", 10},
    {"Seconds", "2s", 2000000},
    {"UnknownUnit", "2m", 99},
    {"DigitsAnywhere", "1m5s", 15000},
    {"BlankIsPartOfUnit", "5 s", 99},
    {"Empty", "", 0},
    {"LargestFit", "4294967295us", 4294967295u},
};

class CStringMapTimeSpan : public testing::TestWithParam<TimeSpanCase> {};

TEST_P(CStringMapTimeSpan, Reads) {
    CStringMap map;
    map.add("t", GetParam().value);
    EXPECT_EQ(map.getTimeSpan("t", 99), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CStringMap, CStringMapTimeSpan, testing::ValuesIn(kTimeSpanCases),
                         tav::test::CaseName());

TEST(CStringMap, TimeSpanLimits) {
    CStringMap map;
    EXPECT_EQ(map.getTimeSpan("missing", 42), 42u);
    map.add("t", "4295s");
    // 4295 s is 4295000000 microseconds, beyond 4294967295, so it throws despite the default.
    EXPECT_THROW_TEXT(map.getTimeSpan("t", 0), "Cannot deserialize number from text.",
                      "Value '4295s' overflows 32 bits.");
}

TEST(CStringMap, SettersWriteDecimalText) {
    CStringMap map;
    map.set("text", std::string("v"));
    map.set("cstr", "w");
    map.set("flag", true);
    map.set("neg", static_cast<int16_t>(-3));
    map.set("i32", static_cast<int32_t>(-2147483647 - 1));
    map.set("u32", static_cast<uint32_t>(4294967295u));
    map.set("i64", static_cast<int64_t>(-5000000000LL));
    map.set("u64", static_cast<uint64_t>(18446744073709551615ULL));
    map.set("u8", static_cast<uint8_t>(200));
    map.set("ll", 7LL);
    map.set("f", 0.5f);
    map.set("d", 0.1);
    map.setMicroseconds("us", 5);
    map.setMilliseconds("ms", 6);
    map.setSeconds("s", 7);
    // bool writes true or false, a double 17 significant digits, so 0.1 is 0.10000000000000001,
    // and the time setters append their unit, which getTimeSpan scales back.
    EXPECT_EQ(map.string(),
              "cstr=w\nd=0.10000000000000001\nf=0.5\nflag=true\ni32=-2147483648\ni64=-5000000000\n"
              "ll=7\nms=6ms\nneg=-3\ns=7s\ntext=v\nu32=4294967295\nu64=18446744073709551615\n"
              "u8=200\nus=5us\n");
    EXPECT_EQ(map.getTimeSpan("ms", 0), 6000u);
    EXPECT_EQ(map.getTimeSpan("s", 0), 7000000u);
    map.add("flag", "second");
    // With two entries for flag, set rewrites the first one and adds none.
    map.set("flag", false);
    EXPECT_EQ(map.get("flag"), "false");
    EXPECT_EQ(map.count("flag"), 2u);
}

TEST(CStringMap, TimesAsSeconds) {
    CStringMap map;
    // The infinite time is written as -1 seconds and reads back as -1; a missing key or empty
    // value gives the default.
    map.set("forever", tav::CTimeT::infinite());
    map.set("t", tav::CTimeT(315626635));
    map.add("empty", "");
    EXPECT_EQ(map.get("forever"), "-1");
    EXPECT_EQ(map.getTime("t", tav::CTimeT(5)).seconds(), 315626635);
    EXPECT_EQ(map.getTime("forever", tav::CTimeT(5)).seconds(), -1);
    EXPECT_EQ(map.getTime("missing", tav::CTimeT(5)).seconds(), 5);
    EXPECT_EQ(map.getTime("empty", tav::CTimeT(6)).seconds(), 6);
}

TEST(CStringMap, ObjectTextFormIgnoresOwnSeparator) {
    CStringMap map("a=1;b=2", ";");
    EXPECT_EQ(static_cast<std::string>(map), "a=1\nb=2\n");
    // The text setter splits at ';' and reads nothing after the embedded NUL, so d arrives without
    // '=' and gets an empty value; the new entries join a=1 and b=2.
    EXPECT_TRUE(map.string(std::string("c=3;d\0=4", 8)));
    EXPECT_EQ(map.string(), "a=1\nb=2\nc=3\nd=\n");
}

} // namespace
