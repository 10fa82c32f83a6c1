#include "sync/SyncPush.h"

#include "core/IsoDate.h"
#include "core/Log.h"
#include "database/DatabaseManager.h"
#include "database/Transaction.h"
#include "sync/SupabaseAPIClient.h"
#include "sync/SyncPull.h"

#include <QHash>

namespace lirn {

namespace {

const QString kSyncPushCompletions = QStringLiteral("habit_completions");
const QString kEpoch = QStringLiteral("1970-01-01T00:00:00.000Z");
// Rows in a row that the server refuses one by one before the rest of a refused batch is left
// queued unsent: then the cause is not one bad row (a column the server lacks, say).
constexpr int kRefusalProbe = 3;

// Columns the server keeps as timestamptz or date, which cannot take empty text.
const QStringList& timeColumns()
{
    static const QStringList columns{
        QStringLiteral("created_at"), QStringLiteral("updated_at"),   QStringLiteral("deleted_at"),
        QStringLiteral("due_date"),   QStringLiteral("completed_at"), QStringLiteral("start_time"),
        QStringLiteral("end_time"),   QStringLiteral("paused_at"),    QStringLiteral("date"),
    };
    return columns;
}

// Time columns the server requires a value in.
bool requiresTime(const QString& table, const QString& column)
{
    return column == u"created_at" || column == u"updated_at" || column == u"start_time" ||
           (column == u"completed_at" && table == kSyncPushCompletions);
}

QJsonValue jsonOf(const SqlValue& value)
{
    return std::visit(
        [](const auto& v) -> QJsonValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return QJsonValue(QJsonValue::Null);
            } else {
                return QJsonValue(v);
            }
        },
        value);
}

// An instant that the row itself offers for a missing one: its own update or creation time.
QString fallbackInstant(const SqlRow& row)
{
    for (const QString& column : {QStringLiteral("updated_at"), QStringLiteral("created_at")}) {
        const std::optional<QString> text = row.text(column);
        if (const auto instant = text ? IsoDate::parse(*text, IsoDate::Fraction::Optional) : std::nullopt) {
            return IsoDate::format(*instant);
        }
    }
    return kEpoch;
}

bool isBlankTime(const SqlValue& value)
{
    const QString* text = std::get_if<QString>(&value);
    return text && text->trimmed().isEmpty();
}

void logPush(const QString& line)
{
    Log::write(QStringLiteral("⬆️ [Push] ") + line);
}

} // namespace

const QStringList& SyncPush::uploadOrder()
{
    static const QStringList tables{
        QStringLiteral("goals"),
        QStringLiteral("habits"),
        QStringLiteral("app_groups"),
        QStringLiteral("focus_session_presets"),
        QStringLiteral("focus_sessions"),
        QStringLiteral("tasks"),
        QStringLiteral("habit_completions"),
    };
    return tables;
}

SyncPush::SyncPush(std::shared_ptr<DatabaseManager> db, QString userId)
    : m_db(db)
    , m_repositories(std::move(db))
    , m_userId(std::move(userId))
{}

std::optional<QJsonObject> SyncPush::buildPayload(const QString& table, const QString& recordId)
{
    const EntityTable* records = m_repositories.table(table);
    const std::optional<SqlRow> stored = records ? records->pushRow(recordId) : std::nullopt;
    if (!stored) {
        return std::nullopt;
    }
    return payloadOf(table, recordId, *stored);
}

QJsonObject SyncPush::payloadOf(const QString& table, const QString& recordId, const SqlRow& row) const
{
    const QStringList columns = row.columnNames();
    QJsonObject payload;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& column = columns[i];
        SqlValue value = row.valueAt(i);
        // Rows older than a column hold empty text there, which the server refuses for a whole batch.
        if (timeColumns().contains(column) &&
            (isBlankTime(value) ||
             (std::holds_alternative<std::monostate>(value) && requiresTime(table, column)))) {
            value = requiresTime(table, column) ? SqlValue{fallbackInstant(row)} : SqlValue{};
            logPush(QStringLiteral("%1/%2 - no %3 stored; sent as %4")
                        .arg(table, Log::printable(recordId), column,
                             std::holds_alternative<QString>(value) ? std::get<QString>(value)
                                                                    : QStringLiteral("null")));
        }
        payload.insert(column, jsonOf(value));
    }
    payload.insert(QStringLiteral("user_id"), m_userId);
    return payload;
}

QCoro::Task<int> SyncPush::push(const SupabaseAPIClient& client)
{
    m_failedRequests = 0;
    const QList<SyncQueueItem> items = m_db->pendingSyncItems();
    if (items.isEmpty()) {
        logPush(QStringLiteral("Nothing pending - skipped"));
        co_return 0;
    }
    logPush(QStringLiteral("%1 item(s) in queue").arg(items.size()));
    QHash<QString, QList<SyncQueueItem>> byTable;
    for (const SyncQueueItem& item : items) {
        byTable[item.tableName].append(item);
    }
    for (const QString& table : uploadOrder()) {
        const auto found = byTable.constFind(table);
        if (found != byTable.constEnd()) {
            co_await pushTable(client, table, found.value());
        }
    }
    co_return m_failedRequests;
}

QCoro::Task<> SyncPush::pushTable(const SupabaseAPIClient& client, QString table, QList<SyncQueueItem> items)
{
    logPush(QStringLiteral("%1: preparing %2 record(s)").arg(table).arg(items.size()));
    PreparedChunk next = prepareChunk(table, items.mid(0, kChunkSize));
    for (qsizetype start = 0; start < items.size(); start += kChunkSize) {
        const PreparedChunk current = std::move(next);
        const QList<SyncQueueItem> following = items.mid(start + kChunkSize, kChunkSize);
        if (current.kept.isEmpty()) {
            next = prepareChunk(table, following);
            continue;
        }
        logPush(
            QStringLiteral("%1: uploading %2 record(s) to Supabase…").arg(table).arg(current.kept.size()));
        QCoro::Task<std::optional<SupabaseAPIError>> upload = client.upsert(table, current.rows);
        // The request is on its way: the next batch is read and built while the server takes this one.
        next = prepareChunk(table, following);
        const std::optional<SupabaseAPIError> error = co_await std::move(upload);
        co_await settleChunk(client, table, current, error);
    }
}

SyncPush::PreparedChunk SyncPush::prepareChunk(const QString& table, const QList<SyncQueueItem>& items)
{
    PreparedChunk chunk;
    // The whole batch in one read.
    QStringList ids;
    ids.reserve(items.size());
    for (const SyncQueueItem& item : items) {
        ids.append(item.recordId);
    }
    const EntityTable* records = m_repositories.table(table);
    const std::optional<QHash<QString, SqlRow>> stored =
        records ? records->pushRows(ids) : std::optional(QHash<QString, SqlRow>{});
    if (!stored) {
        // No rows because the read failed would look like records deleted meanwhile.
        ++m_failedRequests;
        Log::write(QStringLiteral("❌ [Push] %1: %2 queued record(s) could not be read - left queued")
                       .arg(table)
                       .arg(items.size()));
        return chunk;
    }
    QList<SyncQueueItem> missing;
    for (const SyncQueueItem& item : items) {
        const QString id = Log::printable(item.recordId);
        const auto row = stored->constFind(item.recordId);
        if (row == stored->cend()) {
            logPush(QStringLiteral("%1/%2 - record missing locally, removing from queue").arg(table, id));
            missing.append(item);
            continue;
        }
        chunk.kept.append(item);
        chunk.rows.append(payloadOf(table, item.recordId, *row));
        logPush(QStringLiteral("%1/%2 - payload ready").arg(table, id));
    }
    if (!missing.isEmpty()) {
        m_db->markSynced(table, missing);
    }
    return chunk;
}

QCoro::Task<> SyncPush::settleChunk(const SupabaseAPIClient& client, QString table, PreparedChunk chunk,
                                    std::optional<SupabaseAPIError> error)
{
    if (!error) {
        markChunkSynced(table, chunk.kept);
        Log::write(QStringLiteral("✅ [Push] %1: %2 record(s) pushed successfully")
                       .arg(table)
                       .arg(chunk.kept.size()));
        co_return;
    }
    // A conflict, or one row the server cannot read, must not hold back the others.
    if (error->isHttpStatus(409) || error->isHttpStatus(400)) {
        logPush(QStringLiteral("%1: %2 in batch - retrying individually")
                    .arg(table,
                         error->isHttpStatus(409) ? QStringLiteral("409 conflict") : QStringLiteral("400")));
        co_await pushRecordsIndividually(client, table, chunk.kept, chunk.rows);
        co_return;
    }
    ++m_failedRequests;
    const QString description = error->errorDescription();
    markChunkFailed(table, chunk.kept, description);
    Log::write(QStringLiteral("❌ [Push] %1: upload failed - %2").arg(table, Log::printable(description)));
}

QCoro::Task<> SyncPush::pushRecordsIndividually(const SupabaseAPIClient& client, QString table,
                                                QList<SyncQueueItem> items, QJsonArray rows)
{
    bool conflict = false;
    int leadingRefusals = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const SyncQueueItem& item = items[i];
        const QString id = Log::printable(item.recordId);
        if (leadingRefusals >= kRefusalProbe) {
            ++m_failedRequests;
            const QList<SyncQueueItem> rest = items.mid(i);
            markChunkFailed(table, rest, QStringLiteral("Not sent: the server refused the rows before it"));
            break;
        }
        QJsonArray one;
        one.append(rows[i]);
        const std::optional<SupabaseAPIError> error = co_await client.upsert(table, one);
        if (!error) {
            m_db->markSynced(item);
            logPush(QStringLiteral("%1/%2 - marked synced ✓").arg(table, id));
            continue;
        }
        if (error->isHttpStatus(409)) {
            conflict = true;
            if (table == kSyncPushCompletions) {
                // The server holds that day's completion already; this one stays here, active, until
                // the pull brings the server's.
                m_repositories.completions().markRefused(item);
                logPush(QStringLiteral("%1/%2 - 409 conflict; local kept active, full pull scheduled")
                            .arg(table, id));
            } else {
                // Never dropped for a conflict: it stays queued with the reason.
                ++m_failedRequests;
                m_db->recordSyncFailure(table, item.recordId, error->errorDescription());
                logPush(QStringLiteral("%1/%2 - 409 conflict; local kept queued, full pull scheduled")
                            .arg(table, id));
            }
            continue;
        }
        ++m_failedRequests;
        if (error->isHttpStatus(400) && leadingRefusals == i) {
            ++leadingRefusals;
        }
        const QString description = error->errorDescription();
        m_db->recordSyncFailure(table, item.recordId, description);
        Log::write(
            QStringLiteral("❌ [Push] %1/%2 - marked failed: %3").arg(table, id, Log::printable(description)));
    }
    if (conflict) {
        SyncPull::requestFullPull(*m_db);
        logPush(QStringLiteral("lastSyncAt reset - next pull will fetch all canonical data from Supabase"));
    }
}

void SyncPush::markChunkSynced(const QString& table, const QList<SyncQueueItem>& items)
{
    Transaction transaction(*m_db);
    m_db->markSynced(table, items);
    for (const SyncQueueItem& item : items) {
        logPush(QStringLiteral("%1/%2 - marked synced ✓").arg(table, Log::printable(item.recordId)));
    }
    if (!transaction.commit()) {
        // Uploading them again is harmless: the server merges on id.
        Log::write(
            QStringLiteral("❌ [Push] %1: could not record the upload - the records stay queued").arg(table));
    }
}

void SyncPush::markChunkFailed(const QString& table, const QList<SyncQueueItem>& items, const QString& error)
{
    Transaction transaction(*m_db);
    for (const SyncQueueItem& item : items) {
        m_db->recordSyncFailure(table, item.recordId, error);
        Log::write(
            QStringLiteral("❌ [Push] %1/%2 - marked failed").arg(table, Log::printable(item.recordId)));
    }
    transaction.commit();
}

} // namespace lirn
