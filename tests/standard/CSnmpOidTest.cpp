// CSnmpOidTest.cpp - SNMP object identifiers: text form with '.', construction, copies and the exact reading.
#include "standard/CSnmpOid.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::CSnmpOid;

// The text has 13 arcs; index 6 is the seventh, 4491.
TEST(CSnmpOid, ReadsAndPrintsWithDots) {
    const CSnmpOid oid("1.3.6.1.4.1.4491.2.2.1.1.2.7", '.');
    EXPECT_EQ(oid.size(), 13u);
    EXPECT_EQ(oid[6], 4491u);
    EXPECT_EQ(oid.string(), "1.3.6.1.4.1.4491.2.2.1.1.2.7");
    // Arcs above 65535 print in hexadecimal and read back as the same number.
    const CSnmpOid large("1.3.65536.4294967295", '.');
    // 65536 prints as 0x10000 and 4294967295 as 0xffffffff, while 1 and 3 stay decimal; reading
    // that text back gives an equal identifier.
    EXPECT_EQ(large.string(), "1.3.0x10000.0xffffffff");
    EXPECT_EQ(CSnmpOid(large.string(), '.'), large);
}

// Arrays, copies, numeric paths, text assignment and a single number all print with '.' between
// arcs; a default identifier prints as empty text.
TEST(CSnmpOid, EveryConstructionPrintsWithDots) {
    const uint32_t arcs[] = {1, 3, 6, 1};
    const CSnmpOid fromArray(arcs, 4);
    EXPECT_EQ(fromArray.string(), "1.3.6.1");
    const CSnmpOid copy(fromArray);
    EXPECT_EQ(copy.string(), "1.3.6.1");
    const CSnmpOid fromPath(CNumericPath<uint32_t>(arcs, 4));
    EXPECT_EQ(fromPath.string(), "1.3.6.1");
    CSnmpOid assigned;
    assigned = std::string("2.5");
    EXPECT_EQ(assigned.string(), "2.5");
    EXPECT_EQ(CSnmpOid(7u).string(), "7");
    EXPECT_EQ(CSnmpOid().string(), "");
}

// The refusal carries the numeric path's own messages: 100 is the deepest path allowed.
TEST(CSnmpOid, RefusesMoreThanHundredArcs) {
    const uint32_t arcs[101] = {};
    EXPECT_THROW_TEXT(CSnmpOid(arcs, 101), "Cannot create numeric path.",
                      "Depth 101 is larger than the maximum allowed depth of 100.");
}

} // namespace

namespace {

struct ExactCase {
    const char* name;
    std::string text;
    /// The identifier read, printed; empty when the text is refused.
    std::string read;
    // Inner error text expected from readExact; empty means the text must be read.
    std::string reason;
};

// The rows pin the rules: blanks and tabs around the text are trimmed, 0x or 0X reads hex and a
// leading 0 octal (010 is 8, so 08 and 09 fail), each arc must fit 32 bits, the first arc is 0, 1
// or 2, the second is at most 39 under 0 or 1, and under 2 at most 4294967215, because BER writes
// the first two as 80 plus the second arc and 80 + 4294967215 = 4294967295.
const ExactCase kExactCases[] = {
    {"Decimal", " 1.3.6.1.4.1.4491 ", "1.3.6.1.4.1.4491", ""},
    {"NotationsThePrinterAndTheNumbersUse", "1.3.0x10000.0XFFFFFFFF.010", "1.3.0x10000.0xffffffff.8", ""},
    {"LargestFirstSubIdentifier", "2.4294967215.1", "2.0xffffffaf.1", ""},
    {"ArcBeyondThirtyTwoBits", "1.3.6.1.4294967296", "",
     "Arc 4294967296 of object identifier '1.3.6.1.4294967296' is beyond 4294967295."},
    {"ArcOfTwentyDigits", "1.3.6.1.99999999999999999999", "",
     "Arc 99999999999999999999 of object identifier '1.3.6.1.99999999999999999999' is beyond 4294967295."},
    {"NegativeArc", "1.3.6.1.-1", "", "Arc '-1' of object identifier '1.3.6.1.-1' is not a number."},
    {"NamedArc", "iso.3.6", "", "Arc 'iso' of object identifier 'iso.3.6' is not a number."},
    {"OctalNine", "1.3.09", "", "Arc '09' of object identifier '1.3.09' is not a number."},
    {"Empty", "", "", "The object identifier is empty."},
    {"OneArc", "1", "", "Object identifier '1' has one arc; BER writes two at least."},
    {"EmptyArc", "1..3", "", "Object identifier '1..3' has an empty arc."},
    {"TrailingDot", "1.3.", "", "Object identifier '1.3.' has an empty arc."},
    {"FirstArcBeyondTwo", "3.1", "",
     "Object identifier '3.1' starts with arc 3; the first arc is 0, 1 or 2."},
    {"SecondArcBeyondThirtyNine", "1.40", "",
     "Object identifier '1.40' has arc 40 under arc 1, which takes 0 to 39."},
    {"SecondArcBeyondThirtyNineUnderZero", "0.40", "",
     "Object identifier '0.40' has arc 40 under arc 0, which takes 0 to 39."},
    {"SecondArcThirtyNine", "1.39", "1.39", ""},
    {"OctalEight", "1.3.08", "", "Arc '08' of object identifier '1.3.08' is not a number."},
    // Counted on without a check, this arc would wrap round to 1.
    {"ArcOfSixtyFiveBits", "1.3.6.1.18446744073709551617", "",
     "Arc 18446744073709551617 of object identifier '1.3.6.1.18446744073709551617' is beyond 4294967295."},
    {"TabsAround", "\t1.3.6.1\t", "1.3.6.1", ""},
    {"FirstSubIdentifierBeyondThirtyTwoBits", "2.4294967216", "",
     "Object identifier '2.4294967216' has arc 4294967216 under arc 2, which takes 0 to 4294967215."},
};

class CSnmpOidExact : public testing::TestWithParam<ExactCase> {};

// Rows without a reason compare the printed reading; the others expect the outer message to quote
// the input and the inner one to hold the reason.
TEST_P(CSnmpOidExact, ReadsWhatBerWritesOrRefuses) {
    const ExactCase& c = GetParam();
    if (c.reason.empty()) {
        EXPECT_EQ(CSnmpOid::readExact(c.text).string(), c.read);
        return;
    }
    EXPECT_THROW_TEXT(CSnmpOid::readExact(c.text), "Cannot read object identifier '" + c.text + "'.",
                      c.reason);
}

INSTANTIATE_TEST_SUITE_P(Cases, CSnmpOidExact, testing::ValuesIn(kExactCases), tav::test::CaseName());

// "1.3" plus 98 copies of ".7" is 100 arcs and is accepted; one more arc makes 101 and is refused.
TEST(CSnmpOid, ExactReadingTakesAHundredArcsAndNoMore) {
    std::string text = "1.3";
    for (int i = 2; i < 100; ++i)
        text += ".7";
    EXPECT_EQ(CSnmpOid::readExact(text).size(), 100u);
    EXPECT_THROW_TEXT(CSnmpOid::readExact(text + ".7"), "Cannot read object identifier '" + text + ".7'.",
                      "Object identifier '" + text + ".7' has 101 arcs; at most 100 are written.");
}

} // namespace
