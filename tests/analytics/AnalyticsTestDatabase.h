#pragma once

#include "analytics/AnalyticsRepository.h"
#include "core/DayCalendar.h"
#include "database/DatabaseManager.h"
#include "model/Habit.h"
#include "support/FakeClock.h"
#include "support/TempSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lirn::test {

// A fresh database (in memory unless a file is given), a clock standing at 15:00 local time on
// Wednesday 18 June 2025, temporary settings, and rows written the way the repositories and the
// sync pull store them.
class AnalyticsTestDatabase : public ::testing::Test
{
protected:
    explicit AnalyticsTestDatabase(const QString& path = QStringLiteral(":memory:"))
        : db(std::make_shared<DatabaseManager>(path))
    {}

    static QDate today() { return QDate(2025, 6, 18); }
    // Local time on the day `days` from today.
    static QDateTime at(int days, int hour = 12, int minute = 0);
    static QString key(int days) { return DayCalendar::dayKey(today().addDays(days)); }
    // Upper-case UUID text with letters, so that its lower-case form differs.
    static QString idText(int n);

    struct SessionRow
    {
        QDateTime start;
        double duration = 1800;
        qint64 distraction = 0;
        std::optional<QString> habitId{};
        bool ended = true;
        bool deleted = false;
    };
    void addSession(const SessionRow& session);
    // A habit row with id idText(n) unless an id text is given.
    Habit addHabit(int n, const QString& name, HabitColor color = HabitColor::blue, qint64 weeklyGoal = 7,
                   bool archived = false, bool deleted = false,
                   const std::optional<QString>& id = std::nullopt);
    // A completion on the day key (none: an older row without one) recorded at completedAt.
    void addCompletion(const QString& habitId, const std::optional<QString>& day,
                       const QDateTime& completedAt, bool deleted = false);
    // A completion as the app writes it: on the local day `days` from today.
    void completeOn(const QString& habitId, int days) { addCompletion(habitId, key(days), at(days)); }
    void addTask(bool completed, const QDateTime& createdAt, const QDateTime& updatedAt,
                 const std::optional<QDateTime>& dueDate = std::nullopt, bool deleted = false);
    void exec(const QString& sql, const SqlParameters& parameters = {}) const;

    ScopedFakeClock clock{localTime(2025, 6, 18, 15, 0)};
    TempSettings settings;
    std::shared_ptr<DatabaseManager> db;
    AnalyticsRepository repo{db, Qt::Sunday};

private:
    int m_rows = 0;
};

} // namespace lirn::test
