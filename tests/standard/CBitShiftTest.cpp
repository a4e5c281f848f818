// CBitShiftTest.cpp - bit shifts of byte runs and host/network byte order of integers.
#include "standard/CBitShift.h"
#include "standard/CByteOrderConversion.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tav::CBitShift;
using tav::CByteOrderConversion;

namespace {

// The count is int64_t so the table can hold negative and very large counts, and left picks the
// direction.
struct ShiftCase {
    const char* name;
    bool left;
    std::vector<unsigned char> input;
    int64_t bits;
    std::vector<unsigned char> expected;
};

// Each run is read as one big-endian number. 0x00FF shifted left 9 is 0x1FE00, which keeps its low
// 16 bits as 0xFE00. 0x001234 shifted left 12 keeps 0x234000, and 0xFF00 shifted right 12 gives
// 0x000F. Bits shifted past either end are lost and zeros come in, so counts of the full width or
// more clear the run.
const ShiftCase kShiftCases[] = {
    {"LeftByOne", true, {0x01, 0x80}, 1, {0x03, 0x00}},
    {"LeftByFour", true, {0x01, 0x80}, 4, {0x18, 0x00}},
    {"LeftByEight", true, {0x01, 0x80}, 8, {0x80, 0x00}},
    {"LeftByNineLosesAll", true, {0x01, 0x80}, 9, {0x00, 0x00}},
    {"LeftByNineKeepsLowBits", true, {0x00, 0xFF}, 9, {0xFE, 0x00}},
    {"LeftAcrossThreeBytes", true, {0x00, 0x12, 0x34}, 12, {0x23, 0x40, 0x00}},
    {"LeftByWholeWidth", true, {0xFF, 0xFF, 0xFF}, 24, {0x00, 0x00, 0x00}},
    {"LeftByHugeCount", true, {0xFF, 0xFF, 0xFF}, int64_t(1) << 62, {0x00, 0x00, 0x00}},
    {"LeftByZero", true, {0xAB, 0xCD}, 0, {0xAB, 0xCD}},
    {"RightByOne", false, {0x01, 0x80}, 1, {0x00, 0xC0}},
    {"RightByTwelve", false, {0xFF, 0x00}, 12, {0x00, 0x0F}},
    {"RightAcrossThreeBytes", false, {0x12, 0x34, 0x56}, 4, {0x01, 0x23, 0x45}},
    {"RightByMoreThanWidth", false, {0xFF, 0xFF, 0xFF}, 25, {0x00, 0x00, 0x00}},
    {"RightByZero", false, {0xAB, 0xCD}, 0, {0xAB, 0xCD}},
};

class CBitShiftCases : public ::testing::TestWithParam<ShiftCase> {};

} // namespace

TEST_P(CBitShiftCases, ShiftsAsOneBigEndianNumber) {
    const ShiftCase& c = GetParam();
    // Shifts a copy so the shared const table stays as written for the expected value.
    std::vector<unsigned char> bytes = c.input;
    if (c.left)
        CBitShift::left(bytes.data(), bytes.size(), c.bits);
    else
        CBitShift::right(bytes.data(), bytes.size(), c.bits);
    EXPECT_EQ(bytes, c.expected);
}

INSTANTIATE_TEST_SUITE_P(CBitShift, CBitShiftCases, ::testing::ValuesIn(kShiftCases), tav::test::CaseName());

// The message carries the refused count, and both directions share the same reason.
TEST(CBitShift, NegativeCountThrowsAndLeavesBufferUnchanged) {
    unsigned char bytes[2] = {0x01, 0x80};
    EXPECT_THROW_TEXT(CBitShift::left(bytes, 2, -1), "Cannot left shift by -1 bits.",
                      "Negative shift is not supported.");
    EXPECT_THROW_TEXT(CBitShift::right(bytes, 2, -7), "Cannot right shift by -7 bits.",
                      "Negative shift is not supported.");
    // A refused shift must not touch a single byte.
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x80);
    // Caught again to inspect the thrown object, which names the method as origin and "static" as
    // class.
    const tav::CException e = tav::test::catchException([&] { CBitShift::left(bytes, 2, -1); });
    EXPECT_EQ(e.className(), "static");
    EXPECT_EQ(e.origin(), "CBitShift::left");
}

TEST(CBitShift, EmptyBufferIsLeftAlone) {
    // A null pointer with zero length is accepted even with a non-zero count.
    EXPECT_NO_THROW(CBitShift::left(nullptr, 0, 5));
    EXPECT_NO_THROW(CBitShift::right(nullptr, 0, 5));
}

TEST(CByteOrderConversion, ReversesBytesOnLittleEndianHost) {
    // ASSERT stops the test on a big-endian host, where every expected value below would be wrong.
    ASSERT_FALSE(CByteOrderConversion::isBigEndian());
    EXPECT_EQ(CByteOrderConversion::hton64(uint64_t{0x0102030405060708}), uint64_t{0x0807060504030201});
    EXPECT_EQ(CByteOrderConversion::ntoh64(uint64_t{0x0807060504030201}), uint64_t{0x0102030405060708});
    // -2 is 0xFFFFFFFFFFFFFFFE, and reversing its eight bytes puts 0xFE first, giving
    // 0xFEFFFFFFFFFFFFFF.
    EXPECT_EQ(CByteOrderConversion::hton64(int64_t{-2}), int64_t(uint64_t{0xFEFFFFFFFFFFFFFF}));
    EXPECT_EQ(CByteOrderConversion::hton32(uint32_t{0x01020304}), uint32_t{0x04030201});
    EXPECT_EQ(CByteOrderConversion::ntoh32(int32_t{0x04030201}), int32_t{0x01020304});
    EXPECT_EQ(CByteOrderConversion::hton16(uint16_t{0x0102}), uint16_t{0x0201});
    EXPECT_EQ(CByteOrderConversion::ntoh16(int16_t{0x0201}), int16_t{0x0102});
    // A single byte has no order to reverse, so it comes back unchanged.
    EXPECT_EQ(CByteOrderConversion::hton8(static_cast<unsigned char>(0x7F)), 0x7F);
}

TEST(CByteOrderConversion, ReadsAndWritesFieldsOfAnyWidthMostSignificantFirst) {
    const uint8_t bytes[] = {0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    // The high bit of 0x81 is not sign-extended, so the result stays 0x810203. A width of 0 reads
    // nothing and yields 0.
    EXPECT_EQ(CByteOrderConversion::readBigEndian(bytes, 3), uint64_t{0x810203});
    EXPECT_EQ(CByteOrderConversion::readBigEndian(bytes, 8), uint64_t{0x8102030405060708});
    EXPECT_EQ(CByteOrderConversion::readBigEndian(bytes, 0), uint64_t{0});
    // The low-order bytes of the value: what does not fit the width is not written.
    uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // Only the low three bytes 01 02 03 are written and 0xAA is dropped. The return points just
    // past them, and the fourth byte keeps its 0xEE.
    EXPECT_EQ(CByteOrderConversion::writeBigEndian(out, 0xAA010203, 3), out + 3);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{0x01, 0x02, 0x03, 0xEE}));
}
