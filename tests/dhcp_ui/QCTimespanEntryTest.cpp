// QCTimespanEntryTest.cpp - time spans as hours, minutes and seconds, and the infinite switch.
#include "dhcp_ui/QCTimespanEntry.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using tav::QCTimespanEntry;

// -1 stands for an infinite span: it checks the switch, disables the fields, and seconds() gives
// -1 back.
TEST(QCTimespanEntry, InfiniteThenSecondsSplitIntoFields) {
    QCTimespanEntry entry;
    entry.setSeconds(-1);
    EXPECT_TRUE(entry.checkInfinite->isChecked());
    EXPECT_FALSE(entry.spinHours->isEnabled());
    EXPECT_EQ(entry.seconds(), -1);
    // 3725 splits as 3600 + 120 + 5, so one hour, two minutes and five seconds; a finite value
    // also clears the switch and enables the fields again.
    entry.setSeconds(3725);
    EXPECT_FALSE(entry.checkInfinite->isChecked());
    EXPECT_TRUE(entry.spinHours->isEnabled() && entry.labelSeconds->isEnabled());
    EXPECT_EQ(entry.spinHours->value(), 1);
    EXPECT_EQ(entry.spinMinutes->value(), 2);
    EXPECT_EQ(entry.spinSeconds->value(), 5);
    EXPECT_EQ(entry.seconds(), 3725);
}

TEST(QCTimespanEntry, ClickingInfiniteClearsAndDisablesTheFields) {
    QCTimespanEntry entry;
    entry.setSeconds(90);
    entry.checkInfinite->click();
    EXPECT_EQ(entry.spinMinutes->value(), 0);
    EXPECT_FALSE(entry.spinMinutes->isEnabled());
    EXPECT_EQ(entry.seconds(), -1);
}

TEST(QCTimespanEntry, LargeFieldsDoNotWrap) {
    QCTimespanEntry entry;
    // The expected product is built in int64_t because 2147483647 hours is 7730941129200 seconds,
    // far beyond int, and seconds() has to answer it without wrapping.
    entry.spinHours->setValue(2147483647);
    EXPECT_EQ(entry.seconds(), int64_t{2147483647} * 3600);
}
