// CArgBufferTest.cpp - typed message arguments: kinds, limits, heap strings and substitution.
#include "standard/CArgBuffer.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using tav::CArgBuffer;
using MessageArgs = CArgBuffer<100, 1024, 200>;

// Checks CArgBuffer<100, 1024, 200>, a buffer of typed message arguments. Each push stores one
// argument, arg(i) renders it as text, and substitute() puts the arguments into %N markers. The
// tests show a cap of 100 arguments and a 1024-octet data area. In that area a 199-character
// string takes 200 octets inline, while a longer one goes to the heap for 16. Hitting either limit
// is refused without change, and copies keep their own heap strings.
TEST(CArgBuffer, RendersEachKind) {
    MessageArgs b;
    b.push(static_cast<signed char>(-1)).push(static_cast<unsigned char>(255));
    b.push(static_cast<unsigned short>(65535)).push(true).push(false);
    // pushx renders hexadecimal with a 0x prefix, but zero renders as plain 0.
    b.pushx(255).pushx(0).push(-7).push(7u).push(2.5);
    b.push(static_cast<int64_t>(-5000000000LL)).push(static_cast<size_t>(4294967296ULL));
    b.push(std::string("abc")).push("x");
    const char* expected[] = {"-1", "255", "65535", "true",        "false",      "0xff", "0",
                              "-7", "7",   "2.5",   "-5000000000", "4294967296", "abc",  "x"};
    ASSERT_EQ(b.count(), std::size(expected));
    for (size_t i = 0; i < b.count(); ++i)
        EXPECT_EQ(b.arg(i), expected[i]) << "argument " << i;
}

TEST(CArgBuffer, HundredArgumentsFitAndTheNextThrows) {
    MessageArgs b;
    for (int i = 0; i < 100; ++i)
        b.push(static_cast<char>(i));
    EXPECT_THROW_TEXT(b.push(1), "Cannot process argument.", "Too many arguments.");
    EXPECT_EQ(b.count(), 100u);

    CArgBuffer<10, 2048, 200> small;
    for (int i = 0; i < 10; ++i)
        small.push(i);
    EXPECT_THROW_TEXT(small.push(1), "Cannot process argument.", "Too many arguments.");
}

TEST(CArgBuffer, LongStringsGoToTheHeap) {
    MessageArgs b;
    const std::string inlineText(199, 'a');
    const std::string heapText(200, 'b');
    b.push(inlineText);
    EXPECT_EQ(b.freeSpace(), 1024u - 200u);
    EXPECT_EQ(b.kind(0), tav::EArgKind::InlineString);
    b.push(heapText);
    EXPECT_EQ(b.freeSpace(), 1024u - 200u - 16u);
    EXPECT_EQ(b.kind(1), tav::EArgKind::HeapString);
    EXPECT_EQ(b.arg(1), heapText);
    // A length of 0 stores an empty string whatever text the pointer shows.
    b._push("abc", 0);
    EXPECT_EQ(b.arg(2), "");
}

TEST(CArgBuffer, FullDataAreaRefusesWithoutChange) {
    MessageArgs b;
    const std::string text(199, 'c');
    for (int i = 0; i < 5; ++i)
        b.push(text);
    b.push(1);
    // Five strings of 199 take 5*200 = 1000 octets and the integer takes the next 4, leaving 20. A
    // 30-character string does not fit, so it is refused and the count stays 6.
    EXPECT_EQ(b.freeSpace(), 20u);
    EXPECT_THROW_TEXT(b.push(std::string(30, 'd')), "Cannot process argument.", "Not enough buffer space.");
    EXPECT_EQ(b.count(), 6u);
    EXPECT_THROW_TEXT(b.pushs(nullptr), "Cannot push string argument.", "Invalid pointer.");
}

TEST(CArgBuffer, ArgumentOutOfBounds) {
    MessageArgs b;
    b.push(1);
    EXPECT_THROW_TEXT(b.arg(1), "Cannot access argument 1.", "Out of bounds.");
}

TEST(CArgBuffer, CopyOwnsItsHeapStrings) {
    const std::string heapText(300, 'h');
    MessageArgs copy;
    {
        MessageArgs source;
        source.push(heapText).push(5);
        // After the source is cleared and then destroyed, the copy still reads its heap string;
        // assigning the copy to itself keeps it too.
        copy = source;
        source.clear();
        EXPECT_EQ(source.count(), 0u);
        source.push(1);
        EXPECT_EQ(source.arg(0), "1");
    }
    EXPECT_EQ(copy.arg(0), heapText);
    MessageArgs& self = copy;
    copy = self;
    EXPECT_EQ(copy.arg(0), heapText);
}

struct SubstituteCase {
    const char* name;
    std::vector<std::string> args;
    std::string text;
    std::string expected;
};

class CArgBufferSubstitute : public testing::TestWithParam<SubstituteCase> {};

TEST_P(CArgBufferSubstitute, Renders) {
    MessageArgs b;
    for (const std::string& a : GetParam().args)
        b.push(a);
    std::string text = GetParam().text;
    b.substitute(text);
    EXPECT_EQ(text, GetParam().expected);
}

// Markers are 1-based and read with all their digits, so %10 is the tenth argument, not %1
// followed by 0. A marker without a matching argument, %0 and a lone percent sign stay as written,
// and inserted text is not searched again.
const SubstituteCase kSubstituteCases[] = {
    {"Adjacent", {"x"}, "%1%1", "xx"},
    {"Reordered", {"a", "b"}, "%2 %1", "b a"},
    {"MissingArgumentStays", {"a", "b"}, "%3", "%3"},
    {"InsertedTextIsNotRescanned", {"%2", "b"}, "%1", "%2"},
    {"WholeNumberIsRead", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "%10 %1", "ten 1"},
    {"NumberBeyondCountStays", {"a"}, "%12", "%12"},
    {"LonePercent", {"a"}, "100% %", "100% %"},
    {"PercentZero", {"a"}, "%0", "%0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CArgBufferSubstitute, testing::ValuesIn(kSubstituteCases),
                         tav::test::CaseName());
