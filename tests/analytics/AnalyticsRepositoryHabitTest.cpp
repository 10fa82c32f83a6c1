#include "AnalyticsTestDatabase.h"

#include "core/UuidText.h"

using namespace lirn;
using namespace lirn::test;

namespace {

class AnalyticsHabitQueries : public AnalyticsTestDatabase
{
protected:
    QList<HabitCompletionPoint> weekOfCounts(qint64 totalHabits)
    {
        return repo.dailyCompletionCounts(at(-6, 0), at(0, 0), totalHabits);
    }
    static QString id(const Habit& habit) { return UuidText::format(habit.id); }
};

} // namespace

TEST_F(AnalyticsHabitQueries, NoCompletionsGiveZeros)
{
    const Habit habit = addHabit(1, QStringLiteral("Read"));
    EXPECT_TRUE(repo.habitIdsCompletedToday().isEmpty());
    const QList<HabitCompletionPoint> points = weekOfCounts(0);
    ASSERT_EQ(points.size(), 7);
    for (const HabitCompletionPoint& point : points) {
        EXPECT_EQ(point.completionCount, 0);
        EXPECT_EQ(point.totalHabits, 1) << "never below 1";
    }
    const QList<WeekdayPattern> patterns = repo.weekdayPatterns(at(-13, 0));
    ASSERT_EQ(patterns.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(patterns[i].weekday, i + 1);
        EXPECT_EQ(patterns[i].completionRate, 0);
    }
    EXPECT_EQ(repo.streakLengths(habit.id), (StreakLengths{0, 0}));
    EXPECT_EQ(repo.completionRate30Days(habit.id), 0);
    EXPECT_EQ(repo.weeklyHabitsRate(repo.thisWeekStart(), {habit}), 0);
    EXPECT_EQ(repo.lifetimeCompletionCount(), 0);
}

TEST_F(AnalyticsHabitQueries, TodaysHabitsByDayKeyOrByInstantInTodaysWindow)
{
    const Habit keyed = addHabit(1, QStringLiteral("Keyed"));
    addHabit(2, QStringLiteral("Lower"), HabitColor::red, 7, false, false, idText(2).toLower());
    const Habit lateYesterday = addHabit(3, QStringLiteral("Late yesterday"));
    const Habit lateToday = addHabit(4, QStringLiteral("Late today"));
    const Habit removed = addHabit(5, QStringLiteral("Removed"));
    completeOn(id(keyed), 0);
    addCompletion(idText(2).toLower(), key(0), at(0));
    // Rows without a day key: 23:30 yesterday is already today in UTC, 21:00 today is tomorrow.
    addCompletion(id(lateYesterday), std::nullopt, at(-1, 23, 30));
    addCompletion(id(lateToday), std::nullopt, at(0, 21));
    addCompletion(id(removed), key(0), at(0), /*deleted*/ true);
    // A key decides alone, whatever the instant.
    addCompletion(id(lateYesterday), key(-1), at(0, 9));

    EXPECT_EQ(repo.habitIdsCompletedToday(), (QSet<QString>{id(keyed), idText(2), id(lateToday)}));
}

TEST_F(AnalyticsHabitQueries, DailyCountsAreDistinctHabitsOnTheirDay)
{
    const Habit a = addHabit(1, QStringLiteral("A"));
    const Habit b = addHabit(2, QStringLiteral("B"));
    const Habit gone = addHabit(3, QStringLiteral("Gone"), HabitColor::gray, 7, false, /*deleted*/ true);
    completeOn(id(a), 0);
    completeOn(id(a), 0);
    completeOn(id(b), 0);
    completeOn(id(gone), 0);
    completeOn(id(a), -6);
    completeOn(id(a), -7);
    // Without a day key a completion counts on the UTC date of its instant: 21:00 on day -2 in
    // New York is day -1 in UTC.
    addCompletion(id(b), std::nullopt, at(-2, 21));

    const QList<HabitCompletionPoint> points = weekOfCounts(2);
    ASSERT_EQ(points.size(), 7);
    const qint64 expected[] = {1, 0, 0, 0, 0, 1, 3};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(points[i].completionCount, expected[i]) << i;
        EXPECT_EQ(points[i].date, at(i - 6, 0));
        EXPECT_EQ(points[i].totalHabits, 2);
    }
}

TEST_F(AnalyticsHabitQueries, WeekdayPatternsCountRowsPerOccurrence)
{
    const Habit a = addHabit(1, QStringLiteral("A"));
    const Habit b = addHabit(2, QStringLiteral("B"));
    // From 13 days back every weekday occurs twice: Monday is day -9 and day -2.
    completeOn(id(a), -2);
    // Tuesday: ten completions on two Tuesdays.
    for (int i = 0; i < 10; ++i) {
        completeOn(id(i % 2 ? a : b), i < 5 ? -1 : -8);
    }
    // Wednesday: one habit twice on one day still counts twice.
    completeOn(id(a), 0);
    completeOn(id(a), 0);
    completeOn(id(a), -20);

    const QList<WeekdayPattern> patterns = repo.weekdayPatterns(at(-13, 0));
    const double expected[] = {0, 0.5, 1.0, 1.0, 0, 0, 0}; // Sunday to Saturday
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(patterns[i].weekday, i + 1);
        EXPECT_DOUBLE_EQ(patterns[i].completionRate, expected[i]) << "weekday " << i + 1;
    }
    EXPECT_EQ(repo.weekdayPatterns(at(3, 0)).value(3).completionRate, 0) << "from after today";
}

TEST_F(AnalyticsHabitQueries, StreaksMatchTheStoredIdExactly)
{
    const Habit habit = addHabit(1, QStringLiteral("Read"));
    for (const int day : {0, -1, -2, -2, -10, -11, -12, -13, -14}) {
        completeOn(id(habit), day);
    }
    addCompletion(id(habit), key(-5), at(-5), /*deleted*/ true);
    EXPECT_EQ(repo.streakLengths(habit.id), (StreakLengths{3, 5}));

    // Tomorrow's completion, synced from a device further east, leaves today's streak alone.
    completeOn(id(habit), 1);
    EXPECT_EQ(repo.streakLengths(habit.id), (StreakLengths{3, 5}));

    const Habit lower =
        addHabit(2, QStringLiteral("Lower"), HabitColor::red, 7, false, false, idText(2).toLower());
    addCompletion(idText(2).toLower(), key(0), at(0));
    EXPECT_EQ(repo.streakLengths(lower.id), (StreakLengths{0, 0})) << "the upper-case id misses the row";

    // A row without a day key, on its UTC date.
    const Habit undated = addHabit(3, QStringLiteral("Undated"));
    addCompletion(id(undated), std::nullopt, at(-2, 21));
    addCompletion(id(undated), key(0), at(0));
    EXPECT_EQ(repo.streakLengths(undated.id), (StreakLengths{2, 2}));
}

TEST_F(AnalyticsHabitQueries, ThirtyDayRateCountsDistinctDays)
{
    const Habit habit = addHabit(1, QStringLiteral("Read"));
    completeOn(id(habit), 0);
    completeOn(id(habit), 0);
    completeOn(id(habit), -29);
    completeOn(id(habit), -30);
    completeOn(id(habit), 2);
    EXPECT_DOUBLE_EQ(repo.completionRate30Days(habit.id), 3.0 / 30.0);
}

TEST_F(AnalyticsHabitQueries, WeeklyRateAgainstTheGoals)
{
    const Habit daily = addHabit(1, QStringLiteral("Daily"), HabitColor::blue, 7);
    const Habit thrice =
        addHabit(2, QStringLiteral("Thrice"), HabitColor::red, 3, false, false, idText(2).toLower());
    const Habit other = addHabit(3, QStringLiteral("Other"));
    // The week from Sunday 15 June: two days of the daily habit, five of the other (stored in
    // lower case), one of a habit not passed in.
    completeOn(id(daily), -3);
    completeOn(id(daily), -3);
    completeOn(id(daily), 0);
    for (const int day : {-3, -2, -1, 0, 3}) {
        addCompletion(idText(2).toLower(), key(day), at(day));
    }
    completeOn(id(daily), -4);
    completeOn(id(other), -1);
    EXPECT_DOUBLE_EQ(repo.weeklyHabitsRate(repo.thisWeekStart(), {daily, thrice}), 0.7);
    EXPECT_DOUBLE_EQ(repo.weeklyHabitsRate(repo.lastWeekStart(), {daily, thrice}), 1.0 / 10.0);
    EXPECT_EQ(repo.weeklyHabitsRate(repo.thisWeekStart(), {}), 0);

    Habit noGoal = daily;
    noGoal.weeklyFrequencyGoal = 0;
    EXPECT_EQ(repo.weeklyHabitsRate(repo.thisWeekStart(), {noGoal}), 0);
}

TEST_F(AnalyticsHabitQueries, LifetimeCompletionsIncludeThoseOfDeletedHabits)
{
    const Habit gone = addHabit(1, QStringLiteral("Gone"), HabitColor::gray, 7, false, /*deleted*/ true);
    completeOn(id(gone), -1);
    completeOn(id(gone), -1);
    addCompletion(id(gone), std::nullopt, at(-400));
    addCompletion(id(gone), key(-2), at(-2), /*deleted*/ true);
    EXPECT_EQ(repo.lifetimeCompletionCount(), 3);
}

TEST_F(AnalyticsHabitQueries, TaskCountsByTheirLastChange)
{
    addTask(true, at(-8), at(0, 9));                       // completed last week, edited today
    addTask(true, at(0, 8), at(0, 10), at(0, 20));         // created and due today: once
    addTask(false, at(-7), at(-7), at(0, 17));             // due today, created last week
    addTask(false, at(-7), at(-1), at(1, 1));              // due tomorrow
    addTask(true, at(0, 8), at(0, 9), std::nullopt, true); // deleted
    addTask(true, at(-9), at(-4, 9));                      // completed last week (Sunday start)
    addTask(true, at(-9), at(-3, 0));                      // completed at this week's start
    EXPECT_EQ(repo.tasksCompletedToday(), 2);
    EXPECT_EQ(repo.tasksScheduledToday(), 2);
    EXPECT_EQ(repo.tasksCompletedThisWeek(), 3);
    EXPECT_EQ(repo.tasksCompletedLastWeek(), 1);
}

TEST_F(AnalyticsHabitQueries, HistoryAgreesWithTheSingleFigures)
{
    const Habit a = addHabit(1, QStringLiteral("A"));
    const Habit b = addHabit(2, QStringLiteral("B"));
    for (const int day : {0, -1, -3, -4, -5}) {
        completeOn(id(a), day);
    }
    completeOn(id(b), -1);
    addSession({at(-2, 9), 1200, 200});
    addSession({at(-9, 9), 600});
    addTask(true, at(-20), at(-6, 9));

    const AnalyticsHistory history = repo.history();
    EXPECT_EQ(history.lifetimeNetFocusSeconds, repo.lifetimeNetFocusSeconds());
    EXPECT_EQ(history.lifetimeNetFocusSeconds, 1600);
    EXPECT_EQ(history.bestFocusWeekdayName, repo.bestFocusWeekdayName());
    EXPECT_EQ(history.lifetimeCompletionCount, repo.lifetimeCompletionCount());
    EXPECT_EQ(history.activeDayCount, repo.activeDayCount());
    EXPECT_EQ(history.activeDayCount, 8);
    const qint64 day = today().toJulianDay();
    EXPECT_EQ(history.streakLengths(id(a), day), repo.streakLengths(a.id));
    EXPECT_EQ(history.streakLengths(id(a), day), (StreakLengths{2, 3}));
    EXPECT_EQ(history.streakLengths(id(b), day), (StreakLengths{1, 1}));
    EXPECT_EQ(history.streakLengths(id(b), day + 2), (StreakLengths{0, 1})) << "two days on";
    EXPECT_EQ(history.streakLengths(idText(9), day), StreakLengths{}) << "no completions";

    const CompletionSeries series = repo.completionSeries(at(-13, 0), 2);
    EXPECT_EQ(series.dailyCounts.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(series.dailyCounts[i].completionCount,
                  repo.dailyCompletionCounts(at(-13, 0), at(0, 0), 2)[i].completionCount);
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(series.weekdayPatterns[i].completionRate,
                  repo.weekdayPatterns(at(-13, 0))[i].completionRate);
    }
}
