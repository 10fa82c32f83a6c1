#pragma once

#include "database/DatabaseManager.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>

namespace lirn {

// What every repository does the same way on its own table: soft deletes, re-ordering, and
// turning rows into records while skipping (and reporting) those that do not read.
class EntityTable
{
public:
    // name must be one of DatabaseManager::entityTables(); it is placed into SQL text.
    EntityTable(std::shared_ptr<DatabaseManager> db, QString name);

    DatabaseManager& db() const { return *m_db; }
    const std::shared_ptr<DatabaseManager>& sharedDb() const { return m_db; }
    const QString& name() const { return m_name; }

    void enqueue(const QUuid& id) const;
    // The row with this id unless it is soft-deleted (the id compared as upper-case text).
    QList<SqlRow> activeRowById(const QUuid& id) const;
    // Stamps deleted_at and updated_at with now, marks the row pending and, when the statement
    // ran, queues it. True also when no row has the id.
    bool softDelete(const QUuid& id) const;
    // Writes positions 0, 1, 2 ... in one transaction: all of them or, on any failure, none.
    // Neither updated_at nor the sync state changes and nothing is queued.
    bool updateSortOrders(const QList<QUuid>& ids) const;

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
    void logSkipped(const SqlRow& row, const QString& reason) const;

    std::shared_ptr<DatabaseManager> m_db;
    QString m_name;
};

} // namespace lirn
