#include "HabitStoreFixture.h"

#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/UuidText.h"

namespace lirn::test {

void HabitStoreFixture::makeStore()
{
    store = std::make_unique<HabitStore>(habitRepo, completionRepo, focusRepo);
    store->setOnWrite(countWrites());
}

Habit HabitStoreFixture::addHabit(const QString& name, const QDateTime& createdAt)
{
    Habit habit;
    habit.id = UuidText::create();
    habit.name = name;
    habit.targetFocusSeconds = 1800;
    habit.weeklyFrequencyGoal = 7;
    habit.createdAt = createdAt;
    habit.updatedAt = createdAt;
    EXPECT_TRUE(habitRepo->insert(habit)) << name.toStdString();
    return habit;
}

void HabitStoreFixture::insertCompletion(const Habit& habit, const QDateTime& completedAt, bool withDayKey,
                                         bool automatic) const
{
    exec("INSERT INTO habit_completions (id, habit_id, completed_at, date, is_automatic, completion_source, "
         "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {UuidText::format(UuidText::create()), UuidText::format(habit.id), IsoDate::format(completedAt),
          withDayKey ? SqlValue(DayCalendar::dayKey(completedAt)) : SqlValue(), automatic,
          QString(automatic ? "focus_auto" : "manual"), IsoDate::format(completedAt)});
}

void HabitStoreFixture::insertDailyCompletions(const Habit& habit, const QDate& lastDay, int days) const
{
    exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)\n"
         "INSERT INTO habit_completions (id, habit_id, completed_at, date, updated_at)\n"
         "SELECT lower(hex(randomblob(4))) || '-0000-4000-8000-' || printf('%012d', i), ?,\n"
         "       date(?, '-' || i || ' days') || 'T17:00:00.000Z', date(?, '-' || i || ' days'),\n"
         "       '2025-01-01T00:00:00.000Z'\n"
         "FROM n",
         {qint64(days), UuidText::format(habit.id), DayCalendar::dayKey(lastDay),
          DayCalendar::dayKey(lastDay)});
}

} // namespace lirn::test
