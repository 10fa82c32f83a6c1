#pragma once

#include "database/DatabaseManager.h"
#include "database/TableColumns.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

namespace lirn {

// What every repository does the same way on its own table: the save path, soft deletes,
// re-ordering, the rows sync pushes and merges, and turning rows into records while skipping (and
// reporting) those that do not read.
class EntityTable
{
public:
    // The table must be one of DatabaseManager::entityTables(); it and the column names are placed
    // into SQL text.
    EntityTable(std::shared_ptr<DatabaseManager> db, const TableColumns& columns);

    DatabaseManager& db() const { return *m_db; }
    const std::shared_ptr<DatabaseManager>& sharedDb() const { return m_db; }
    const QString& name() const { return m_columns.table; }
    const TableColumns& columns() const { return m_columns; }

    // The row with this id unless it is soft-deleted (the id compared as upper-case text).
    QList<SqlRow> activeRowById(const QUuid& id) const;
    // Runs write and queues the record under storedId in one transaction: the row never changes
    // without its queue entry (a crash in between would keep the edit from ever syncing).
    bool writeQueued(const QString& storedId, const std::function<bool()>& write) const;
    // The one save path of a record: updates the row when an active one has the id, else inserts,
    // and queues it; all of it or, on any failure, none.
    bool save(const QUuid& id, const std::function<bool()>& insert,
              const std::function<bool()>& update) const;
    // Stamps deleted_at and updated_at with now, marks the row pending and queues it, in one
    // transaction. True also when no row has the id.
    bool softDelete(const QUuid& id) const;
    // Writes positions 0, 1, 2 ... in one transaction: all of them or, on any failure, none.
    // Neither updated_at nor the sync state changes and nothing is queued.
    bool updateSortOrders(const QList<QUuid>& ids) const;

    // The row as sync sends it (every column of the list, by the id as stored), soft-deleted or not.
    std::optional<SqlRow> pushRow(const QString& storedId) const;
    // The same for many ids in one statement, by id; an id without a row is absent. Nothing when
    // the read failed.
    std::optional<QHash<QString, SqlRow>> pushRows(const QStringList& storedIds) const;
    // The stored updated_at text of the rows with those ids, in one statement: every id that has a
    // row, with its updated_at (no value where it is not text). Nothing when the read failed.
    std::optional<QHash<QString, std::optional<QString>>>
    storedUpdatedAts(const QStringList& storedIds) const;
    // Inserts the remote row, or overwrites the stored one but for the insert-only columns, and
    // marks it synced. values holds every column of the list (the kept-when-absent ones may be
    // missing) and nothing else; otherwise nothing is written and the fault is logged.
    bool applyRemoteRow(const RemoteValues& values) const;

    template<typename Record, typename Decode>
    QList<Record> decodeRows(const QList<SqlRow>& rows, Decode decode) const
    {
        QList<Record> records;
        records.reserve(rows.size());
        for (const SqlRow& row : rows) {
            QString reason;
            if (std::optional<Record> record = decode(row, &reason)) {
                records.append(std::move(*record));
            } else {
                logSkipped(row, reason);
            }
        }
        return records;
    }

    template<typename Record, typename Decode>
    std::optional<Record> decodeFirst(const QList<SqlRow>& rows, Decode decode) const
    {
        if (rows.isEmpty()) {
            return std::nullopt;
        }
        QString reason;
        std::optional<Record> record = decode(rows.first(), &reason);
        if (!record) {
            logSkipped(rows.first(), reason);
        }
        return record;
    }

private:
    // The selected columns (id among them) of every row with one of the ids, keyed by id and made
    // into a Value by project; nothing when the read failed.
    template<typename Value, typename Project>
    std::optional<QHash<QString, Value>> readById(const QString& selected, const QStringList& storedIds,
                                                  Project project) const;
    void logSkipped(const SqlRow& row, const QString& reason) const;
    QString remoteUpsertSql() const;

    std::shared_ptr<DatabaseManager> m_db;
    TableColumns m_columns;
    QString m_remoteUpsert;
};

} // namespace lirn
