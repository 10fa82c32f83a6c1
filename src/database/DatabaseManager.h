#pragma once

#include "database/SqlRow.h"
#include "database/SqlValue.h"
#include "database/SyncQueueItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

struct sqlite3;

namespace lirn {

class Statement;
class Transaction;

// The one connection to one user's SQLite database. Every statement runs under the manager's
// lock, so callers on any thread wait for SQLite and statements never overlap; a Transaction
// keeps the lock from BEGIN to COMMIT. Failures are logged and answered as false or no rows.
class DatabaseManager
{
public:
    // The seven tables that hold records; the only names that may reach SQL text from the queue.
    static const QStringList& entityTables();
    static bool isEntityTable(QStringView name);

    // <dataRoot>/Lirn/users/<userId>/productivity.db, folders created. The id must be an
    // upper-case UUID, so it can never name a folder outside "users".
    static std::optional<QUrl> databaseURL(const QString& userId, const QString& dataRoot);
    // The same under the user's data folder (~/.local/share).
    static std::optional<QUrl> databaseURL(const QString& userId);
    static QString defaultDataRoot();

    // Opens a user's database file and brings its schema up to date.
    explicit DatabaseManager(const QUrl& fileUrl);
    // The same for a path given as text; ":memory:" gives a private in-memory database.
    explicit DatabaseManager(const QString& path);
    // A second, read-only connection to a database file that another manager keeps open and up to
    // date: no schema work, no writes. In WAL mode it reads beside that writer without waiting.
    static std::shared_ptr<DatabaseManager> openReadOnly(const QString& path);
    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // Runs the first statement of sql; true only when its single step ends with SQLITE_DONE
    // (a statement that yields a row fails here).
    bool execute(const QString& sql, const SqlParameters& parameters = {});
    // The rows of the first statement of sql; empty on any failure.
    QList<SqlRow> query(const QString& sql, const SqlParameters& parameters = {});
    // The same for a reader that must not take "no rows" for an answer: nothing on a failure.
    std::optional<QList<SqlRow>> tryQuery(const QString& sql, const SqlParameters& parameters = {});
    // Closes the connection once; later statements are skipped.
    void close();

    const QString& path() const { return m_path; }
    // True between a successful open and close().
    bool isOpen() const { return m_opened && !m_isClosed; }
    bool isReadOnly() const { return m_readOnly; }
    // How many statements have failed so far: a reader of several statements that must not take
    // "no rows" for an answer compares it before and after.
    qint64 failureCount() const { return m_failureCount.load(); }
    // Called after each write transaction of this connection commits (also a single statement's),
    // on the writing thread and under the manager's lock: it must be quick and must not run SQL.
    // Replacing or clearing it waits for a running call to return.
    void setCommitObserver(std::function<void()> observer);

    // Sync bookkeeping.
    // Inside a Transaction, a failure here spoils it.
    bool enqueueForSync(const QString& tableName, const QString& recordId);
    std::optional<QString> getMetadata(const QString& key);
    void setMetadata(const QString& key, const QString& value);
    // Every key that begins with prefix, compared as plain text.
    void removeMetadataWithPrefix(const QString& prefix);
    void markAllPendingForInitialSync();
    // Oldest entry first.
    QList<SyncQueueItem> pendingSyncItems();
    std::optional<SyncQueueItem> decodeQueueRow(const SqlRow& row) const;
    // Removes this entry and marks the row synced, unless the record was queued again since the
    // entry was read: then the newer entry stays and so does the row's pending state.
    void markSynced(const SyncQueueItem& item);
    // The same for many entries of one table, in two statements; inside a Transaction, a failure
    // here spoils it. Entries of another table are refused (logged) and nothing is written.
    bool markSynced(const QString& tableName, const QList<SyncQueueItem>& items);
    void recordSyncFailure(const QString& tableName, const QString& recordId, const QString& error);

private:
    friend class Transaction;

    struct ReadOnlyTag
    {};
    DatabaseManager(const QString& path, ReadOnlyTag);

    void openDatabase();
    void logOpened(const QString& name);
    static int notifyCommit(void* manager);

    // Runs fn under the lock, or directly on the thread that holds it for a transaction.
    template<typename Fn> auto locked(Fn&& fn);
    bool executeLocked(const QString& sql, const SqlParameters& parameters);
    std::optional<QList<SqlRow>> queryLocked(const QString& sql, const SqlParameters& parameters);
    bool connectionUsable(const char* operation, const QString& sql);
    // The prepared statement for sql, reused across calls; nothing (logged) when it does not prepare.
    std::shared_ptr<Statement> prepare(const QString& sql);
    bool bindParameters(Statement& statement, const SqlParameters& parameters, const QString& sql);
    void logStepFailure(int result, const QString& sql);
    void logSQLiteError();
    void noteFailure();

    std::mutex m_mutex;
    std::atomic<std::thread::id> m_transactionThread{};
    bool m_transactionFailed = false;
    std::atomic<qint64> m_failureCount = 0;
    bool m_opened = false;
    bool m_readOnly = false;
    std::atomic<bool> m_isClosed = false;
    sqlite3* m_db = nullptr;
    QString m_path;
    std::unordered_map<QString, std::shared_ptr<Statement>> m_statements;
    std::function<void()> m_commitObserver;
};

} // namespace lirn
