// QCIntegerEntryTest.cpp - the integer entry over the full signed and unsigned 64-bit ranges.
#include "dhcp_ui/QCIntegerEntry.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using tav::QCIntegerEntry;

TEST(QCIntegerEntry, HoldsTheWholeUnsigned64BitRange) {
    QCIntegerEntry entry;
    entry.setUnsignedRange(0, std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(entry.setValueText("18446744073709551615"));
    EXPECT_EQ(entry.cleanText(), "18446744073709551615");
    EXPECT_FALSE(entry.setValueText("18446744073709551616"));
    EXPECT_FALSE(entry.setValueText("-1"));
    EXPECT_FALSE(entry.setValueText("12x"));
    EXPECT_EQ(entry.cleanText(), "18446744073709551615");
    entry.stepBy(1);
    EXPECT_EQ(entry.cleanText(), "18446744073709551615");
}

TEST(QCIntegerEntry, HoldsTheWholeSigned64BitRange) {
    QCIntegerEntry entry;
    entry.setSignedRange(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(entry.setValueText("-9223372036854775808"));
    entry.stepBy(-1);
    EXPECT_EQ(entry.cleanText(), "-9223372036854775808");
    entry.stepBy(2);
    EXPECT_EQ(entry.cleanText(), "-9223372036854775806");
    EXPECT_FALSE(entry.setValueText("9223372036854775808"));
}

TEST(QCIntegerEntry, StepsAcrossZeroAndKeepsTheSuffixOutOfTheValue) {
    QCIntegerEntry entry;
    entry.setSignedRange(-128, 127);
    entry.setSuffix(" ms");
    entry.setValueText("-1");
    entry.stepBy(2);
    EXPECT_EQ(entry.cleanText(), "1");
    EXPECT_EQ(entry.text(), "1 ms");
    entry.setValueText("127");
    entry.stepBy(1);
    EXPECT_EQ(entry.cleanText(), "127");
}

// Typing keeps what is typed, out of range too, so that the dialog refuses it by name instead of the
// entry turning 300 into 30 or 30 into 0; only what is no number at all is dropped.
TEST(QCIntegerEntry, TypingKeepsANumberOutsideTheRangeForTheDialogToRefuse) {
    QCIntegerEntry entry;
    entry.setUnsignedRange(0, 255);
    entry.show();
    entry.selectAll();
    QTest::keyClicks(&entry, "300");
    EXPECT_EQ(entry.cleanText(), "300");
    EXPECT_EQ(entry.text(), "300");
    entry.selectAll();
    QTest::keyClicks(&entry, "-5x");
    EXPECT_EQ(entry.cleanText(), "-5");
    EXPECT_EQ(entry.text(), "-5");
    // A step starts from the bound the typed value lies beyond.
    entry.stepBy(1);
    EXPECT_EQ(entry.cleanText(), "1");
}
