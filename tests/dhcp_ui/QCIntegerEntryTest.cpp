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

// Typing keeps every keystroke, out of range and no number too, so that the dialog refuses the text by
// name instead of the entry turning 300 into 30, 0x10 into 010 or an empty field into a number.
TEST(QCIntegerEntry, TypingKeepsEveryKeystrokeForTheDialogToRefuse) {
    QCIntegerEntry entry;
    entry.setUnsignedRange(0, 255);
    entry.setSuffix(" ms");
    entry.show();
    for (const char* typed : {"300", "0x10", "99999999999999999999999", "-5x", "037"}) {
        entry.selectAll();
        QTest::keyClicks(&entry, typed);
        EXPECT_EQ(entry.cleanText(), typed);
        EXPECT_EQ(entry.text(), typed);
    }
    // A step starts from the bound the typed value lies beyond, or from 0 when the text is no number.
    entry.stepBy(1);
    EXPECT_EQ(entry.cleanText(), "32");
    entry.selectAll();
    QTest::keyClicks(&entry, "-5x");
    entry.stepBy(1);
    EXPECT_EQ(entry.text(), "1 ms");
}

TEST(QCIntegerEntry, AClearedFieldStaysEmptyWhenTheFocusLeaves) {
    QWidget window;
    auto* entry = new QCIntegerEntry(&window);
    auto* other = new QLineEdit(&window);
    entry->setUnsignedRange(0, 1);
    entry->setSuffix(" ");
    EXPECT_EQ(entry->text(), "0 ");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(entry->cleanText(), "");
    EXPECT_EQ(entry->text(), "");
    int position = 0;
    QString empty;
    EXPECT_EQ(entry->validate(empty, position), QValidator::Intermediate);
}

TEST(QCIntegerEntry, ShowsATextInItsNotationAndRefusesOneOutsideTheRange) {
    QCIntegerEntry entry;
    entry.setUnsignedRange(0, 255);
    EXPECT_TRUE(entry.setValueText(" 0x10 "));
    EXPECT_EQ(entry.cleanText(), "0x10");
    EXPECT_FALSE(entry.setValueText("0x100"));
    EXPECT_FALSE(entry.setValueText("09"));
    EXPECT_EQ(entry.cleanText(), "0x10");
    entry.stepBy(1);
    EXPECT_EQ(entry.cleanText(), "17");
}
