#include "AnalyticsTestDatabase.h"

#include "core/IsoDate.h"
#include "core/UuidText.h"

namespace lirn::test {

QDateTime AnalyticsTestDatabase::at(int days, int hour, int minute)
{
    const QDate day = today().addDays(days);
    return localTime(day.year(), day.month(), day.day(), hour, minute);
}

QString AnalyticsTestDatabase::idText(int n)
{
    return QStringLiteral("ABCDEF00-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

void AnalyticsTestDatabase::exec(const QString& sql, const SqlParameters& parameters) const
{
    ASSERT_TRUE(db->execute(sql, parameters)) << sql.toStdString();
}

void AnalyticsTestDatabase::addSession(const SessionRow& session)
{
    const QString start = IsoDate::format(session.start);
    const QString end = IsoDate::format(session.start.addSecs(qint64(session.duration)));
    exec(QStringLiteral("INSERT INTO focus_sessions (id, title, start_time, end_time, duration,"
                        " distraction_time_seconds, habit_id, created_at, updated_at, deleted_at)"
                        " VALUES (?, 'Session', ?, ?, ?, ?, ?, ?, ?, ?)"),
         {UuidText::format(UuidText::create()), start, session.ended ? SqlValue(end) : SqlValue(),
          session.duration, session.distraction, sqlText(session.habitId), start, end,
          session.deleted ? SqlValue(end) : SqlValue()});
}

Habit AnalyticsTestDatabase::addHabit(int n, const QString& name, HabitColor color, qint64 weeklyGoal,
                                      bool archived, bool deleted, const std::optional<QString>& id)
{
    Habit habit;
    const QString idValue = id.value_or(idText(n));
    habit.id = *UuidText::parse(idValue);
    habit.name = name;
    habit.color = color;
    habit.weeklyFrequencyGoal = weeklyGoal;
    habit.isArchived = archived;
    habit.sortOrder = n;
    habit.createdAt = at(-100);
    habit.updatedAt = habit.createdAt;
    exec(QStringLiteral("INSERT INTO habits (id, name, color, weekly_frequency_goal, created_at, updated_at,"
                        " is_archived, deleted_at, sort_order) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {idValue, name, rawValue(color), weeklyGoal, IsoDate::format(habit.createdAt),
          IsoDate::format(habit.updatedAt), archived,
          deleted ? SqlValue(IsoDate::format(at(-1))) : SqlValue(), qint64(n)});
    return habit;
}

void AnalyticsTestDatabase::addCompletion(const QString& habitId, const std::optional<QString>& day,
                                          const QDateTime& completedAt, bool deleted)
{
    const QString instant = IsoDate::format(completedAt);
    exec(QStringLiteral(
             "INSERT INTO habit_completions (id, habit_id, completed_at, date, updated_at, deleted_at)"
             " VALUES (?, ?, ?, ?, ?, ?)"),
         {UuidText::format(UuidText::create()), habitId, instant, sqlText(day), instant,
          deleted ? SqlValue(instant) : SqlValue()});
}

void AnalyticsTestDatabase::addTask(bool completed, const QDateTime& createdAt, const QDateTime& updatedAt,
                                    const std::optional<QDateTime>& dueDate, bool deleted)
{
    exec(QStringLiteral(
             "INSERT INTO tasks (id, title, is_completed, due_date, created_at, updated_at, deleted_at)"
             " VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {UuidText::format(UuidText::create()), QStringLiteral("Task %1").arg(++m_rows), completed,
          sqlInstant(dueDate), IsoDate::format(createdAt), IsoDate::format(updatedAt),
          deleted ? SqlValue(IsoDate::format(updatedAt)) : SqlValue()});
}

} // namespace lirn::test
