#include "sync/SyncPull.h"

#include "core/Clock.h"
#include "core/IsoDate.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "database/DatabaseManager.h"
#include "database/Transaction.h"
#include "sync/PullLog.h"
#include "sync/PullWatermark.h"
#include "sync/RemoteRowMerger.h"
#include "sync/SupabaseAPIClient.h"

#include <algorithm>

namespace lirn {

namespace {

const QString kServerUpdatedAt = QStringLiteral("server_updated_at");

// The server time of every row, as the server wrote it; nothing when one lacks a readable one.
std::optional<QStringList> serverTimes(const QList<QJsonObject>& rows)
{
    QStringList times;
    times.reserve(rows.size());
    for (const QJsonObject& row : rows) {
        const QJsonValue value = row.value(kServerUpdatedAt);
        if (!value.isString() || !IsoDate::parse(value.toString(), IsoDate::Fraction::Optional)) {
            return std::nullopt;
        }
        times.append(value.toString());
    }
    return times;
}

} // namespace

const QString SyncPull::kLastSyncAtKey = QStringLiteral("lastSyncAt");

const QStringList& SyncPull::pullOrder()
{
    static const QStringList tables{
        QStringLiteral("tasks"),
        QStringLiteral("habits"),
        QStringLiteral("habit_completions"),
        QStringLiteral("focus_sessions"),
        QStringLiteral("goals"),
        QStringLiteral("app_groups"),
        QStringLiteral("focus_session_presets"),
    };
    return tables;
}

void SyncPull::requestFullPull(DatabaseManager& db)
{
    Transaction transaction(db);
    db.setMetadata(kLastSyncAtKey, QString());
    PullWatermark::clearAll(db);
    transaction.commit();
}

SyncPull::SyncPull(std::shared_ptr<DatabaseManager> db)
    : m_db(std::move(db))
{}

QCoro::Task<int> SyncPull::pull(const SupabaseAPIClient& client)
{
    m_applied = 0;
    const std::optional<QString> stored = m_db->getMetadata(kLastSyncAtKey);
    logPull(QStringLiteral("Fetching changes since ") + stored.value_or(QStringLiteral("beginning of time")));
    int failedTables = 0;
    bool habitsPulled = true;
    for (const QString& table : pullOrder()) {
        if (table == u"habit_completions" && !habitsPulled) {
            // Their habits may be among the rows not pulled; the foreign key would refuse them and the
            // watermark would move past them.
            logPull(QStringLiteral("habit_completions: deferred until habits are pulled"));
            ++failedTables;
            continue;
        }
        if (!co_await pullTable(client, table)) {
            ++failedTables;
            habitsPulled = habitsPulled && table != u"habits";
        }
    }
    if (failedTables == 0) {
        const QString now = IsoDate::format(Clock::now());
        m_db->setMetadata(kLastSyncAtKey, now);
        logPull(QStringLiteral("lastSyncAt updated to %1 (%2 row(s) applied)").arg(now).arg(m_applied));
    } else {
        logPull(QStringLiteral("lastSyncAt kept - %1 table(s) not pulled completely (%2 row(s) applied)")
                    .arg(failedTables)
                    .arg(m_applied));
    }
    if (m_applied > 0) {
        logPull(QStringLiteral("Notifying stores to reload"));
        NotificationCenter::instance().postSyncDidPullUpdates();
    }
    co_return failedTables;
}

QCoro::Task<bool> SyncPull::pullTable(const SupabaseAPIClient& client, QString table)
{
    PullWatermark watermark = PullWatermark::load(*m_db, table);
    const QDateTime started = Clock::now();
    std::optional<SupabaseAPIClient::Since> since = watermark.start();
    qint64 offset = 0;
    QCoro::Task<SupabaseAPIClient::FetchResult> fetching = client.fetch(table, since, offset);
    for (bool first = true;; first = false) {
        const SupabaseAPIClient::FetchResult page = co_await fetching;
        if (page.error) {
            Log::write(QStringLiteral("❌ [Pull] %1: fetch failed - %2")
                           .arg(table, Log::printable(page.error->errorDescription())));
            co_return false;
        }
        if (page.rows.isEmpty()) {
            if (first) {
                logPull(table + QStringLiteral(": no new rows"));
            }
            break;
        }
        logPull(QStringLiteral("%1: %2 row(s) received").arg(table).arg(page.rows.size()));
        const std::optional<QStringList> times = serverTimes(page.rows);
        if (!times) {
            Log::write(
                QStringLiteral("❌ [Pull] %1: fetch failed - a row without a readable server_updated_at")
                    .arg(table));
            co_return false;
        }
        const QString last = times->last();
        watermark.advance(last, Clock::now());
        const bool full = page.rows.size() >= SupabaseAPIClient::kPageSize;
        if (full) {
            // The next page starts at the last server time; rows of that very time already read are
            // skipped by offset (the order within one time is by id). It is asked for now and
            // arrives while this page is merged.
            const qint64 atLast = std::count(times->cbegin(), times->cend(), last);
            offset = since && since->inclusive && since->serverTime == last ? offset + atLast : atLast;
            since = SupabaseAPIClient::Since{last, true};
            fetching = client.fetch(table, since, offset);
        }
        const std::optional<int> applied = applyPage(table, page.rows, watermark);
        if (!applied) {
            if (full) {
                // Nothing outlives the cycle's client: the request in flight ends first.
                co_await fetching;
            }
            co_return false;
        }
        m_applied += *applied;
        if (!full) {
            break;
        }
    }
    watermark.noteCompleteFetch(started);
    watermark.save(*m_db);
    co_return true;
}

std::optional<int> SyncPull::applyPage(const QString& table, const QList<QJsonObject>& rows,
                                       const PullWatermark& watermark)
{
    {
        Transaction transaction(*m_db);
        const int applied = mergeRows(table, rows, watermark);
        if (transaction.commit()) {
            return applied;
        }
    }
    if (!m_db->isOpen()) {
        return std::nullopt;
    }
    // One failed statement undid the page; row by row, each failure costs only its own row.
    Log::write(QStringLiteral("⚠️ [Pull] %1: page not written at once - writing row by row").arg(table));
    return mergeRows(table, rows, watermark);
}

int SyncPull::mergeRows(const QString& table, const QList<QJsonObject>& rows, const PullWatermark& watermark)
{
    RemoteRowMerger merger(m_db);
    merger.prefetchStoredTimes(table, rows);
    int applied = 0;
    for (const QJsonObject& row : rows) {
        if (merger.applyRemoteRow(table, row)) {
            ++applied;
        }
    }
    watermark.save(*m_db);
    return applied;
}

} // namespace lirn
