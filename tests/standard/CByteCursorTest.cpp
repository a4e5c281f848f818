// CByteCursorTest.cpp - checked reads, skips, peeks and declared-length sub-cursors of CByteCursor.
#include "standard/CByteCursor.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

// Seven bytes used by every test. Offsets in the expected texts count from the first of them.
const uint8_t kBytes[] = {0x30, 0x05, 0x02, 0x01, 0x7F, 0xAA, 0xBB};

} // namespace

TEST(CByteCursor, ReadsAdvanceAndCountOffsetAndRemaining) {
    tav::CByteCursor cursor(kBytes, sizeof kBytes);
    EXPECT_EQ(cursor.remaining(), 7u);
    // Each read names its field for the error text. readByte returns 0x30 and moves to offset 1.
    EXPECT_EQ(cursor.readByte("type"), 0x30);
    EXPECT_EQ(cursor.offset(), 1u);
    // Bytes 0x05 0x02 are read most significant first as 0x0502, leaving the cursor at offset 3.
    EXPECT_EQ(cursor.readBigEndian(2, "length"), 0x0502u);
    // read returns a pointer into the input and advances by the length, here to offset 5.
    const uint8_t* two = cursor.read(2, "value");
    EXPECT_EQ(two[0], 0x01);
    EXPECT_EQ(two[1], 0x7F);
    cursor.skip(1, "padding");
    EXPECT_EQ(cursor.offset(), 6u);
    EXPECT_EQ(cursor.remaining(), 1u);
    EXPECT_FALSE(cursor.atEnd());
    cursor.skip(1, "padding");
    EXPECT_TRUE(cursor.atEnd());
    // At the end a zero-length read is still possible.
    EXPECT_TRUE(cursor.canRead(0));
    EXPECT_FALSE(cursor.canRead(1));
}

TEST(CByteCursor, PeeksLeaveThePositionAlone) {
    tav::CByteCursor cursor(kBytes, sizeof kBytes);
    cursor.skip(2, "header");
    EXPECT_EQ(cursor.peekByte("type"), 0x02);
    // The second argument looks that many bytes ahead of the position: from offset 2, one ahead is
    // offset 3, which holds 0x01.
    EXPECT_EQ(cursor.peekByte("length", 1), 0x01);
    EXPECT_EQ(cursor.peek(3, "element")[2], 0x7F);
    EXPECT_EQ(cursor.offset(), 2u);
}

TEST(CByteCursor, SubCursorIsBoundedByItsDeclaredLengthAndKeepsFileOffsets) {
    tav::CByteCursor cursor(kBytes, sizeof kBytes);
    cursor.skip(2, "header");
    // sub consumes the three bytes from the parent, moving it from 2 to 5. The child keeps offsets
    // of the whole input, starting at 2.
    tav::CByteCursor value = cursor.sub(3, "value");
    EXPECT_EQ(cursor.offset(), 5u);
    EXPECT_EQ(value.remaining(), 3u);
    EXPECT_EQ(value.offset(), 2u);
    value.skip(2, "inner header");
    // Only one byte of the declared three is left at offset 4, although the parent's input goes
    // further. The failed read leaves the child at 4.
    EXPECT_THROW_TEXT(value.read(2, "inner value"), "Cannot read inner value at offset 4.",
                      "Length 2 is declared, 1 octet is present.");
    EXPECT_EQ(value.offset(), 4u);
}

TEST(CByteCursor, EmptyCursorReadsNothing) {
    // A null pointer gives an empty cursor even with length 5.
    tav::CByteCursor cursor(nullptr, 5);
    EXPECT_EQ(cursor.remaining(), 0u);
    EXPECT_NO_THROW(cursor.read(0, "nothing"));
    // Error texts use "octet" in the singular for one and the plural otherwise.
    EXPECT_THROW_TEXT(cursor.readByte("type"), "Cannot read type at offset 0.",
                      "Length 1 is declared, 0 octets are present.");
}

TEST(CByteCursor, TryFormsMoveNothingWhenTheBytesAreNotThere) {
    tav::CByteCursor cursor(kBytes, sizeof kBytes);
    uint64_t value = 7;
    EXPECT_TRUE(cursor.tryReadNumber(3, value));
    // Bytes 0x30 0x05 0x02 read as 0x300502. Then only four remain, so a read of five fails and
    // neither the value nor the position changes.
    EXPECT_EQ(value, 0x300502u);
    EXPECT_FALSE(cursor.tryReadNumber(5, value));
    EXPECT_FALSE(cursor.trySkip(5));
    EXPECT_EQ(value, 0x300502u);
    EXPECT_EQ(cursor.offset(), 3u);
    EXPECT_TRUE(cursor.trySkip(4));
    EXPECT_TRUE(cursor.atEnd());
    // A zero-width number succeeds and sets the value to 0.
    EXPECT_TRUE(cursor.tryReadNumber(0, value));
    EXPECT_EQ(value, 0u);
    // Nine octets make no number, even where they are there.
    const uint8_t ten[10] = {};
    tav::CByteCursor wide(ten, sizeof ten);
    EXPECT_FALSE(wide.tryReadNumber(9, value));
    EXPECT_EQ(wide.offset(), 0u);
}

struct ShortfallCase {
    std::string name;
    // Each case wraps one failing call in a function so one test body can run them all.
    std::function<void(tav::CByteCursor&)> operation;
    std::string message;
    std::string reason;
    std::string origin;
};

class CByteCursorShortfall : public testing::TestWithParam<ShortfallCase> {};

TEST_P(CByteCursorShortfall, FailsNamingWhatWhereAndBothLengthsAndStaysPut) {
    const ShortfallCase& c = GetParam();
    tav::CByteCursor cursor(kBytes, sizeof kBytes);
    cursor.skip(4, "header");
    // Every case starts at offset 4 with 3 bytes left, and after the failure the position must be
    // the same.
    EXPECT_THROW_TEXT(c.operation(cursor), c.message, c.reason);
    const tav::CException e = tav::test::catchException([&] { c.operation(cursor); });
    EXPECT_EQ(e.origin(), c.origin);
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(cursor.offset(), 4u);
    EXPECT_EQ(cursor.remaining(), 3u);
}

// With four bytes already read, adding this length to the offset would overflow size_t, yet the
// failure text must still state it in full.
constexpr size_t kHuge = std::numeric_limits<size_t>::max();

// peekByte reports its reach as ahead plus one, so ahead 3 declares 4, and it raises under peek's
// name. Ahead kHuge reports kHuge itself. readBigEndian refuses nine octets before looking at what
// is present.
const ShortfallCase kShortfallCases[] = {
    {"Read", [](tav::CByteCursor& c) { c.read(4, "value"); }, "Cannot read value at offset 4.",
     "Length 4 is declared, 3 octets are present.", "CByteCursor::read"},
    {"ReadLargestLength", [](tav::CByteCursor& c) { c.read(kHuge, "value"); },
     "Cannot read value at offset 4.",
     "Length " + std::to_string(kHuge) + " is declared, 3 octets are present.", "CByteCursor::read"},
    {"Skip", [](tav::CByteCursor& c) { c.skip(kHuge - 1, "padding"); }, "Cannot read padding at offset 4.",
     "Length " + std::to_string(kHuge - 1) + " is declared, 3 octets are present.", "CByteCursor::skip"},
    {"Peek", [](tav::CByteCursor& c) { c.peek(5, "element"); }, "Cannot read element at offset 4.",
     "Length 5 is declared, 3 octets are present.", "CByteCursor::peek"},
    {"PeekByteAhead", [](tav::CByteCursor& c) { c.peekByte("length", 3); }, "Cannot read length at offset 4.",
     "Length 4 is declared, 3 octets are present.", "CByteCursor::peek"},
    {"PeekByteLargestAhead", [](tav::CByteCursor& c) { c.peekByte("length", kHuge); },
     "Cannot read length at offset 4.",
     "Length " + std::to_string(kHuge) + " is declared, 3 octets are present.", "CByteCursor::peek"},
    {"SubLongerThanPresent", [](tav::CByteCursor& c) { c.sub(200, "option value"); },
     "Cannot read option value at offset 4.", "Length 200 is declared, 3 octets are present.",
     "CByteCursor::sub"},
    {"NumberWiderThanEightOctets", [](tav::CByteCursor& c) { c.readBigEndian(9, "counter"); },
     "Cannot read counter at offset 4.", "A number of 9 octets is longer than 8.",
     "CByteCursor::readBigEndian"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CByteCursorShortfall, testing::ValuesIn(kShortfallCases),
                         tav::test::CaseName());
