#pragma once

// The habit fixture of the store and view benchmarks: habits with three years of completions in a
// user's database file, and the figures each habit row reads.
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/UuidText.h"
#include "stores/HabitStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lirn::bench {

inline constexpr int kHabits = 30;
inline constexpr int kDaysOfCompletions = 3 * 365;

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

} // namespace lirn::bench
