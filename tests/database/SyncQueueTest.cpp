/*
 * Exercises the sync queue of DatabaseManager on a private in-memory database with the clock
 * pinned, so every queued created_at can be predicted. Tests call enqueueForSync,
 * recordSyncFailure, pendingSyncItems and markSynced in sequence, then read sync_queue and the
 * record tables back through raw query calls. The fixture's helpers write task rows directly with
 * a chosen sync_status and deletion stamp, fetch a record's first queue entry, and read a row's
 * sync_status. Later tests cover initial full-sync marking, the metadata store, rejection of
 * unknown table names and behaviour once the connection is closed.
 */
#include "core/LogCapture.h"
#include "database/DatabaseManager.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace lirn;
using lirn::test::ScopedFakeClock;
using lirn::test::utcTime;

namespace {

// Fixed record ids, so log lines and queue lookups can be matched as exact text.
const QString kTask = QStringLiteral("11111111-1111-1111-1111-111111111111");
const QString kOther = QStringLiteral("22222222-2222-2222-2222-222222222222");

class SyncQueueTest : public ::testing::Test
{
protected:
    // Declared before db, so the fake clock is installed before the database member is built. The
    // 640 ms part never shows in the queue: created_at reads back as whole seconds, "08:05:09Z".
    ScopedFakeClock clock{utcTime(2026, 3, 14, 8, 5, 9, 640)};
    // ":memory:" also appears as the database name inside the expected log lines.
    DatabaseManager db{QStringLiteral(":memory:")};

    // Bypasses the repositories and the queue, so a row exists without any sync_queue entry.
    // ASSERT_TRUE in a void helper only returns from the helper; the calling test keeps running.
    void insertTask(const QString& id, const char* syncStatus = "synced", const char* deletedAt = nullptr)
    {
        ASSERT_TRUE(db.execute(
            "INSERT INTO tasks (id, title, created_at, updated_at, sync_status, deleted_at) "
            "VALUES (?, 't', 'c', 'u', ?, ?)",
            {id, QString::fromUtf8(syncStatus), deletedAt ? SqlValue{QString(deletedAt)} : SqlValue{}}));
    }
    // QList::value(0) yields an empty SqlRow when the record has no entry, so callers can test
    // columns without checking the size first.
    SqlRow entry(const QString& id)
    {
        return db.query("SELECT * FROM sync_queue WHERE record_id = ?", {id}).value(0);
    }
    // table is pasted into the SQL text, so only the tests' own literal table names are passed
    // here.
    std::optional<QString> syncStatus(const QString& table, const QString& id)
    {
        return db.query("SELECT sync_status FROM " + table + " WHERE id = ?", {id})
            .value(0)
            .text("sync_status");
    }
};

} // namespace

// Queuing an already queued record keeps one entry but resets it. After the second enqueue, 5
// seconds later, created_at moves from 08:05:09 to 08:05:14, retry_count drops from 2 to 0 and
// last_error is cleared.
TEST_F(SyncQueueTest, QueuingAgainReplacesTheEntry)
{
    LogCapture log;
    db.enqueueForSync("tasks", kTask);
    EXPECT_TRUE(log.contains("📝 [Queue] tasks/" + kTask + " enqueued for sync on DB: :memory:"));
    EXPECT_EQ(entry(kTask).text("created_at"), "2026-03-14T08:05:09Z");
    EXPECT_EQ(entry(kTask).integer("retry_count"), 0);

    // Each failure adds one to retry_count and overwrites last_error, so two failures leave 2 and
    // the second message.
    db.recordSyncFailure("tasks", kTask, "HTTP 500: first");
    db.recordSyncFailure("tasks", kTask, "HTTP 502: second");
    EXPECT_EQ(entry(kTask).integer("retry_count"), 2);
    EXPECT_EQ(entry(kTask).text("last_error"), "HTTP 502: second");
    EXPECT_EQ(db.pendingSyncItems().size(), 1) << "a failed entry stays queued";

    clock->advanceSeconds(5);
    db.enqueueForSync("tasks", kTask);
    EXPECT_EQ(db.query("SELECT COUNT(*) AS n FROM sync_queue").value(0).integer("n"), 1);
    EXPECT_EQ(entry(kTask).text("created_at"), "2026-03-14T08:05:14Z");
    EXPECT_EQ(entry(kTask).integer("retry_count"), 0);
    EXPECT_FALSE(entry(kTask).hasValue("last_error"));
}

// The list is ordered by created_at, not by insertion. goals is queued first but stamped :10,
// tasks is queued second but stamped :09, so tasks comes first.
TEST_F(SyncQueueTest, ListsTheOldestEntryFirst)
{
    clock->set(utcTime(2026, 3, 14, 8, 5, 10));
    db.enqueueForSync("goals", kOther);
    clock->set(utcTime(2026, 3, 14, 8, 5, 9));
    db.enqueueForSync("tasks", kTask);
    const QList<SyncQueueItem> items = db.pendingSyncItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].tableName, "tasks");
    EXPECT_EQ(items[0].recordId, kTask);
    EXPECT_EQ(items[1].tableName, "goals");
    EXPECT_EQ(items[1].recordId, kOther);
}

// markSynced deletes the queue entry and sets the record's sync_status to "synced".
TEST_F(SyncQueueTest, MarkSyncedRemovesTheEntryAndMarksTheRow)
{
    insertTask(kTask, "pending");
    db.enqueueForSync("tasks", kTask);
    db.markSynced(db.pendingSyncItems().value(0));
    EXPECT_TRUE(db.pendingSyncItems().isEmpty());
    EXPECT_EQ(syncStatus("tasks", kTask), "synced");

    // No entry at all: the row is still marked. No row: only the entry goes.
    ASSERT_TRUE(db.execute("UPDATE tasks SET sync_status = 'pending'"));
    // No queue entry has rowId 999, yet the task row is still marked synced. The fields follow
    // tableName, recordId, rowId order.
    db.markSynced({QStringLiteral("tasks"), kTask, 999});
    EXPECT_EQ(syncStatus("tasks", kTask), "synced");
    // goals has no row for kOther, so only the queue entry is removed and nothing fails.
    db.enqueueForSync("goals", kOther);
    db.markSynced(db.pendingSyncItems().value(0));
    EXPECT_TRUE(db.pendingSyncItems().isEmpty());
}

// markSynced removes only the entry whose rowId matches the pushed item. Queuing the record again
// replaces its entry with one that has a new rowId, so the newer entry survives the
// acknowledgement of the older push.
TEST_F(SyncQueueTest, AnEntryQueuedAgainDuringAPushSurvivesMarkSynced)
{
    insertTask(kTask, "pending");
    db.enqueueForSync("tasks", kTask);
    const SyncQueueItem pushed = db.pendingSyncItems().value(0);

    // The record changes while its earlier state is on the wire.
    db.enqueueForSync("tasks", kTask);
    db.markSynced(pushed);
    const QList<SyncQueueItem> left = db.pendingSyncItems();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].recordId, kTask);
    EXPECT_NE(left[0].rowId, pushed.rowId);
    // The newer entry is still waiting, so the row stays "pending" rather than being marked
    // synced.
    EXPECT_EQ(syncStatus("tasks", kTask), "pending");

    db.markSynced(left[0]);
    EXPECT_TRUE(db.pendingSyncItems().isEmpty());
    EXPECT_EQ(syncStatus("tasks", kTask), "synced");
}

// markAllPendingForInitialSync queues and marks pending every task and habit row, including
// soft-deleted ones. It leaves focus_session_presets alone. That gives three entries, all stamped
// with the current clock time: two tasks and one habit.
TEST_F(SyncQueueTest, MarksEverythingForTheInitialSyncExceptPresets)
{
    insertTask(kTask);
    // A soft-deleted task. It counts among the 2 pending tasks checked below, so deletion does not
    // exclude a row.
    insertTask(kOther, "synced", "2026-03-01T00:00:00.000Z");
    ASSERT_TRUE(db.execute("INSERT INTO habits (id, name, color, created_at, updated_at, sync_status) VALUES "
                           "('33333333-3333-3333-3333-333333333333', 'h', 'red', 'c', 'u', 'synced')"));
    for (const char* id : {"P1", "P2", "P3"}) {
        ASSERT_TRUE(
            db.execute("INSERT INTO focus_session_presets (id, name, created_at, updated_at, sync_status) "
                       "VALUES (?, 'p', 'c', 'u', 'synced')",
                       {QString(id)}));
    }
    LogCapture log;
    db.markAllPendingForInitialSync();
    EXPECT_TRUE(log.contains("📋 [DB] All local records marked pending for initial full sync"));

    const QList<SqlRow> entries = db.query("SELECT table_name, created_at FROM sync_queue");
    ASSERT_EQ(entries.size(), 3);
    for (const SqlRow& row : entries) {
        EXPECT_NE(row.text("table_name"), "focus_session_presets");
        EXPECT_EQ(row.text("created_at"), "2026-03-14T08:05:09Z");
    }
    EXPECT_EQ(db.query("SELECT COUNT(*) AS n FROM tasks WHERE sync_status = 'pending'").value(0).integer("n"),
              2);
    EXPECT_EQ(syncStatus("habits", "33333333-3333-3333-3333-333333333333"), "pending");
    EXPECT_EQ(db.query("SELECT COUNT(*) AS n FROM focus_session_presets WHERE sync_status = 'synced'")
                  .value(0)
                  .integer("n"),
              3);
}

// A missing key reads as nullopt. An empty string is stored as a real value, distinct from
// absence, and a later set overwrites it.
TEST_F(SyncQueueTest, ReadsAndWritesMetadata)
{
    EXPECT_FALSE(db.getMetadata("lastSyncAt"));
    db.setMetadata("lastSyncAt", "");
    EXPECT_EQ(db.getMetadata("lastSyncAt"), QString(""));
    db.setMetadata("lastSyncAt", "2026-03-14T08:05:09.640Z");
    EXPECT_EQ(db.getMetadata("lastSyncAt"), "2026-03-14T08:05:09.640Z");
}

// A table name that carries SQL text is rejected at every step. enqueueForSync refuses it,
// pendingSyncItems skips a row inserted directly, and markSynced refuses it. The unchanged title
// and sync_status show no statement built from the name ran.
TEST_F(SyncQueueTest, KeepsUnknownTableNamesOutOfSql)
{
    const QString hostile = QStringLiteral("tasks SET title = 'x'; --");
    insertTask(kTask, "pending");
    LogCapture log;
    db.enqueueForSync(hostile, kTask);
    EXPECT_TRUE(log.contains("❌ [Queue] Refused to queue " + kTask + " for an unknown table"));
    EXPECT_TRUE(db.pendingSyncItems().isEmpty());

    // Inserted with plain SQL, so the entry exists even though enqueueForSync refused it.
    ASSERT_TRUE(db.execute("INSERT INTO sync_queue (table_name, record_id, created_at) VALUES (?, ?, 'c')",
                           {hostile, kTask}));
    EXPECT_TRUE(db.pendingSyncItems().isEmpty());
    EXPECT_TRUE(log.contains("❌ [Queue] Skipped queued record " + kTask + ": unknown table"));

    db.markSynced({hostile, kTask, 1});
    EXPECT_TRUE(log.contains("❌ [Queue] Refused to mark " + kTask + " synced: unknown table"));
    EXPECT_EQ(db.query("SELECT title FROM tasks").value(0).text("title"), "t");
    EXPECT_EQ(syncStatus("tasks", kTask), "pending");
}

// Once closed, reads return empty results and writes do nothing. Each skipped call logs a
// closed-connection line instead of its usual message.
TEST_F(SyncQueueTest, DoesNothingOnAClosedConnection)
{
    // Queued while open, yet pendingSyncItems returns nothing after close(), so reads do not reach
    // the old data.
    db.enqueueForSync("tasks", kTask);
    db.close();
    LogCapture log;
    EXPECT_TRUE(db.pendingSyncItems().isEmpty());
    db.enqueueForSync("tasks", kOther);
    db.markAllPendingForInitialSync();
    EXPECT_FALSE(db.getMetadata("lastSyncAt"));
    // 📝 and 📋 start the enqueue and initial-sync messages seen in the earlier tests.
    EXPECT_FALSE(log.containsPrefix("📝"));
    EXPECT_FALSE(log.containsPrefix("📋"));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] query() skipped — connection closed."));
}
