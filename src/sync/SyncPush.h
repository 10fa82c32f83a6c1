#pragma once

#include "database/RecordRepositories.h"
#include "database/SyncQueueItem.h"
#include "sync/SupabaseAPIError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lirn {

class SupabaseAPIClient;

// The first half of a sync cycle: uploads every queued record, parents before children, in batches
// per table, and records on the queue what became of each one. Never fails as a whole.
class SyncPush
{
public:
    // Most rows one upload carries.
    static constexpr int kChunkSize = 500;

    // The tables in upload order: a row's parent reaches the server before the row.
    static const QStringList& uploadOrder();

    SyncPush(std::shared_ptr<DatabaseManager> db, QString userId);

    // Answers how many requests failed (a conflict on a habit completion is settled, not failed; a
    // batch whose records could not be read counts as one).
    QCoro::Task<int> push(const SupabaseAPIClient& client);

    // The row as the server takes it: every local column but sync_status, user_id added, instants
    // the server cannot read filled in; nothing when the table has no row with that id.
    std::optional<QJsonObject> buildPayload(const QString& table, const QString& recordId);

private:
    // One upload's rows, built, and the queue entries they stand for (missing records already gone).
    struct PreparedChunk
    {
        QList<SyncQueueItem> kept;
        QJsonArray rows;
    };

    QJsonObject payloadOf(const QString& table, const QString& recordId, const SqlRow& row) const;
    QCoro::Task<> pushTable(const SupabaseAPIClient& client, QString table, QList<SyncQueueItem> items);
    PreparedChunk prepareChunk(const QString& table, const QList<SyncQueueItem>& items);
    // Records on the queue what the upload's answer means for each of its rows.
    QCoro::Task<> settleChunk(const SupabaseAPIClient& client, QString table, PreparedChunk chunk,
                              std::optional<SupabaseAPIError> error);
    QCoro::Task<> pushRecordsIndividually(const SupabaseAPIClient& client, QString table,
                                          QList<SyncQueueItem> items, QJsonArray rows);
    void markChunkSynced(const QString& table, const QList<SyncQueueItem>& items);
    void markChunkFailed(const QString& table, const QList<SyncQueueItem>& items, const QString& error);

    std::shared_ptr<DatabaseManager> m_db;
    RecordRepositories m_repositories;
    QString m_userId;
    int m_failedRequests = 0;
};

} // namespace lirn
