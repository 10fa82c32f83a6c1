#pragma once

#include "database/SqlValue.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lirn {

class DatabaseManager;
class RemoteRow;

// Merges rows pulled from the backend into the local tables, last writer wins on updated_at: a
// remote row replaces the local one only when strictly newer and is inserted when there is no usable
// local row. Every column the push sends is written back. Rows that are written become 'synced'.
class RemoteRowMerger
{
public:
    explicit RemoteRowMerger(DatabaseManager& db);

    // True when the row was written.
    bool applyRemoteRow(const QString& table, const QJsonObject& row);
    // id: the row's id in the stored (upper-case) form.
    bool upsertRemoteRow(const QString& table, const RemoteRow& row, const QString& id);

    bool upsertTask(const RemoteRow& row, const QString& id);
    bool upsertHabit(const RemoteRow& row, const QString& id);
    bool upsertHabitCompletion(const RemoteRow& row, const QString& id);
    bool upsertFocusSession(const RemoteRow& row, const QString& id);
    bool upsertGoal(const RemoteRow& row, const QString& id);
    bool upsertAppGroup(const RemoteRow& row, const QString& id);
    bool upsertFocusSessionPreset(const RemoteRow& row, const QString& id);

private:
    // Runs one upsert; a value that cannot be bound (nothing) fails it before it runs.
    bool write(const QString& table, const QString& id, const QString& sql,
               const QList<std::optional<SqlValue>>& values);
    void logUpsertFailed(const QString& table, const QString& id);

    DatabaseManager& m_db;
};

} // namespace lirn
