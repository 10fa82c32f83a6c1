// What the habit list costs to draw: every row's figures for every habit, from the habit store.
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/UuidText.h"
#include "stores/HabitStore.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace lirn;

namespace {

constexpr int kHabits = 30;
constexpr int kDaysOfCompletions = 3 * 365;

// kHabits habits completed over the last three years: the even ones on every day (their streak
// walk goes the whole 1,001 days), the odd ones with a missed day now and then.
struct HabitFixture
{
    FileDatabase file;
    std::shared_ptr<HabitRepository> habitRepo = std::make_shared<HabitRepository>(file.db);
    std::shared_ptr<HabitCompletionRepository> completionRepo =
        std::make_shared<HabitCompletionRepository>(file.db);
    HabitStore store{habitRepo, completionRepo, std::make_shared<FocusSessionRepository>(file.db)};

    HabitFixture()
    {
        const QString today = DayCalendar::dayKey(DayCalendar::today());
        QList<Habit> habits;
        for (int h = 0; h < kHabits; ++h) {
            Habit habit;
            habit.id = UuidText::create();
            habit.name = QStringLiteral("Habit %1").arg(h);
            habit.targetFocusSeconds = 1800;
            habit.weeklyFrequencyGoal = 1 + h % 7;
            habit.sortOrder = h;
            habit.createdAt = Clock::now().addDays(-kDaysOfCompletions - 10);
            habit.updatedAt = habit.createdAt;
            habitRepo->insert(habit);
            habits.append(habit);
            const qint64 skipEvery = h % 2 == 0 ? kDaysOfCompletions + 1 : 5 + h % 11;
            file.db->execute(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)\n"
                    "INSERT INTO habit_completions (id, habit_id, completed_at, date, updated_at)\n"
                    "SELECT printf('%08d-0000-4000-8000-%012d', ?, i), ?,\n"
                    "       date(?, '-' || i || ' days') || 'T12:00:00.000Z',\n"
                    "       date(?, '-' || i || ' days'), '2026-01-01T00:00:00.000Z'\n"
                    "FROM n WHERE i = 0 OR i % ? != 0"),
                {qint64(kDaysOfCompletions), qint64(h), UuidText::format(habit.id), today, today, skipEvery});
        }
        store.setHabits(habits);
    }

    // What each habit row shows: today's check, the automatic mark, the week dots, the streak and
    // the momentum badge.
    void drawRows()
    {
        const QDateTime now = Clock::now();
        for (const Habit& habit : store.habits()) {
            benchmark::DoNotOptimize(store.isCompleted(habit, now));
            benchmark::DoNotOptimize(store.isAutoCompletedToday(habit));
            benchmark::DoNotOptimize(store.completedDaysInWeek(habit, now));
            benchmark::DoNotOptimize(store.currentStreak(habit));
            benchmark::DoNotOptimize(store.momentum(habit));
        }
    }
};

HabitFixture& fixture()
{
    static HabitFixture shared;
    return shared;
}

// The first redraw after completions changed behind the store (a sync pull, the day change).
void BM_HabitRowsCold(benchmark::State& state)
{
    HabitFixture& f = fixture();
    for (auto _ : state) {
        f.store.setCompletionVersion(f.store.completionVersion() + 1);
        f.drawRows();
    }
}

// Every later redraw.
void BM_HabitRowsWarm(benchmark::State& state)
{
    HabitFixture& f = fixture();
    f.drawRows();
    for (auto _ : state) {
        f.drawRows();
    }
}

// A check-off: one habit's days are read again, the others stay cached.
void BM_HabitRowsAfterCheckOff(benchmark::State& state)
{
    HabitFixture& f = fixture();
    const Habit habit = f.store.habits().first();
    f.drawRows();
    for (auto _ : state) {
        f.store.toggleCompletion(habit, Clock::now().addDays(-kDaysOfCompletions - 5));
        f.drawRows();
    }
}

// The same figures read the way they were without the cache: a month's query per day walked.
void BM_HabitRowsOneQueryPerDay(benchmark::State& state)
{
    HabitFixture& f = fixture();
    const auto completedOn = [&f](const Habit& habit, const QDate& day) {
        for (const HabitCompletion& c :
             f.completionRepo->fetchCompletionsInMonth(habit.id, day.year(), day.month())) {
            if (DayCalendar::localDay(c.completedAt) == day) {
                return true;
            }
        }
        return false;
    };
    for (auto _ : state) {
        const QDate today = DayCalendar::today();
        for (const Habit& habit : f.store.habits()) {
            benchmark::DoNotOptimize(completedOn(habit, today));
            benchmark::DoNotOptimize(
                f.completionRepo->fetchCompletionsInMonth(habit.id, today.year(), today.month()));
            const QDate sunday = DayCalendar::startOfWeek(today);
            benchmark::DoNotOptimize(f.completionRepo->fetchCompletionsInRange(
                habit.id, DayCalendar::startOfDay(sunday), DayCalendar::startOfDay(sunday.addDays(6))));
            int streak = 0;
            while (streak < HabitStore::kStreakCap && completedOn(habit, today.addDays(-streak))) {
                ++streak;
            }
            benchmark::DoNotOptimize(streak);
            benchmark::DoNotOptimize(f.completionRepo->fetchCompletionsInRange(
                habit.id, DayCalendar::startOfDay(today.addDays(-13)), DayCalendar::startOfDay(today)));
        }
    }
}

} // namespace

BENCHMARK(BM_HabitRowsCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HabitRowsWarm)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HabitRowsAfterCheckOff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HabitRowsOneQueryPerDay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
