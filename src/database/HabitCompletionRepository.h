#pragma once

#include "database/EntityTable.h"
#include "database/SyncQueueItem.h"
#include "model/HabitCompletion.h"

#include <QDate>
#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// Creates and removes habit completions and answers the per-day questions about them. A
// completion belongs to the local day in its date column; rows from before that column existed
// count for the day their completed_at text begins with.
class HabitCompletionRepository
{
public:
    struct CompletedDay
    {
        QDate day;
        bool isAutomatic = false;
    };

    explicit HabitCompletionRepository(std::shared_ptr<DatabaseManager> db);

    static const TableColumns& columns();
    const EntityTable& table() const { return m_table; }

    DatabaseManager& db() const { return m_table.db(); }

    // The habit's active completions of that month (1 to 12), latest completed_at first.
    QList<HabitCompletion> fetchCompletionsInMonth(const QUuid& habitId, int year, int month) const;
    // From the start's day to the end's day, both included, latest completed_at first.
    QList<HabitCompletion> fetchCompletionsInRange(const QUuid& habitId, const QDateTime& start,
                                                   const QDateTime& end) const;
    // The days of all the habit's active completions, read without building records (the habit
    // rows ask for years of them at a time).
    QList<CompletedDay> fetchCompletedDays(const QUuid& habitId) const;
    // Completes the habit on date's local day; refused when that day has an active completion
    // already or no habits row has the id. With a focus session it counts as automatic.
    bool addCompletion(const QUuid& habitId, const QDateTime& date,
                       const std::optional<QUuid>& focusSessionId = std::nullopt) const;
    // Soft-deletes the habit's completions of date's local day, all or none; true also when there
    // were none.
    bool removeCompletionsOnDay(const QUuid& habitId, const QDateTime& date) const;

    // completedAt is the start of the stored day, or the moment of recording for older rows.
    // A pulled row in local form; see EntityTable::applyRemoteRow. A completion of a habit and day
    // first removes this device's completions of that day that the server refused (see markRefused).
    bool applyRemoteRow(const RemoteValues& values) const;
    // The server refused the queued completion because it holds another for that habit and day: the
    // entry goes and the completion stays active here, marked refused, until the pull brings the
    // server's completion of that day and it gives way (it never existed anywhere else). A record
    // queued again since the entry was read stays pending, as with DatabaseManager::markSynced.
    void markRefused(const SyncQueueItem& item) const;

    static std::optional<HabitCompletion> decodeRow(const SqlRow& row, QString* error = nullptr);

private:
    void removeRefused(const QString& habitId, const QString& date, const QString& remoteId) const;
    QList<HabitCompletion> fetch(const QString& sql, const SqlParameters& parameters) const;

    EntityTable m_table;
};

} // namespace lirn
