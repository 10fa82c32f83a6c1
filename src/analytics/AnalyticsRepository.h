#pragma once

#include "analytics/AnalyticsHistory.h"
#include "analytics/CompletionSeries.h"
#include "analytics/DailyFocusPoint.h"
#include "analytics/HabitCompletionPoint.h"
#include "analytics/StreakLengths.h"
#include "analytics/TimeAllocationEntry.h"
#include "analytics/WeekdayPattern.h"
#include "analytics/WeeklyFocusPoint.h"
#include "database/DatabaseManager.h"
#include "model/Habit.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace lirn {

// The read-only SQL of the analytics: aggregate statements over focus sessions, habit
// completions and tasks, one per figure for those of a range of days, one pass per table shared
// by the figures of the whole history. Ended, not deleted sessions count; each is placed on the
// local day of its start. A completion's day is its stored day key, or for rows from before that key
// existed the date its completed_at text begins with. A failed statement reads as no rows, so
// every figure falls back to zero or empty. Holds no state but its database: the store's runs on
// the main thread, and the history worker has one of its own on its read-only connection.
class AnalyticsRepository
{
public:
    // Weeks begin on firstDayOfWeek (the system locale's unless given).
    explicit AnalyticsRepository(std::shared_ptr<DatabaseManager> db);
    AnalyticsRepository(std::shared_ptr<DatabaseManager> db, Qt::DayOfWeek firstDayOfWeek);

    const std::shared_ptr<DatabaseManager>& db() const { return m_db; }
    Qt::DayOfWeek firstDayOfWeek() const { return m_firstDayOfWeek; }
    // Local midnight of the first day of the current week, and of the week before.
    QDateTime thisWeekStart() const;
    QDateTime lastWeekStart() const;
    // Stored-instant texts of the start of today and of tomorrow.
    std::pair<QString, QString> todayBounds() const;

    // Focus sessions.
    double netFocusSecondsToday() const;
    // One point per local day from the day of from to the day of to, gross focus.
    QList<DailyFocusPoint> dailyFocusPoints(const QDateTime& from, const QDateTime& to) const;
    double averageSessionSeconds(const QDateTime& since) const;
    double longestSessionSeconds(const QDateTime& since) const;
    // Sessions started from `from` to `to`, both included, per live habit; largest first.
    QList<TimeAllocationEntry> timeAllocation(const QDateTime& from, const QDateTime& to) const;
    // Distraction seconds over gross seconds, at most 1.
    double distractionRate(const QDateTime& since) const;
    // The weekday with the most gross focus ever, in the user's language.
    std::optional<QString> bestFocusWeekdayName() const;
    // The newest `limit` Monday-to-Sunday weeks that have sessions (a week split by New Year
    // counts as two), oldest first.
    QList<WeeklyFocusPoint> weeklyFocusTotals(int limit) const;
    double netFocusSecondsThisWeek() const;
    double netFocusSecondsLastWeek() const;
    double lifetimeNetFocusSeconds() const;
    // Days with an ended session, a habit completion or a completed task (by its last change).
    qint64 activeDayCount() const;

    // Habit completions and tasks.
    // Upper-case ids of the habits completed today.
    QSet<QString> habitIdsCompletedToday() const;
    QList<HabitCompletionPoint> dailyCompletionCounts(const QDateTime& from, const QDateTime& to,
                                                      qint64 totalHabits) const;
    // Weekdays 1 (Sunday) to 7: completions on that weekday from `from` to today, per occurrence.
    QList<WeekdayPattern> weekdayPatterns(const QDateTime& from) const;
    StreakLengths streakLengths(const QUuid& habitId) const;
    double completionRate30Days(const QUuid& habitId) const;
    // Completion days of the week starting at weekStart against the habits' weekly goals.
    double weeklyHabitsRate(const QDateTime& weekStart, const QList<Habit>& habits) const;
    qint64 lifetimeCompletionCount() const;
    qint64 tasksCompletedToday() const;
    // Tasks created today or due today, open or completed.
    qint64 tasksScheduledToday() const;
    qint64 tasksCompletedThisWeek() const;
    qint64 tasksCompletedLastWeek() const;

    // What the store reads in one go: the same figures as the operations above, each table read
    // once for all of them.
    // dailyCompletionCounts(from, today, totalHabits) and weekdayPatterns(from).
    CompletionSeries completionSeries(const QDateTime& from, qint64 totalHabits) const;
    // The lifetime figures, the best weekday, the active days and every habit's completion days.
    AnalyticsHistory history() const;
    // The same, or nothing when a stop is requested before it is complete.
    std::optional<AnalyticsHistory> history(std::stop_token stop) const;
    // Equal stamps mean an equal history; none when the database cannot tell.
    std::optional<AnalyticsHistory::Stamp> historyStamp() const;

    // Every statement this class runs, for checking their query plans.
    static QStringList statements();

private:
    struct DayCounts;
    struct FocusDays;
    struct CompletionDays;

    // Per day from `from` to `to`: distinct habits completed and completion rows.
    DayCounts completionCountsByDay(const QDate& from, const QDate& to) const;
    static QList<HabitCompletionPoint> completionPoints(const DayCounts& counts, qint64 totalHabits);
    static QList<WeekdayPattern> weekdayPatternsOf(const DayCounts& counts);
    FocusDays focusDays() const;
    CompletionDays completionDays() const;
    std::vector<qint64> completedTaskDays() const;

    std::optional<SqlRow> firstRow(const QString& sql, const SqlParameters& parameters = {}) const;
    double netFocus(const QString& sql, const SqlParameters& parameters) const;
    double numericValue(const QString& sql, const QString& column, const SqlParameters& parameters) const;
    qint64 count(const QString& sql, const SqlParameters& parameters = {}) const;
    // Start of the oldest of the newest `limit` session weeks, or none when there are fewer.
    std::optional<QString> weeklyTotalsCutoff(int limit) const;

    std::shared_ptr<DatabaseManager> m_db;
    Qt::DayOfWeek m_firstDayOfWeek;
};

} // namespace lirn
