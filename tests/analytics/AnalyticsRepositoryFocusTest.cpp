#include "AnalyticsTestDatabase.h"

#include "core/DayCalendar.h"
#include "core/UuidText.h"

#include <QLocale>

using namespace lirn;
using namespace lirn::test;

namespace {

class AnalyticsFocusQueries : public AnalyticsTestDatabase
{
protected:
    QDateTime weekAgo() const { return at(-6, 0); }
    DailyFocusPoint pointOn(const QList<DailyFocusPoint>& points, int days) const
    {
        for (const DailyFocusPoint& point : points) {
            if (point.date == at(days, 0)) {
                return point;
            }
        }
        ADD_FAILURE() << "no point for day " << days;
        return {};
    }
};

} // namespace

TEST_F(AnalyticsFocusQueries, AnEmptyDatabaseGivesZerosAndAFullDayList)
{
    EXPECT_EQ(repo.netFocusSecondsToday(), 0);
    EXPECT_EQ(repo.averageSessionSeconds(weekAgo()), 0);
    EXPECT_EQ(repo.longestSessionSeconds(weekAgo()), 0);
    EXPECT_EQ(repo.distractionRate(weekAgo()), 0);
    EXPECT_EQ(repo.bestFocusWeekdayName(), std::nullopt);
    EXPECT_TRUE(repo.timeAllocation(weekAgo(), Clock::now()).isEmpty());
    EXPECT_TRUE(repo.weeklyFocusTotals(8).isEmpty());
    EXPECT_EQ(repo.netFocusSecondsThisWeek(), 0);
    EXPECT_EQ(repo.netFocusSecondsLastWeek(), 0);
    EXPECT_EQ(repo.lifetimeNetFocusSeconds(), 0);
    EXPECT_EQ(repo.activeDayCount(), 0);

    const QList<DailyFocusPoint> points = repo.dailyFocusPoints(weekAgo(), Clock::now());
    ASSERT_EQ(points.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(points[i].date, at(i - 6, 0)) << i;
        EXPECT_EQ(points[i].focusSeconds, 0);
        EXPECT_EQ(points[i].sessionCount, 0);
    }
    EXPECT_TRUE(repo.dailyFocusPoints(Clock::now(), weekAgo()).isEmpty()) << "from after to";
}

TEST_F(AnalyticsFocusQueries, RunningAndDeletedSessionsCountNowhere)
{
    const Habit habit = addHabit(1, QStringLiteral("Read"));
    const QString id = UuidText::format(habit.id);
    addSession({at(0, 9), 1800, 0, id});
    addSession({at(0, 10), 600, 0, id, /*ended*/ false});
    addSession({at(0, 11), 900, 0, id, true, /*deleted*/ true});
    addSession({at(-2, 11), 300, 0, id, /*ended*/ false});

    EXPECT_EQ(repo.netFocusSecondsToday(), 1800);
    EXPECT_EQ(repo.averageSessionSeconds(weekAgo()), 1800);
    EXPECT_EQ(repo.longestSessionSeconds(weekAgo()), 1800);
    EXPECT_EQ(repo.lifetimeNetFocusSeconds(), 1800);
    EXPECT_EQ(repo.netFocusSecondsThisWeek(), 1800);
    EXPECT_EQ(repo.activeDayCount(), 1);
    const QList<TimeAllocationEntry> allocation = repo.timeAllocation(weekAgo(), Clock::now());
    ASSERT_EQ(allocation.size(), 1);
    EXPECT_EQ(allocation[0].seconds, 1800);

    const QList<DailyFocusPoint> points = repo.dailyFocusPoints(weekAgo(), Clock::now());
    EXPECT_EQ(pointOn(points, 0).focusSeconds, 1800);
    EXPECT_EQ(pointOn(points, 0).sessionCount, 1);
    EXPECT_EQ(pointOn(points, -2).sessionCount, 0) << "a day with only a running session";
}

TEST_F(AnalyticsFocusQueries, DistractionBeyondTheDurationAddsNothingNet)
{
    addSession({at(0, 9), 600, 900});
    addSession({at(0, 10), 1000, 100});

    EXPECT_EQ(repo.netFocusSecondsToday(), 900);
    EXPECT_EQ(repo.lifetimeNetFocusSeconds(), 900);
    const DailyFocusPoint today = pointOn(repo.dailyFocusPoints(weekAgo(), Clock::now()), 0);
    EXPECT_EQ(today.focusSeconds, 1600) << "the daily series is gross";
    EXPECT_EQ(today.distractionSeconds, 1000);
    EXPECT_DOUBLE_EQ(repo.distractionRate(weekAgo()), 1000.0 / 1600.0);

    addSession({at(-1, 9), 100, 5000});
    EXPECT_EQ(repo.distractionRate(at(-1, 0)), 1.0) << "capped at 1";
    EXPECT_EQ(repo.distractionRate(at(-1, 0)), repo.distractionRate(weekAgo()));
}

TEST_F(AnalyticsFocusQueries, TodaysWindowIsHalfOpenAndTheAllocationsIsClosed)
{
    addSession({at(0, 0), 60});
    addSession({at(1, 0), 120});
    addSession({at(-1, 23, 59), 240});
    EXPECT_EQ(repo.netFocusSecondsToday(), 60);

    EXPECT_EQ(repo.timeAllocation(at(0, 0), at(1, 0)).value(0).seconds, 180) << "both ends included";
    EXPECT_EQ(repo.timeAllocation(at(0, 0), at(0, 23)).value(0).seconds, 60);
}

TEST_F(AnalyticsFocusQueries, TimeAllocationGroupsByLiveHabit)
{
    const Habit read = addHabit(1, QStringLiteral("Read"));
    const Habit write = addHabit(2, QStringLiteral("Write"));
    const Habit gone = addHabit(3, QStringLiteral("Gone"), HabitColor::red, 7, false, /*deleted*/ true);
    const Habit blocked = addHabit(4, QStringLiteral("Blocked"));
    addSession({at(0, 8), 600, 0, UuidText::format(read.id)});
    addSession({at(-1, 8), 3000, 0, UuidText::format(write.id).toLower()});
    addSession({at(-2, 8), 500, 0, UuidText::format(gone.id)});
    addSession({at(-2, 9), 700, 0, idText(99)});
    addSession({at(-2, 10), 800});
    addSession({at(-3, 8), 900, 1200, UuidText::format(blocked.id)});

    const QList<TimeAllocationEntry> entries = repo.timeAllocation(weekAgo(), Clock::now());
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], (TimeAllocationEntry{write.id, QStringLiteral("Write"), 3000}));
    EXPECT_EQ(entries[1], (TimeAllocationEntry{std::nullopt, QStringLiteral("Other"), 2000}));
    EXPECT_EQ(entries[2], (TimeAllocationEntry{read.id, QStringLiteral("Read"), 600}));
}

TEST_F(AnalyticsFocusQueries, SessionAveragesCoverTheGivenDaysOnly)
{
    addSession({at(-7, 12), 9000});
    addSession({at(-6, 0), 600});
    addSession({at(-1, 12), 1800});
    EXPECT_EQ(repo.averageSessionSeconds(weekAgo()), 1200);
    EXPECT_EQ(repo.longestSessionSeconds(weekAgo()), 1800);
}

TEST_F(AnalyticsFocusQueries, WeeklyTotalsAreTheNewestWeeksOldestFirst)
{
    // Ten Monday-to-Sunday weeks, each with a session on Wednesday and a fully distracted one on
    // the Monday before it.
    for (int week = 0; week < 10; ++week) {
        addSession({at(-7 * week, 9), 1000.0 + week});
        addSession({at(-7 * week - 2, 9), 100, 150});
    }
    const QList<WeeklyFocusPoint> points = repo.weeklyFocusTotals(8);
    ASSERT_EQ(points.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const int week = 7 - i;
        EXPECT_EQ(points[i].weekStart, at(-7 * week - 2, 0)) << "the week's earliest session day, " << i;
        EXPECT_EQ(points[i].focusSeconds, 1000.0 + week) << i;
        EXPECT_EQ(points[i].label, QLocale::system().toString(today().addDays(-7 * week - 2), "MMM d"));
    }
    EXPECT_EQ(points.last().label, QStringLiteral("Jun 16"));
    EXPECT_EQ(repo.weeklyFocusTotals(3).size(), 3);
    EXPECT_EQ(repo.weeklyFocusTotals(3).first().weekStart, at(-16, 0));
    EXPECT_TRUE(repo.weeklyFocusTotals(0).isEmpty());
}

TEST_F(AnalyticsFocusQueries, FewerWeeksThanAskedForAndAWeekSplitByNewYear)
{
    // Tuesday 31 December 2024 and Thursday 2 January 2025 share a week but not a year.
    addSession({localTime(2024, 12, 31, 10), 600});
    addSession({localTime(2025, 1, 2, 10), 900});
    addSession({at(0, 9), 60});
    const QList<WeeklyFocusPoint> points = repo.weeklyFocusTotals(8);
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0].weekStart, localTime(2024, 12, 31));
    EXPECT_EQ(points[0].focusSeconds, 600);
    EXPECT_EQ(points[1].weekStart, localTime(2025, 1, 2));
    EXPECT_EQ(points[2].focusSeconds, 60);
}

TEST_F(AnalyticsFocusQueries, BestWeekdayIsTheOneWithTheMostGrossFocusEver)
{
    // Monday 16 June and Monday 9 June against Tuesday 17 June, distraction not subtracted.
    addSession({at(-2, 9), 1000, 1000});
    addSession({at(-9, 9), 1000, 1000});
    addSession({at(-1, 9), 1500});
    addSession({at(-1, 10), 5000, 0, std::nullopt, /*ended*/ false});
    EXPECT_EQ(repo.bestFocusWeekdayName(), QLocale::system().dayName(Qt::Monday));
    EXPECT_EQ(repo.bestFocusWeekdayName(), QStringLiteral("Monday"));
}

TEST_F(AnalyticsFocusQueries, ActiveDaysCountEachDayOnce)
{
    const Habit habit = addHabit(1, QStringLiteral("Read"));
    const QString id = UuidText::format(habit.id);
    addSession({at(-1, 9), 600});
    addSession({at(-1, 15), 600});
    addSession({at(-2, 9), 600, 0, std::nullopt, /*ended*/ false});
    completeOn(id, -1);
    completeOn(id, -3);
    addCompletion(id, key(-4), at(-4), /*deleted*/ true);
    addTask(true, at(-20), at(-5, 9));
    addTask(true, at(-20), at(-3, 9));
    addTask(false, at(-20), at(-6, 9));
    addTask(true, at(-20), at(-7, 9), std::nullopt, /*deleted*/ true);
    EXPECT_EQ(repo.activeDayCount(), 3) << "days -1, -3 and -5";
}

TEST_F(AnalyticsFocusQueries, WeeksBeginOnTheConfiguredDay)
{
    // Sunday 15 June: this week when weeks begin on Sunday, last week when they begin on Monday.
    addSession({at(-3, 9), 600});
    addSession({at(-10, 9), 60});
    const AnalyticsRepository mondays(db, Qt::Monday);
    EXPECT_EQ(repo.thisWeekStart(), at(-3, 0));
    EXPECT_EQ(repo.lastWeekStart(), at(-10, 0));
    EXPECT_EQ(mondays.thisWeekStart(), at(-2, 0));
    EXPECT_EQ(repo.netFocusSecondsThisWeek(), 600);
    EXPECT_EQ(repo.netFocusSecondsLastWeek(), 60);
    EXPECT_EQ(mondays.netFocusSecondsThisWeek(), 0);
    EXPECT_EQ(mondays.netFocusSecondsLastWeek(), 600);

    EXPECT_EQ(AnalyticsRepository(db).firstDayOfWeek(), QLocale::system().firstDayOfWeek());
}

TEST_F(AnalyticsFocusQueries, AClosedDatabaseReadsAsEmpty)
{
    addSession({at(0, 9), 600});
    db->close();
    EXPECT_EQ(repo.netFocusSecondsToday(), 0);
    EXPECT_EQ(repo.dailyFocusPoints(weekAgo(), Clock::now()).size(), 7);
    EXPECT_TRUE(repo.weeklyFocusTotals(8).isEmpty());
    EXPECT_EQ(repo.bestFocusWeekdayName(), std::nullopt);
    EXPECT_EQ(repo.history().activeDayCount, 0);
}
