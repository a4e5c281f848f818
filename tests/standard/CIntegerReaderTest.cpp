// CIntegerReaderTest.cpp - the one integer reader: every notation the program reads, row by row.
#include "standard/CIntegerReader.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using tav::CIntegerNotation;
using tav::CIntegerReader;
using Fault = CIntegerReader::Fault;

constexpr uint64_t kMax64 = UINT64_MAX;

// One row of the reader table: the notation, the entry point, the fault readWhole must return, and
// the sign, magnitude, overflow flag and stop position the reading must hold.
struct ReadCase {
    const char* name;
    std::string text;
    CIntegerNotation notation;
    /// readWhole when true, else readLeading (whose fault is always None).
    bool whole;
    Fault fault;
    bool negative;
    // The value without its sign. On overflow it holds the largest value the notation allows.
    uint64_t magnitude;
    bool overflow;
    /// Where the digits stopped.
    size_t end;
};

// Named notations reused across the rows. ofWidth narrows the bit width and, with true, makes it
// signed.
constexpr CIntegerNotation kC = CIntegerReader::kC;
constexpr CIntegerNotation kDecimal = CIntegerReader::kDecimal;
constexpr CIntegerNotation kOidArc = CIntegerReader::kOidArc;
constexpr CIntegerNotation kTag = CIntegerReader::kTag;

// In " -0X1f " the blank, sign, prefix and two digits fill positions 0 to 5, so end is 6, and
// readWhole accepts the trailing blank. "0x" and "0xg" read only the 0 and stop at the x.
// "0x10000000000000000" stops at 19, which is two prefix characters plus 17 digits. Overflow
// saturates: "4294967296" in 32 bits gives 0xFFFFFFFF, and a signed 8-bit notation allows -128 but
// clamps 128 to 127. The arc and tag rows show a sign taken as no digit at position 0, with
// negative left false.
const ReadCase kReadCases[] = {
    // Option values and SNMP values differ on purpose: C's notation against the decimal of SNMP tools.
    {"COctal", "010", kC, true, Fault::None, false, 8, false, 3},
    {"DecimalLeadingZero", "010", kDecimal, true, Fault::None, false, 10, false, 3},
    {"CHex", "0x10", kC, true, Fault::None, false, 16, false, 4},
    {"DecimalRefusesHex", "0x10", kDecimal, true, Fault::TrailingText, false, 0, false, 1},
    {"CSignedHexInBlanks", " -0X1f ", kC, true, Fault::None, true, 31, false, 6},
    {"CPlus", "+7", kC, true, Fault::None, false, 7, false, 2},
    {"CMinusZero", "-0", kC, true, Fault::None, true, 0, false, 2},
    {"COctalNine", "09", kC, true, Fault::BadDigit, false, 0, false, 1},
    {"COctalNineAfterBlank", "0 9", kC, true, Fault::TrailingText, false, 0, false, 1},
    {"CHexPrefixWithoutDigit", "0x", kC, true, Fault::TrailingText, false, 0, false, 1},
    {"CHexPrefixBeforeNoHexDigit", "0xg", kC, true, Fault::TrailingText, false, 0, false, 1},
    {"CLetterAfterDigits", "3x", kC, true, Fault::TrailingText, false, 3, false, 1},
    {"CEmpty", "", kC, true, Fault::NoDigits, false, 0, false, 0},
    {"COnlyBlanks", "  ", kC, true, Fault::NoDigits, false, 0, false, 2},
    {"CSignAlone", "-", kC, true, Fault::NoDigits, true, 0, false, 1},
    {"CBlankAfterSign", "- 5", kC, true, Fault::NoDigits, true, 0, false, 1},
    {"CLargest", "18446744073709551615", kC, true, Fault::None, false, kMax64, false, 20},
    {"COverflow", "18446744073709551616", kC, true, Fault::Overflow, false, kMax64, true, 20},
    // Text after digits is named first; the overflow is still told.
    {"COverflowThenText", "99999999999999999999x", kC, true, Fault::TrailingText, false, kMax64, true, 20},
    {"CHexOverflow", "0x10000000000000000", kC, true, Fault::Overflow, false, kMax64, true, 19},
    {"C32Bits", "0xFFFFFFFF", kC.ofWidth(32), true, Fault::None, false, 0xFFFFFFFFu, false, 10},
    {"C32BitsOverflow", "4294967296", kC.ofWidth(32), true, Fault::Overflow, false, 0xFFFFFFFFu, true, 10},
    {"SignedLowest", "-9223372036854775808", kDecimal.ofWidth(64, true), true, Fault::None, true,
     uint64_t{1} << 63, false, 20},
    {"SignedHighestPlusOne", "9223372036854775808", kDecimal.ofWidth(64, true), true, Fault::Overflow, false,
     (uint64_t{1} << 63) - 1, true, 19},
    {"Signed8BitsLowest", "-128", kDecimal.ofWidth(8, true), true, Fault::None, true, 128, false, 4},
    {"Signed8BitsHighestPlusOne", "128", kDecimal.ofWidth(8, true), true, Fault::Overflow, false, 127, true,
     3},
    {"DecimalTrailingBlank", "12 ", kDecimal, true, Fault::None, false, 12, false, 2},
    // Arcs of object identifiers: C's prefixes, no sign, no blanks, 32 bits.
    {"ArcOctal", "010", kOidArc, true, Fault::None, false, 8, false, 3},
    {"ArcHex", "0x1f", kOidArc, true, Fault::None, false, 31, false, 4},
    {"ArcOctalEight", "08", kOidArc, true, Fault::BadDigit, false, 0, false, 1},
    {"ArcLargest", "4294967295", kOidArc, true, Fault::None, false, 0xFFFFFFFFu, false, 10},
    {"ArcOverflow", "4294967296", kOidArc, true, Fault::Overflow, false, 0xFFFFFFFFu, true, 10},
    {"ArcNoSign", "+5", kOidArc, true, Fault::NoDigits, false, 0, false, 0},
    {"ArcNoBlank", " 5", kOidArc, true, Fault::NoDigits, false, 0, false, 0},
    // A tag typed as a number: a leading 0 is no octal prefix.
    {"TagLeadingZeros", "0048", kTag, true, Fault::None, false, 48, false, 4},
    {"TagDecimalNotOctal", "010", kTag, true, Fault::None, false, 10, false, 3},
    {"TagHex", "0x30", kTag, true, Fault::None, false, 48, false, 4},
    {"TagNineAfterZero", "09", kTag, true, Fault::None, false, 9, false, 2},
    {"TagOverflow", "4294967296", kTag, true, Fault::Overflow, false, 0xFFFFFFFFu, true, 10},
    {"TagNoSign", "-1", kTag, true, Fault::NoDigits, false, 0, false, 0},
    // Other radices and widths.
    {"Hexadecimal", "fF", CIntegerNotation{.base = 16}, true, Fault::None, false, 255, false, 2},
    {"Binary", "1012", CIntegerNotation{.base = 2}, true, Fault::BadDigit, false, 5, false, 3},
    {"Byte", "255", CIntegerNotation{.bits = 8}, true, Fault::None, false, 255, false, 3},
    {"ByteOverflow", "256", CIntegerNotation{.bits = 8}, true, Fault::Overflow, false, 255, true, 3},
    // The lenient reading stops at the first character that is no digit and says where.
    {"LeadingStopsAtText", "12abc", kDecimal, false, Fault::None, false, 12, false, 2},
    {"LeadingSkipsBlanks", "  -7 rest", kC, false, Fault::None, true, 7, false, 4},
    {"LeadingStopsAtOctalNine", "0789", kC, false, Fault::None, false, 7, false, 2},
    {"LeadingWithoutDigits", "x1", kC, false, Fault::None, false, 0, false, 0},
    {"LeadingOverflowReadsOn", "4294967296 s", kDecimal.ofWidth(32), false, Fault::None, false, 0xFFFFFFFFu,
     true, 10},
};

class CIntegerReaderRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CIntegerReaderRead, Reads) {
    const ReadCase& c = GetParam();
    // readWhole returns the fault and fills the reading through its out parameter; readLeading
    // returns the reading itself.
    CIntegerReader::Reading reading;
    if (c.whole) {
        EXPECT_EQ(CIntegerReader::readWhole(c.text, c.notation, reading), c.fault);
    } else {
        reading = CIntegerReader::readLeading(c.text, c.notation);
    }
    // The fields are checked even when a fault is set, since the table gives the partial reading:
    // "3x" keeps 3, and "1012" in base 2 keeps 5, read from "101".
    EXPECT_EQ(reading.negative, c.negative);
    EXPECT_EQ(reading.magnitude, c.magnitude);
    EXPECT_EQ(reading.overflow, c.overflow);
    EXPECT_EQ(reading.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(CIntegerReader, CIntegerReaderRead, testing::ValuesIn(kReadCases),
                         tav::test::CaseName());

// twosComplement negates the magnitude modulo 2^64 when the reading is negative. -1 becomes 2^64 -
// 1, and a magnitude of 2^63 gives the bit pattern of INT64_MIN. A positive reading stays as it
// is.
TEST(CIntegerReader, TwosComplementNegatesTheMagnitude) {
    EXPECT_EQ(CIntegerReader::readLeading("-1", kDecimal).twosComplement(), kMax64);
    EXPECT_EQ(
        static_cast<int64_t>(
            CIntegerReader::readLeading("-9223372036854775808", kDecimal.ofWidth(64, true)).twosComplement()),
        INT64_MIN);
    EXPECT_EQ(CIntegerReader::readLeading("42", kDecimal).twosComplement(), 42u);
}

} // namespace
