// CTimeTTest.cpp - time values: date, formatted and duration texts, their parsers, and arithmetic.
#include "standard/CTimeT.h"

#include "standard/CStringMap.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

using tav::CTimeT;

namespace {

/// Runs a test in a given time zone and restores the previous one afterwards.
class ZoneGuard {
public:
    // Records whether TZ was set at all, so the destructor can tell an unset variable from one set
    // to an empty text; tzset makes the C library reread TZ, and without it local times could keep
    // the earlier zone.
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (m_hadZone)
            m_oldZone = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A TZ that was unset before is removed rather than set to empty, and tzset runs again so
    // later tests see the restored zone.
    ~ZoneGuard() {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

TEST(CTimeT, DateTextHasZeroPaddedDay) {
    // 315626635 seconds is Wed 2 Jan 1980 02:03:55 UTC, so the day prints as "02" with its leading
    // zero.
    EXPECT_EQ(CTimeT(315626635).dateUTC(), "Wed Jan 02 02:03:55 1980");
    EXPECT_EQ(CTimeT(0).date(false), "Thu Jan 01 00:00:00 1970");
    // In POSIX TZ syntax "UTC-1" lies one hour east of UTC; date() with no argument and date(true)
    // both give local time, while date(false) above gave UTC.
    const ZoneGuard zone("UTC-1");
    EXPECT_EQ(CTimeT(0).date(), "Thu Jan 01 01:00:00 1970");
    EXPECT_EQ(CTimeT(0).date(true), "Thu Jan 01 01:00:00 1970");
}

TEST(CTimeT, NegativeTimesCannotBeShown) {
    // Every negative value, the infinite marker included, is refused before any formatting, with
    // the same texts for the UTC and local variants.
    EXPECT_THROW_TEXT(CTimeT(-1).dateUTC(), "Cannot display time string.", "Invalid time.");
    EXPECT_THROW_TEXT(CTimeT::infinite().date(), "Cannot display time string.", "Invalid time.");
    EXPECT_THROW_TEXT(CTimeT(-1).formatUTC("%Y"), "Cannot format time string.", "Invalid time.");
    EXPECT_THROW_TEXT(CTimeT(-5).formatLocal("%Y"), "Cannot format time string.", "Invalid time.");
    // A null format is refused with its own reason, apart from the invalid-time one.
    EXPECT_THROW_TEXT(CTimeT(0).formatUTC(nullptr), "Cannot format time string.",
                      "Invalid format specifier.");
    std::tm t{};
    EXPECT_THROW_TEXT(CTimeT(-2).gmtime(t), "Cannot process gmtime.", "Invalid time.");
    const tav::CException e = tav::test::catchException([] { CTimeT(-1).dateUTC(); });
    EXPECT_EQ(e.origin(), "CTimeT::dateUTC");
    // formatUTC raises its failure from a shared helper, so its origin differs from the public
    // method's name, unlike dateUTC.
    EXPECT_EQ(tav::test::catchException([] { CTimeT(-1).formatUTC("%Y"); }).origin(),
              "CTimeT::_formattedTime");
}

TEST(CTimeT, FormattedText) {
    EXPECT_EQ(CTimeT(0).formatUTC("%Y-%m-%d"), "1970-01-01");
    EXPECT_EQ(CTimeT(315626635).formatUTC("%H:%M:%S"), "02:03:55");
    EXPECT_EQ(CTimeT(0).formatUTC(""), "");
    // A result longer than 255 characters does not fit and gives the empty text.
    EXPECT_EQ(CTimeT(0).formatUTC(std::string(300, 'x').c_str()), "");
    EXPECT_EQ(CTimeT(0).formatUTC(std::string(255, 'x').c_str()), std::string(255, 'x'));
    const ZoneGuard zone("UTC-2");
    // Under "UTC-2" the epoch is 02:00 local, so formatLocal applies the zone that formatUTC
    // ignores.
    EXPECT_EQ(CTimeT(0).formatLocal("%H"), "02");
}

TEST(CTimeT, GmtimeAndDateFields) {
    std::tm t{};
    // gmtime fills the caller's struct with C fields: years since 1900, weekday counted from
    // Sunday as 0 and day of the year counted from 0, so Wednesday 2 Jan 1980 gives 80, 3 and 1.
    CTimeT(315626635).gmtime(t);
    EXPECT_EQ(t.tm_year, 80);
    EXPECT_EQ(t.tm_mday, 2);
    EXPECT_EQ(t.tm_wday, 3);
    EXPECT_EQ(t.tm_yday, 1);

    tav::CStringMap fields;
    // The stale key shows that dateFieldsUTC empties the map before filling it: the printed map
    // holds only the five date keys, listed alphabetically.
    fields.add("stale", "x");
    CTimeT(315626635).dateFieldsUTC(fields);
    EXPECT_EQ(fields.string(), "date=02\nday=Wed\nmonth=Jan\ntime=02:03:55\nyear=1980\n");
    const ZoneGuard zone("UTC");
    // With TZ set to UTC the local variant gives the same time, and it too replaces the earlier
    // entries, leaving five.
    CTimeT(315626635).dateFields(fields);
    EXPECT_EQ(fields.get("time"), "02:03:55");
    EXPECT_EQ(fields.size(), 5u);
}

struct DurationCase {
    const char* name;
    int64_t seconds;
    const char* text;
};

// Durations print as hours:minutes:seconds with no day field, so 90000 seconds is 25:0:0; -1
// prints as infinite; 2^32 prints as 0:0:0, so only the low 32 bits count; other negatives give
// parts truncated toward zero, so -61 is 0 hours, -1 minute and -1 second.
const DurationCase kDurationCases[] = {
    {"Infinite", -1, "infinite"},
    {"Zero", 0, "0:0:0"},
    {"DayLessOneSecond", 86399, "23:59:59"},
    {"LowBitsOnly", 4294967296LL, "0:0:0"},
    {"HourMinuteSecond", 3661, "1:1:1"},
    {"NoDays", 90000, "25:0:0"},
    {"NegativeTruncates", -61, "0:-1:-1"},
};

class CTimeTDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(CTimeTDuration, Text) {
    EXPECT_EQ(CTimeT(GetParam().seconds).duration(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(CTimeT, CTimeTDuration, testing::ValuesIn(kDurationCases), tav::test::CaseName());

/// A text, whether the parser reads it, and the seconds it leaves.
struct ParseCase {
    const char* name;
    std::string text;
    bool ok;
    int64_t seconds;
};

// Colon-separated fields are read from the right as seconds, minutes, hours, days, 30-day months
// (2592000 s) and 365-day years (31536000 s); fields left of the sixth are dropped and empty ones
// count as 0, so "1::5" is 3600 + 5 = 3605 and "5:" is 300. "-1" and infinite or infinity in any
// case give -1. Text without digits reads as 0 and is accepted. Only the empty text and a field
// beyond 32 bits fail, and the latter keeps the sum of the fields to its right.
const ParseCase kDurationTexts[] = {
    {"Seconds", "90", true, 90},
    {"MinutesSeconds", "1:30", true, 90},
    {"EmptyMinutes", "1::5", true, 3605},
    {"Days", "1:0:0:0", true, 86400},
    {"ColonAtEnd", "5:", true, 300},
    {"MinusOneIsInfinite", "-1", true, -1},
    {"NoDigits", "abc", true, 0},
    {"InfinityCapitals", "INFINITY", true, -1},
    {"Infinite", "Infinite", true, -1},
    {"SixFields", "1:2:3:4:5:6", true, 6 + 5 * 60 + 4 * 3600 + 3 * 86400 + 2 * 2592000LL + 1 * 31536000LL},
    {"FieldsLeftOfYearsIgnored", "9:1:0:0:0:0:0", true, 31536000},
    {"Empty", "", false, 0},
    {"FieldBeyond32BitsKeepsSumSoFar", "99999999999:5", false, 5},
    {"LargeProductIn64Bits", "2147483647:0:0:0:0:0", true, 2147483647LL * 31536000LL},
    {"NegativeLargeProduct", "-2147483648:0:0:0", true, -2147483648LL * 86400LL},
};

class CTimeTSetDuration : public testing::TestWithParam<ParseCase> {};

TEST_P(CTimeTSetDuration, Parses) {
    // Starts from 77 so that each row shows the parser overwrites the value even on failure: 0 for
    // the empty text, and the partial sum for the overflow.
    CTimeT t(77);
    EXPECT_EQ(t.setDuration(GetParam().text), GetParam().ok);
    EXPECT_EQ(t.seconds(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(CTimeT, CTimeTSetDuration, testing::ValuesIn(kDurationTexts), tav::test::CaseName());

// A date text is an optional weekday (ignored, even when wrong), a month name in any case, a day,
// an optional time with at least three parts (later parts ignored, empty ones read as 0), and a
// year; trailing words are ignored. Days out of range are normalised, so Jan 32 1970 is 31 days
// past the epoch. Times before the epoch, negative years and any number beyond int are refused.
const ParseCase kDateTexts[] = {
    {"FullDateText", "Wed Jan 02 02:03:55 1980", true, 315626635},
    {"LowerCaseWithoutWeekday", "jan 2 02:03:55 1980", true, 315626635},
    {"MidnightWithoutTime", "Jan 2 1980", true, 315619200},
    {"ExtraBlanksAndWords", "  Fri   Jan  02  00:00:00  1970  trailing", true, 86400},
    {"WrongWeekdayDoesNotMatter", "Mon Jan 02 00:00:00 1970", true, 86400},
    {"DayNormalised", "Jan 32 1970", true, 31 * 86400},
    {"EmptyTimeParts", "Jan 1 ::7 1970", true, 7},
    {"ExtraTimePartsIgnored", "Jan 1 0:0:7:9 1970", true, 7},
    {"YearMissing", "Jan 1980", false, 0},
    {"NotAMonth", "Foo 1 1970", false, 0},
    {"WeekdayOnly", "Wed", false, 0},
    {"Empty", "", false, 0},
    {"TwoTimeParts", "Jan 1 1:2 1970", false, 0},
    {"TimeWithoutYear", "Jan 1 00:00:01", false, 0},
    {"BeforeEpoch", "Dec 31 23:59:59 1969", false, 0},
    {"NegativeYear", "Jan 1 -5000", false, 0},
    // A number that does not fit is refused, not clamped to another date.
    {"HugeYear", "Feb 777 7000770000", false, 0},
    {"YearBeyondInt", "Jan 1 2147483648", false, 0},
    {"DayBeyondInt", "Jan 2147483648 1970", false, 0},
    {"HourBeyondInt", "Jan 1 2147483648:0:0 1970", false, 0},
    {"SecondBelowInt", "Jan 1 0:0:-2147483649 1980", false, 0},
    // A normalised date whose year could not be read back is refused as well.
    {"DaysPastTheLastYear", "Feb 777 2147483647", false, 0},
    {"DayPastTheLastYear", "Dec 32 2147483647", false, 0},
};

class CTimeTSetDate : public testing::TestWithParam<ParseCase> {};

TEST_P(CTimeTSetDate, ReadsUtc) {
    // Starts from 123 so the failing rows show the value is reset to 0 rather than left unchanged.
    CTimeT t(123);
    EXPECT_EQ(t.setDateUTC(GetParam().text), GetParam().ok);
    EXPECT_EQ(t.seconds(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(CTimeT, CTimeTSetDate, testing::ValuesIn(kDateTexts), tav::test::CaseName());

TEST(CTimeT, OversizedNumbersInDatesAreRefusedNotOverflowed) {
    CTimeT t(5);
    // Twenty-digit numbers in any field are refused, and each refusal resets the value to 0.
    EXPECT_FALSE(t.setDateUTC("Jan 1 99999999999999999999"));
    EXPECT_EQ(t.seconds(), 0);
    EXPECT_FALSE(t.setDateUTC("Jan 99999999999999999999 99999999999999999999:0:0 -99999999999999999999"));
    EXPECT_EQ(t.seconds(), 0);
    // The largest 64-bit value cannot be broken down into a date, so it is refused like a negative
    // time.
    EXPECT_THROW_TEXT(CTimeT(std::numeric_limits<int64_t>::max()).dateUTC(), "Cannot display time string.",
                      "Invalid time.");
}

TEST(CTimeT, SetDateLocalUsesTheZone) {
    // One hour east of UTC, local midnight on 2 Jan 1970 is 23:00 UTC on 1 Jan, which is 82800
    // seconds; setDate(false) reads the same text as UTC and gives 86400.
    const ZoneGuard zone("UTC-1");
    CTimeT t;
    EXPECT_TRUE(t.setDateLocal("Fri Jan 02 00:00:00 1970"));
    EXPECT_EQ(t.seconds(), 82800);
    EXPECT_TRUE(t.setDate(false, "Fri Jan 02 00:00:00 1970"));
    EXPECT_EQ(t.seconds(), 86400);
    // date() prints local time and setDate(true) reads it back as local, so the round trip keeps
    // 86400.
    EXPECT_TRUE(t.setDate(true, t.date()));
    EXPECT_EQ(t.seconds(), 86400);
    // Local midnight on 1 Jan 1970 in this zone lies an hour before the epoch, so it is refused
    // and the value is reset to 0.
    EXPECT_FALSE(t.setDateLocal("Jan 1 00:00:00 1970"));
    EXPECT_EQ(t.seconds(), 0);
}

TEST(CTimeT, SetDateUtcIgnoresDaylightSaving) {
    // POSIX rule for central European time: one hour east in winter and two in summer, from the
    // last Sunday of March to the last Sunday of October, so July is UTC+2.
    const ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    CTimeT t;
    EXPECT_TRUE(t.setDateUTC("Wed Jul 01 12:00:00 2020"));
    // 1593604800 is 2020-07-01 12:00:00 UTC; the UTC reading applies no offset although summer
    // time is in force locally.
    EXPECT_EQ(t.seconds(), 1593604800);
    EXPECT_EQ(t.dateUTC(), "Wed Jul 01 12:00:00 2020");
    EXPECT_EQ(t.date(), "Wed Jul 01 14:00:00 2020");
    // Reading 14:00 local in summer takes off the two-hour offset and lands on the same second.
    EXPECT_TRUE(t.setDateLocal("Wed Jul 01 14:00:00 2020"));
    EXPECT_EQ(t.seconds(), 1593604800);
}

TEST(CTimeT, ArithmeticIsSigned64Bit) {
    // infinite() is -1, so it orders below zero, and adding one gives the epoch.
    EXPECT_LT(CTimeT::infinite(), CTimeT(0));
    EXPECT_EQ(CTimeT::infinite() + 1, CTimeT(0));
    EXPECT_EQ((CTimeT(10) - CTimeT(15)).seconds(), -5);
    EXPECT_EQ((CTimeT(6) * 7).seconds(), 42);
    // Division truncates toward zero: -7 / 2 gives -3, not -4.
    EXPECT_EQ((CTimeT(-7) / 2).seconds(), -3);
    EXPECT_EQ((-CTimeT(5)).seconds(), -5);
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    // Results wrap in 64 bits: max + 1 becomes min, and min divided or multiplied by -1 stays min.
    EXPECT_EQ((CTimeT(max) + 1).seconds(), min);
    EXPECT_EQ((CTimeT(min) / -1).seconds(), min);
    EXPECT_EQ((CTimeT(min) * -1).seconds(), min);
    // Division by zero is the one refused operation here, and its message names the operator.
    EXPECT_THROW_TEXT(CTimeT(5) / 0, "Cannot perform 'division' (/) on time values.", "Division by zero.");

    CTimeT t(1);
    // The postfix forms return the old value, the prefix forms the new one.
    EXPECT_EQ((t++).seconds(), 1);
    EXPECT_EQ((++t).seconds(), 3);
    EXPECT_EQ((t--).seconds(), 3);
    EXPECT_EQ((--t).seconds(), 1);
    t += CTimeT(10);
    t -= 4;
    EXPECT_EQ(t, 7);
    // The comparisons accept a plain integer on either side as well as another CTimeT.
    EXPECT_TRUE(t != 8 && t <= 7 && t >= CTimeT(7) && t > 6);
}

TEST(CTimeT, ClockAndValues) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    CTimeT t;
    // setNow stores the clock's seconds and returns the same value.
    const int64_t now = t.setNow();
    EXPECT_EQ(now, t.seconds());
    EXPECT_GE(now, before);
    EXPECT_GE(CTimeT::now().seconds(), now);
    t = 5;
    EXPECT_EQ(t.seconds(), 5);
    t.set(6);
    EXPECT_EQ(t.seconds(), 6);
    EXPECT_EQ(CTimeT().seconds(), 0);
}

} // namespace

TEST(CTimeT, FarYearsPrintWithoutOverflowAndTheLastReadableOneReadsBack) {
    tav::CTimeT parsed;
    // 2147483647 is the largest int year; its last second parses, and substr(4) drops the weekday
    // before the printed text is compared.
    ASSERT_TRUE(parsed.setDateUTC("Dec 31 23:59:59 2147483647"));
    EXPECT_EQ(parsed.dateUTC().substr(4), "Dec 31 23:59:59 2147483647");
    tav::CTimeT again;
    ASSERT_TRUE(again.setDateUTC(parsed.dateUTC()));
    EXPECT_EQ(again, parsed);

    // The last second a broken-down time can hold, as 8 imported bytes may give it.
    std::tm last{};
    // tm_year counts from 1900, so the largest int here is the year 2147483647 + 1900 =
    // 2147485547, the year printed below.
    last.tm_year = std::numeric_limits<int>::max();
    last.tm_mon = 11;
    last.tm_mday = 31;
    last.tm_hour = 23;
    last.tm_min = 59;
    last.tm_sec = 59;
    const int64_t seconds = timegm(&last);
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(tav::CTimeT(seconds).dateUTC().substr(4), "Dec 31 23:59:59 2147485547");
    // One second later the year no longer fits in tm_year, so printing is refused.
    EXPECT_THROW_TEXT(tav::CTimeT(seconds + 1).dateUTC(), "Cannot display time string.", "Invalid time.");
}
