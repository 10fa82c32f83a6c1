// Sessions, tasks and completions fall on the user's local day, also around a daylight-saving
// change. Built once for each of several zones (TZ is set by the test program).
#include "AnalyticsTestDatabase.h"

#include "analytics/AnalyticsTimeRange.h"
#include "core/UuidText.h"
#include "support/TestMainOptions.h"

#include <QLocale>

using namespace lirn;
using namespace lirn::test;

namespace {

struct ZoneDays
{
    const char* zone;
    QDate springForward;
    QDate fallBack;
};

// The 2025 changes: each a Sunday.
const ZoneDays kZones[] = {
    {"America/New_York", QDate(2025, 3, 9), QDate(2025, 11, 2)},
    {"America/Los_Angeles", QDate(2025, 3, 9), QDate(2025, 11, 2)},
    {"Europe/Berlin", QDate(2025, 3, 30), QDate(2025, 10, 26)},
};

const ZoneDays& zoneDays()
{
    for (const ZoneDays& days : kZones) {
        if (qstrcmp(days.zone, lirn::test::kTestMainOptions.timeZone) == 0) {
            return days;
        }
    }
    ADD_FAILURE() << "no daylight-saving days for " << lirn::test::kTestMainOptions.timeZone;
    return kZones[0];
}

QDateTime local(const QDate& day, int hour, int minute = 0)
{
    return localTime(day.year(), day.month(), day.day(), hour, minute);
}

class LocalDayBucketing : public AnalyticsTestDatabase, public ::testing::WithParamInterface<bool>
{
protected:
    // The spring change (false) or the autumn one (true) of the zone under test.
    QDate changeDay() const { return GetParam() ? zoneDays().fallBack : zoneDays().springForward; }

    void SetUp() override
    {
        ASSERT_NE(local(changeDay(), 0).secsTo(local(changeDay().addDays(1), 0)), 24 * 3600)
            << "the test must run in " << lirn::test::kTestMainOptions.timeZone;
        clock->set(local(changeDay().addDays(3), 12));
    }

    void removeSessions() { exec(QStringLiteral("UPDATE focus_sessions SET deleted_at = updated_at")); }
};

} // namespace

// Half an hour after midnight and half an hour before it are on opposite sides of midnight UTC,
// both west and east of Greenwich.
TEST_P(LocalDayBucketing, SessionsFallOnTheirLocalDay)
{
    const QDate sunday = changeDay();
    addSession({local(sunday, 0, 30), 600});
    addSession({local(sunday, 23, 30), 1200});
    addSession({local(sunday.addDays(1), 0, 30), 1800});

    const QList<DailyFocusPoint> points = repo.dailyFocusPoints(DayCalendar::startOfDay(sunday.addDays(-1)),
                                                                DayCalendar::startOfDay(sunday.addDays(1)));
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0].sessionCount, 0);
    EXPECT_EQ(points[1].focusSeconds, 1800);
    EXPECT_EQ(points[1].sessionCount, 2);
    EXPECT_EQ(points[2].focusSeconds, 1800);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].date, local(sunday.addDays(i - 1), 0)) << "a local midnight";
    }
    EXPECT_EQ(repo.activeDayCount(), 2);
    EXPECT_EQ(repo.lifetimeNetFocusSeconds(), 3600);
}

TEST_P(LocalDayBucketing, TheWeekOfASessionIsItsLocalWeek)
{
    // Sunday late evening ends one Monday-to-Sunday week, Monday just after midnight begins the next.
    const QDate sunday = changeDay();
    addSession({local(sunday, 23, 30), 1200});
    addSession({local(sunday.addDays(1), 0, 30), 600});
    const QList<WeeklyFocusPoint> weeks = repo.weeklyFocusTotals(8);
    ASSERT_EQ(weeks.size(), 2);
    EXPECT_EQ(weeks[0].weekStart, local(sunday, 0));
    EXPECT_EQ(weeks[0].focusSeconds, 1200);
    EXPECT_EQ(weeks[1].weekStart, local(sunday.addDays(1), 0));
    EXPECT_EQ(weeks[1].focusSeconds, 600);
}

TEST_P(LocalDayBucketing, TheBestWeekdayIsTheLocalOne)
{
    const struct
    {
        QDateTime start;
        Qt::DayOfWeek weekday;
    } cases[] = {
        {local(changeDay(), 23, 30), Qt::Sunday},
        {local(changeDay().addDays(1), 0, 30), Qt::Monday},
        {local(changeDay(), 0, 30), Qt::Sunday},
        {local(changeDay().addDays(-1), 23, 45), Qt::Saturday},
    };
    for (const auto& c : cases) {
        removeSessions();
        addSession({c.start, 600});
        EXPECT_EQ(repo.bestFocusWeekdayName(), QLocale::system().dayName(c.weekday))
            << c.start.toString().toStdString();
    }
}

TEST_P(LocalDayBucketing, TodayAndTheWeekAreLocal)
{
    const QDate sunday = changeDay();
    clock->set(local(sunday.addDays(1), 12));
    addSession({local(sunday.addDays(1), 0, 30), 600});
    addSession({local(sunday, 23, 30), 1200});
    addTask(true, local(sunday, 8), local(sunday.addDays(1), 0, 15));
    addTask(true, local(sunday, 8), local(sunday, 23, 45));
    EXPECT_EQ(repo.netFocusSecondsToday(), 600);
    EXPECT_EQ(repo.tasksCompletedToday(), 1);
    EXPECT_EQ(repo.activeDayCount(), 2);

    // Weeks beginning on Monday: the Sunday session is last week's.
    const AnalyticsRepository mondays(db, Qt::Monday);
    EXPECT_EQ(mondays.thisWeekStart(), local(sunday.addDays(1), 0));
    EXPECT_EQ(mondays.netFocusSecondsThisWeek(), 600);
    EXPECT_EQ(mondays.netFocusSecondsLastWeek(), 1200);
    EXPECT_EQ(mondays.tasksCompletedThisWeek(), 1);

    EXPECT_EQ(AnalyticsTimeRange(AnalyticsTimeRange::week).startDate(), local(sunday.addDays(-5), 0));
}

TEST_P(LocalDayBucketing, CompletionsKeepTheirStoredDay)
{
    const QDate sunday = changeDay();
    const Habit habit = addHabit(1, QStringLiteral("Read"));
    const QString id = UuidText::format(habit.id);
    // Recorded just after midnight, and late in the evening: the day key decides.
    addCompletion(id, DayCalendar::dayKey(sunday), local(sunday, 0, 10));
    addCompletion(id, DayCalendar::dayKey(sunday.addDays(1)), local(sunday.addDays(1), 23, 50));
    const QList<HabitCompletionPoint> points = repo.dailyCompletionCounts(
        DayCalendar::startOfDay(sunday), DayCalendar::startOfDay(sunday.addDays(1)), 1);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].completionCount, 1);
    EXPECT_EQ(points[1].completionCount, 1);
    EXPECT_EQ(repo.activeDayCount(), 2);
    EXPECT_EQ(repo.weekdayPatterns(DayCalendar::startOfDay(sunday))[0].completionRate, 1.0) << "Sunday";
}

INSTANTIATE_TEST_SUITE_P(LIRN_LOCAL_DAY_ZONE, LocalDayBucketing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Autumn" : "Spring";
                         });
