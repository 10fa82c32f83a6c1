// What the habit list costs to draw: every row's figures for every habit, from the habit store.
#include "HabitBenchFixture.h"

using namespace lirn;
using lirn::bench::HabitFixture;
using lirn::bench::kDaysOfCompletions;

namespace {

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
