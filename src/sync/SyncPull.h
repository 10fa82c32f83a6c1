#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lirn {

class DatabaseManager;
class PullWatermark;
class SupabaseAPIClient;

// The second half of a sync cycle: pages through each table's rows changed on the server since that
// table's watermark (the server's own clock, server_updated_at, see PullWatermark), merges them,
// and moves the watermark only over pages it has written. Never fails as a whole.
class SyncPull
{
public:
    // "lastSyncAt": the end of the last pull that fetched every table; empty asks for a full pull.
    static const QString kLastSyncAtKey;

    // habits before habit_completions, whose habit must be here first.
    static const QStringList& pullOrder();

    // The next pull fetches every row of every table.
    static void requestFullPull(DatabaseManager& db);

    explicit SyncPull(std::shared_ptr<DatabaseManager> db);

    // Answers how many tables could not be pulled completely.
    QCoro::Task<int> pull(const SupabaseAPIClient& client);
    int appliedRows() const { return m_applied; }

private:
    QCoro::Task<bool> pullTable(const SupabaseAPIClient& client, QString table);
    // Merges one page and stores the watermark with it; nothing when the database took nothing.
    std::optional<int> applyPage(const QString& table, const QList<QJsonObject>& rows,
                                 const PullWatermark& watermark);
    int mergeRows(const QString& table, const QList<QJsonObject>& rows, const PullWatermark& watermark);

    std::shared_ptr<DatabaseManager> m_db;
    int m_applied = 0;
};

} // namespace lirn
