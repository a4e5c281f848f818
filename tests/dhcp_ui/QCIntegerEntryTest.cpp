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

TEST(QCIntegerEntry, TypingIsCheckedAgainstTheRange) {
    QCIntegerEntry entry;
    entry.setUnsignedRange(0, 255);
    entry.show();
    entry.selectAll();
    QTest::keyClicks(&entry, "300");
    EXPECT_EQ(entry.cleanText(), "30");
    entry.selectAll();
    QTest::keyClicks(&entry, "-5");
    EXPECT_EQ(entry.cleanText(), "5");
}
