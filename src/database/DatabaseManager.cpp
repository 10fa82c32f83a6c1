#include "database/DatabaseManager.h"

#include "core/Clock.h"
#include "core/IsoDate.h"
#include "core/JsonArrayText.h"
#include "core/Log.h"
#include "core/UuidText.h"
#include "database/DatabaseSchema.h"
#include "database/Statement.h"
#include "database/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>

namespace lirn {

namespace {

const QString kFileName = QStringLiteral("productivity.db");
constexpr size_t kStatementCacheSize = 64;

QString threadDescription()
{
    QThread* thread = QThread::currentThread();
    const QCoreApplication* app = QCoreApplication::instance();
    const QString id = QStringLiteral("0x%1").arg(quintptr(QThread::currentThreadId()), 0, 16);
    if (app && thread == app->thread()) {
        return QStringLiteral("main (%1)").arg(id);
    }
    if (!thread->objectName().isEmpty()) {
        return QStringLiteral("%1 (%2)").arg(thread->objectName(), id);
    }
    return id;
}

} // namespace

const QStringList& DatabaseManager::entityTables()
{
    static const QStringList tables{
        QStringLiteral("tasks"),
        QStringLiteral("goals"),
        QStringLiteral("habits"),
        QStringLiteral("habit_completions"),
        QStringLiteral("focus_sessions"),
        QStringLiteral("app_groups"),
        QStringLiteral("focus_session_presets"),
    };
    return tables;
}

bool DatabaseManager::isEntityTable(QStringView name)
{
    return entityTables().contains(name);
}

QString DatabaseManager::defaultDataRoot()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return root.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : root;
}

std::optional<QUrl> DatabaseManager::databaseURL(const QString& userId)
{
    return databaseURL(userId, defaultDataRoot());
}

std::optional<QUrl> DatabaseManager::databaseURL(const QString& userId, const QString& dataRoot)
{
    if (!UuidText::isCanonical(userId)) {
        Log::write(
            QStringLiteral("❌ [DB] Refused a user id that is not an upper-case UUID as a folder name"));
        return std::nullopt;
    }
    const QString folder = QDir(dataRoot).filePath(QStringLiteral("Lirn/users/") + userId);
    // An existing folder is fine, and a folder that cannot be made shows up when opening fails.
    QDir().mkpath(folder);
    return QUrl::fromLocalFile(QDir(folder).filePath(kFileName));
}

DatabaseManager::DatabaseManager(const QUrl& fileUrl)
    : m_path(fileUrl.toLocalFile())
{
    openDatabase();
    DatabaseSchema(*this).createTables();
    logOpened(QFileInfo(m_path).fileName());
}

DatabaseManager::DatabaseManager(const QString& path)
    : m_path(path)
{
    openDatabase();
    DatabaseSchema(*this).createTables();
    logOpened(m_path);
}

DatabaseManager::DatabaseManager(const QString& path, ReadOnlyTag)
    : m_readOnly(true)
    , m_path(path)
{
    openDatabase();
    logOpened(QFileInfo(m_path).fileName());
}

std::shared_ptr<DatabaseManager> DatabaseManager::openReadOnly(const QString& path)
{
    return std::shared_ptr<DatabaseManager>(new DatabaseManager(path, ReadOnlyTag{}));
}

DatabaseManager::~DatabaseManager()
{
    close();
}

void DatabaseManager::openDatabase()
{
    sqlite3* handle = nullptr;
    const int flags = m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &handle, flags, nullptr) != SQLITE_OK) {
        Log::write(QStringLiteral("❌ [DB:%1] sqlite3_open failed — db will be nil").arg(m_path));
        // SQLite hands out a handle even when opening fails; it must still be released.
        sqlite3_close(handle);
        return;
    }
    m_db = handle;
    m_opened = true;
    if (m_readOnly) {
        // The journal mode belongs to the file, set by the writer.
        return;
    }
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
    // In WAL mode NORMAL syncs only at checkpoints: a power cut may lose the last commits but never
    // corrupts the file, and each write stays a plain append instead of an fsync per statement.
    sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
}

void DatabaseManager::logOpened(const QString& name)
{
    if (m_db && m_readOnly) {
        Log::write(QStringLiteral("✅ [DB:%1] Opened read-only on thread: %2").arg(name, threadDescription()));
    } else if (m_db) {
        Log::write(QStringLiteral("✅ [DB:%1] Opened on thread: %2").arg(name, threadDescription()));
    } else {
        Log::write(QStringLiteral("❌ [DB:%1] Not opened on thread: %2 — every statement will be skipped")
                       .arg(name, threadDescription()));
    }
}

template<typename Fn> auto DatabaseManager::locked(Fn&& fn)
{
    if (m_transactionThread.load() == std::this_thread::get_id()) {
        return fn();
    }
    const std::lock_guard lock(m_mutex);
    return fn();
}

bool DatabaseManager::execute(const QString& sql, const SqlParameters& parameters)
{
    return locked([&] { return executeLocked(sql, parameters); });
}

QList<SqlRow> DatabaseManager::query(const QString& sql, const SqlParameters& parameters)
{
    return tryQuery(sql, parameters).value_or(QList<SqlRow>{});
}

std::optional<QList<SqlRow>> DatabaseManager::tryQuery(const QString& sql, const SqlParameters& parameters)
{
    return locked([&] { return queryLocked(sql, parameters); });
}

void DatabaseManager::close()
{
    locked([this] {
        if (m_isClosed || !m_db) {
            return;
        }
        m_isClosed = true;
        m_statements.clear(); // SQLite closes only once every statement is finalized
        sqlite3_close(std::exchange(m_db, nullptr));
        Log::write(
            QStringLiteral("✅ [DB:%1] Closed%2 on thread: %3")
                .arg(m_path, m_readOnly ? QStringLiteral(" read-only") : QString(), threadDescription()));
    });
}

void DatabaseManager::setCommitObserver(std::function<void()> observer)
{
    locked([&] {
        m_commitObserver = std::move(observer);
        if (m_db && !m_isClosed) {
            sqlite3_commit_hook(m_db, m_commitObserver ? &DatabaseManager::notifyCommit : nullptr, this);
        }
    });
}

int DatabaseManager::notifyCommit(void* manager)
{
    // Statements run under the lock, so this does too, and the observer cannot change meanwhile.
    static_cast<DatabaseManager*>(manager)->m_commitObserver();
    return 0; // let the commit go ahead
}

bool DatabaseManager::connectionUsable(const char* operation, const QString& sql)
{
    if (!m_isClosed && m_db) {
        return true;
    }
    Log::write(QStringLiteral("❌ [DB:%1] %2() skipped — connection closed. SQL: %3")
                   .arg(m_path, QLatin1String(operation), sql));
    return false;
}

std::shared_ptr<Statement> DatabaseManager::prepare(const QString& sql)
{
    if (const auto cached = m_statements.find(sql); cached != m_statements.end()) {
        return cached->second;
    }
    auto statement = std::make_shared<Statement>(m_db, sql.toUtf8());
    if (statement->prepareResult() != SQLITE_OK) {
        Log::write(QStringLiteral("❌ [DB:%1] prepare failed (thread: %2) SQL: %3")
                       .arg(m_path, threadDescription(), sql));
        logSQLiteError();
        return nullptr;
    }
    if (!statement->isEmpty()) {
        // Preparing costs more than running most of these statements; the SQL texts are few and
        // fixed, and the bound only stops dynamically built ones from piling up.
        if (m_statements.size() >= kStatementCacheSize) {
            m_statements.clear();
        }
        m_statements.emplace(sql, statement);
    }
    return statement;
}

bool DatabaseManager::executeLocked(const QString& sql, const SqlParameters& parameters)
{
    if (!connectionUsable("execute", sql)) {
        noteFailure();
        return false;
    }
    const std::shared_ptr<Statement> statement = prepare(sql);
    if (!statement) {
        noteFailure();
        return false;
    }
    const auto resetAfterUse = qScopeGuard([&statement] { statement->reset(); });
    if (!bindParameters(*statement, parameters, sql)) {
        noteFailure();
        return false;
    }
    const int result = statement->step();
    if (result == SQLITE_DONE) {
        return true;
    }
    logStepFailure(result, sql);
    noteFailure();
    return false;
}

std::optional<QList<SqlRow>> DatabaseManager::queryLocked(const QString& sql, const SqlParameters& parameters)
{
    if (!connectionUsable("query", sql)) {
        noteFailure();
        return std::nullopt;
    }
    const std::shared_ptr<Statement> statement = prepare(sql);
    if (!statement) {
        noteFailure();
        return std::nullopt;
    }
    const auto resetAfterUse = qScopeGuard([&statement] { statement->reset(); });
    if (!bindParameters(*statement, parameters, sql)) {
        noteFailure();
        return std::nullopt;
    }
    QList<SqlRow> rows;
    std::shared_ptr<const SqlRow::Columns> columns;
    int result = statement->step();
    while (result == SQLITE_ROW) {
        if (!columns) {
            columns = std::make_shared<const SqlRow::Columns>(statement->columnNames());
        }
        rows.append(statement->readRow(columns));
        result = statement->step();
    }
    if (result != SQLITE_DONE) {
        // Half a result would look like a complete one to the caller.
        logStepFailure(result, sql);
        noteFailure();
        return std::nullopt;
    }
    return rows;
}

bool DatabaseManager::bindParameters(Statement& statement, const SqlParameters& parameters,
                                     const QString& sql)
{
    // Blank SQL prepares to no statement at all; there is nothing to run.
    if (statement.isEmpty()) {
        return false;
    }
    const int failed = statement.bind(parameters);
    if (failed < 0) {
        return true;
    }
    Log::write(QStringLiteral("❌ [DB:%1] bind failed at index %2 (thread: %3) SQL: %4")
                   .arg(m_path)
                   .arg(failed)
                   .arg(threadDescription(), sql));
    logSQLiteError();
    return false;
}

void DatabaseManager::logStepFailure(int result, const QString& sql)
{
    Log::write(QStringLiteral("❌ [DB:%1] step failed rc=%2 (thread: %3) SQL: %4")
                   .arg(m_path)
                   .arg(result)
                   .arg(threadDescription(), sql));
    logSQLiteError();
}

void DatabaseManager::logSQLiteError()
{
    Log::write(QStringLiteral("❌ [DB:%1] SQLite error %2: %3 (thread: %4)")
                   .arg(m_path)
                   .arg(sqlite3_errcode(m_db))
                   .arg(QString::fromUtf8(sqlite3_errmsg(m_db)), threadDescription()));
}

void DatabaseManager::noteFailure()
{
    ++m_failureCount;
    // Only the thread holding a transaction runs statements while it is open.
    if (m_transactionThread.load() != std::thread::id{}) {
        m_transactionFailed = true;
    }
}

// Sync bookkeeping

bool DatabaseManager::enqueueForSync(const QString& tableName, const QString& recordId)
{
    if (!isEntityTable(tableName)) {
        Log::write(QStringLiteral("❌ [Queue] Refused to queue %1 for an unknown table")
                       .arg(Log::printable(recordId)));
        noteFailure();
        return false;
    }
    if (!execute(
            QStringLiteral(
                "INSERT OR REPLACE INTO sync_queue (table_name, record_id, created_at) VALUES (?, ?, ?)"),
            {tableName, recordId, IsoDate::formatWholeSeconds(Clock::now())})) {
        return false;
    }
    Log::write(QStringLiteral("📝 [Queue] %1/%2 enqueued for sync on DB: %3")
                   .arg(tableName, Log::printable(recordId), m_path));
    return true;
}

std::optional<QString> DatabaseManager::getMetadata(const QString& key)
{
    const QList<SqlRow> rows =
        query(QStringLiteral("SELECT value FROM sync_metadata WHERE key = ? LIMIT 1"), {key});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first().text(QStringLiteral("value"));
}

void DatabaseManager::setMetadata(const QString& key, const QString& value)
{
    execute(QStringLiteral("INSERT OR REPLACE INTO sync_metadata (key, value) VALUES (?, ?)"), {key, value});
}

void DatabaseManager::removeMetadataWithPrefix(const QString& prefix)
{
    execute(QStringLiteral("DELETE FROM sync_metadata WHERE substr(key, 1, length(?1)) = ?1"), {prefix});
}

void DatabaseManager::markAllPendingForInitialSync()
{
    // Presets are not part of the initial push.
    static const QStringList tables{
        QStringLiteral("tasks"),          QStringLiteral("goals"),
        QStringLiteral("habits"),         QStringLiteral("habit_completions"),
        QStringLiteral("focus_sessions"), QStringLiteral("app_groups"),
    };
    const QString now = IsoDate::formatWholeSeconds(Clock::now());
    Transaction transaction(*this);
    for (const QString& table : tables) {
        execute(QStringLiteral("UPDATE %1 SET sync_status = 'pending'").arg(table));
        execute(QStringLiteral("INSERT OR REPLACE INTO sync_queue (table_name, record_id, created_at)\n"
                               "SELECT ?, id, ? FROM %1 WHERE typeof(id) = 'text'")
                    .arg(table),
                {table, now});
    }
    if (transaction.commit()) {
        Log::write(QStringLiteral("📋 [DB] All local records marked pending for initial full sync"));
    } else {
        Log::write(
            QStringLiteral("❌ [DB:%1] Marking records for the initial full sync failed — nothing changed")
                .arg(m_path));
    }
}

QList<SyncQueueItem> DatabaseManager::pendingSyncItems()
{
    const QList<SqlRow> rows = query(QStringLiteral(
        "SELECT rowid, table_name, record_id FROM sync_queue ORDER BY created_at ASC, rowid ASC"));
    QList<SyncQueueItem> items;
    for (const SqlRow& row : rows) {
        if (auto item = decodeQueueRow(row)) {
            items.append(*item);
        }
    }
    return items;
}

std::optional<SyncQueueItem> DatabaseManager::decodeQueueRow(const SqlRow& row) const
{
    const auto table = row.text(QStringLiteral("table_name"));
    const auto record = row.text(QStringLiteral("record_id"));
    const auto rowId = row.integer(QStringLiteral("rowid"));
    if (!table || !record || !rowId) {
        return std::nullopt;
    }
    if (!isEntityTable(*table)) {
        Log::write(
            QStringLiteral("❌ [Queue] Skipped queued record %1: unknown table").arg(Log::printable(*record)));
        return std::nullopt;
    }
    return SyncQueueItem{*table, *record, *rowId};
}

void DatabaseManager::markSynced(const SyncQueueItem& item)
{
    if (!isEntityTable(item.tableName)) {
        Log::write(QStringLiteral("❌ [Queue] Refused to mark %1 synced: unknown table")
                       .arg(Log::printable(item.recordId)));
        return;
    }
    Transaction transaction(*this);
    execute(QStringLiteral("DELETE FROM sync_queue WHERE rowid = ? AND table_name = ? AND record_id = ?"),
            {item.rowId, item.tableName, item.recordId});
    const bool queuedAgain =
        !query(QStringLiteral("SELECT 1 FROM sync_queue WHERE table_name = ? AND record_id = ? LIMIT 1"),
               {item.tableName, item.recordId})
             .isEmpty();
    if (!queuedAgain) {
        execute(QStringLiteral("UPDATE %1 SET sync_status = 'synced' WHERE id = ?").arg(item.tableName),
                {item.recordId});
    }
    transaction.commit();
}

bool DatabaseManager::markSynced(const QString& tableName, const QList<SyncQueueItem>& items)
{
    const bool oneTable = std::all_of(items.cbegin(), items.cend(),
                                      [&](const SyncQueueItem& item) { return item.tableName == tableName; });
    if (!isEntityTable(tableName) || !oneTable) {
        Log::write(QStringLiteral("❌ [Queue] Refused to mark %1 entries synced: not all of one record table")
                       .arg(items.size()));
        noteFailure();
        return false;
    }
    if (items.isEmpty()) {
        return true;
    }
    QJsonArray entries;
    QJsonArray ids;
    for (const SyncQueueItem& item : items) {
        entries.append(QJsonArray{item.rowId, item.recordId});
        ids.append(item.recordId);
    }
    Transaction transaction(*this);
    // Both statements start from the given entries (CROSS JOIN keeps json_each the outer loop) and look
    // each one up by key: no scan of the queue.
    execute(QStringLiteral("DELETE FROM sync_queue WHERE rowid IN (SELECT q.rowid FROM json_each(?1) AS e\n"
                           "CROSS JOIN sync_queue AS q ON q.rowid = json_extract(e.value, '$[0]')\n"
                           "AND q.table_name = ?2 AND q.record_id = json_extract(e.value, '$[1]'))"),
            {JsonArrayText::encode(entries), tableName});
    // A record queued again meanwhile keeps its newer entry and its pending state.
    execute(QStringLiteral(
                "UPDATE %1 SET sync_status = 'synced' WHERE id IN (SELECT e.value FROM json_each(?1) AS e\n"
                "WHERE NOT EXISTS (SELECT 1 FROM sync_queue AS q\n"
                "WHERE q.table_name = ?2 AND q.record_id = e.value))")
                .arg(tableName),
            {JsonArrayText::encode(ids), tableName});
    return transaction.commit();
}

void DatabaseManager::recordSyncFailure(const QString& tableName, const QString& recordId,
                                        const QString& error)
{
    execute(QStringLiteral("UPDATE sync_queue\n"
                           "SET retry_count = retry_count + 1, last_error = ?\n"
                           "WHERE table_name = ? AND record_id = ?"),
            {error, tableName, recordId});
}

} // namespace lirn
