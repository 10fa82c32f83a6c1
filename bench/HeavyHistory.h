#pragma once

#include "model/Habit.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace lirn {
class DatabaseManager;
}

// Some years of heavy use in one database file, written once for every benchmark that asks for as
// many years: 30 habits completed on about 73 % of the days, 3,000 focus sessions and 2,000 tasks
// a year, and a few open goals. Settings live in a temporary file while it exists, so the daily
// goal never comes from the user's own.
class HeavyHistory
{
public:
    static HeavyHistory& ofYears(int years);

    QString path() const { return m_dir.filePath(QStringLiteral("productivity.db")); }
    const QList<lirn::Habit>& habits() const { return m_habits; }

private:
    explicit HeavyHistory(int years);

    void addHabits(const std::shared_ptr<lirn::DatabaseManager>& db);
    void addCompletions(lirn::DatabaseManager& db);
    void addSessions(const std::shared_ptr<lirn::DatabaseManager>& db);
    void addTasks(const std::shared_ptr<lirn::DatabaseManager>& db);
    void addGoals(const std::shared_ptr<lirn::DatabaseManager>& db);
    QDateTime spreadOverHistory(int i, int count) const;

    int m_days;
    int m_sessions;
    int m_tasks;
    QTemporaryDir m_dir;
    QDateTime m_now;
    QRandomGenerator m_random{20260314};
    QList<lirn::Habit> m_habits;
};
