/*
 * Checks DayCalendar's day keys, day boundaries, day counts and week starts. Every expectation
 * assumes a local zone that is behind UTC and changes its clocks for daylight saving on the dates
 * used. The last test swaps in a fake clock for one scope to show that today() reads whatever
 * clock is installed.
 */
#include "core/DayCalendar.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

using lirn::DayCalendar;
using lirn::test::localTime;
using lirn::test::utcTime;

TEST(DayCalendar, DayKeysAreLocalDays)
{
    // 01:30 UTC on 2 March is still 1 March in New York.
    EXPECT_EQ(DayCalendar::dayKey(utcTime(2026, 3, 2, 1, 30)), "2026-03-01");
    // Years below 1000 are zero-padded to four digits, so the key always has the fixed yyyy-MM-dd
    // width.
    EXPECT_EQ(DayCalendar::dayKey(QDate(7, 1, 9)), "0007-01-09");
    EXPECT_EQ(DayCalendar::dayKey(localTime(2026, 12, 31, 23, 59, 59)), "2026-12-31");
}

TEST(DayCalendar, ParsesOnlyRealDayKeys)
{
    EXPECT_EQ(DayCalendar::parseDayKey(u"2026-03-08"), QDate(2026, 3, 8));
    // Each string breaks one rule: unpadded parts, a leap day in a non-leap year, trailing time,
    // missing dashes, empty, full-width digits, month 13, year zero, wrong separator, or a
    // non-digit.
    for (const char* bad : {"2026-3-8", "2026-02-29", "2026-03-08T00:00", "20260308", "", "２０２６-03-08",
                            "2026-13-01", "0000-01-01", "2026/03/08", "2026-03-0x"}) {
        EXPECT_FALSE(DayCalendar::parseDayKey(QString::fromUtf8(bad))) << bad;
    }
}

TEST(DayCalendar, DayBoundariesAcrossDaylightSaving)
{
    // 8 March 2026 is 23 hours long in New York, 1 November 25 hours.
    const QDateTime springStart = DayCalendar::startOfDay(QDate(2026, 3, 8));
    // Local midnight at 05:00 UTC means the offset is five hours behind UTC before the change. The
    // next midnight, at 04:00 UTC, is four hours behind after it.
    EXPECT_EQ(springStart, utcTime(2026, 3, 8, 5, 0));
    EXPECT_EQ(DayCalendar::startOfNextDay(localTime(2026, 3, 8, 12)), utcTime(2026, 3, 9, 4, 0));
    // Measured from the computed starts rather than assumed to be 24 hours; the lost hour makes
    // this day 82800 seconds.
    EXPECT_EQ(springStart.secsTo(DayCalendar::startOfNextDay(springStart)), 23 * 3600);

    const QDateTime fallStart = DayCalendar::startOfDay(QDate(2026, 11, 1));
    EXPECT_EQ(fallStart.secsTo(DayCalendar::startOfNextDay(fallStart)), 25 * 3600);
    // A time late in the 25-hour day, 24.5 hours after its midnight, still maps back to that day's
    // own start.
    EXPECT_EQ(DayCalendar::startOfDay(localTime(2026, 11, 1, 23, 30)), fallStart);
}

TEST(DayCalendar, DaysBetweenCountsCalendarDays)
{
    EXPECT_EQ(DayCalendar::daysBetween(QDate(2026, 3, 7), QDate(2026, 3, 9)), 2);
    // The count is signed: a later first argument gives a negative result.
    EXPECT_EQ(DayCalendar::daysBetween(QDate(2026, 3, 9), QDate(2026, 3, 7)), -2);
    EXPECT_EQ(DayCalendar::daysBetween(QDate(2026, 12, 31), QDate(2027, 1, 1)), 1);
}

TEST(DayCalendar, WeeksStartOnSunday)
{
    // 14 December 2026 is a Monday.
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 14)), QDate(2026, 12, 13));
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 13)), QDate(2026, 12, 13));
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 19)), QDate(2026, 12, 13));
    // Weekday numbers run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(DayCalendar::weekdayNumber(QDate(2026, 12, 13)), 1);
    EXPECT_EQ(DayCalendar::weekdayNumber(QDate(2026, 12, 19)), 7);
}

TEST(DayCalendar, WeeksStartOnTheGivenDay)
{
    // 16 December 2026 is a Wednesday.
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 16), Qt::Monday), QDate(2026, 12, 14));
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 14), Qt::Monday), QDate(2026, 12, 14));
    // A Sunday with a Monday week start goes back six days to the previous Monday, not forward
    // one.
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 13), Qt::Monday), QDate(2026, 12, 7));
    // With a Saturday start, a Wednesday goes back four days.
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 16), Qt::Saturday), QDate(2026, 12, 12));
    EXPECT_EQ(DayCalendar::startOfWeek(QDate(2026, 12, 16), Qt::Wednesday), QDate(2026, 12, 16));
}

TEST(DayCalendar, TodayFollowsTheInstalledClock)
{
    // The fake clock is installed only while this object lives, so later tests read the real clock
    // again.
    const lirn::test::ScopedFakeClock clock(localTime(2026, 12, 14, 23, 59));
    EXPECT_EQ(DayCalendar::today(), QDate(2026, 12, 14));
    // The step carries the clock past local midnight, and today() follows it with no other call.
    clock->advance(60 * 1000);
    EXPECT_EQ(DayCalendar::today(), QDate(2026, 12, 15));
}
