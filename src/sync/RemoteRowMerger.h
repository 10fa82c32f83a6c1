#pragma once

#include "database/RecordRepositories.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace lirn {

class RemoteRow;

// Merges rows pulled from the backend into the local tables, last writer wins on updated_at: a
// remote row replaces the local one only when strictly newer and is inserted when there is no usable
// local row. Every column the push sends is written back, by the table's repository. Rows that are
// written become 'synced'.
class RemoteRowMerger
{
public:
    explicit RemoteRowMerger(std::shared_ptr<DatabaseManager> db);

    // Reads the stored updated_at of every row of a page in one statement, for the merges of those
    // rows that follow (the rows' own lookups otherwise cost a statement each).
    void prefetchStoredTimes(const QString& table, const QList<QJsonObject>& rows);
    // True when the row was written.
    bool applyRemoteRow(const QString& table, const QJsonObject& row);
    // id: the row's id in the stored (upper-case) form.
    bool upsertRemoteRow(const QString& table, const RemoteRow& row, const QString& id);

    // The row's columns in local form, with the fallbacks for values an older server leaves out;
    // nothing when a value cannot be stored or the table is unknown.
    static std::optional<RemoteValues> localValues(const QString& table, const RemoteRow& row,
                                                   const QString& id);

private:
    // For every id that has a local row, that row's updated_at.
    using StoredTimes = QHash<QString, std::optional<QString>>;

    // The stored updated_at of the row with that id (none without a row or without text there),
    // from the prefetched page or read now; nothing when the read failed.
    std::optional<std::optional<QString>> storedUpdatedAt(const QString& table, const QString& id) const;

    RecordRepositories m_repositories;
    // The prefetched page: its table and its rows' times.
    QString m_prefetchedTable;
    StoredTimes m_prefetched;
};

} // namespace lirn
