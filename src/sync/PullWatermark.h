#pragma once

#include "sync/SupabaseAPIClient.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace lirn {

class DatabaseManager;

// Where one table's pull resumes: the server time (server_updated_at, as the server wrote it) of the
// newest row merged. A transaction that commits late can still bring rows stamped a little earlier,
// so until the watermark has stood for kSettleTime the pull asks again from kSettleTime before it;
// rows read twice merge to nothing. Kept in sync_metadata.
class PullWatermark
{
public:
    static constexpr std::chrono::seconds kSettleTime{15};

    static PullWatermark load(DatabaseManager& db, const QString& table);
    // Every table starts again from its first row.
    static void clearAll(DatabaseManager& db);
    static QString key(const QString& table);

    // Where the next fetch starts; nothing for every row.
    std::optional<SupabaseAPIClient::Since> start() const;

    // Rows up to serverTime are merged (a time earlier than the watermark leaves it).
    void advance(const QString& serverTime, const QDateTime& now);
    // A fetch that started at fetchStarted read everything: a watermark that stood long enough
    // before it has seen every late commit.
    void noteCompleteFetch(const QDateTime& fetchStarted);
    void save(DatabaseManager& db) const;

    const std::optional<QString>& serverTime() const { return m_serverTime; }
    bool isSettled() const { return m_settled; }

private:
    explicit PullWatermark(QString table);

    QString m_table;
    std::optional<QString> m_serverTime;
    std::optional<QDateTime> m_recordedAt;
    bool m_settled = false;
};

} // namespace lirn
