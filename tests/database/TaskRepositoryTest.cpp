/*
 * Tests TaskRepository on the RepositoryTest fixture, which supplies db, the clock and the row,
 * queued, selectRow, with, exec and scalar helpers. Tasks built by task(n) are inserted, updated,
 * soft-deleted and read back, and the raw rows are checked for the stored text. decodeRow is
 * tested on its own: it gets a one-row SELECT built from validRow with one column expression
 * swapped per case. The listing tests check order, the hiding of deleted rows and the warning
 * logged for each row that fails to decode.
 */
#include "RepositoryTest.h"

#include "core/UuidText.h"
#include "database/TaskRepository.h"

#include <functional>

using namespace lirn;
using namespace lirn::test;

namespace {

class TaskRepositoryTest : public RepositoryTest
{
protected:
    TaskRepository tasks{db};

    // createdAt uses n for the seconds and 5 for the milliseconds, so task(1) is created at
    // 09:00:01.005. updatedAt starts equal to it.
    AppTask task(int n, qint64 sortOrder = 0) const
    {
        AppTask task;
        task.id = uuid(n);
        task.title = QStringLiteral("Task %1").arg(n);
        task.createdAt = utcTime(2025, 3, 1, 9, 0, n, 5);
        task.updatedAt = task.createdAt;
        task.sortOrder = sortOrder;
        return task;
    }

    // Maps each column to an SQL expression. The id is quoted text, the dates are ISO strings with
    // milliseconds, and is_completed is the integer 0. The decode cases replace one entry at a
    // time.
    const Columns validRow{
        {"id", "'" + idText(1) + "'"},
        {"title", "'Write'"},
        {"is_completed", "0"},
        {"created_at", "'2025-03-01T09:00:00.000Z'"},
        {"updated_at", "'2025-03-02T09:00:00.000Z'"},
    };
};

} // namespace

// Every field round-trips except userId, which fetchById never fills in. Insert stores sync_status
// "pending" but adds no queue entry.
TEST_F(TaskRepositoryTest, WritesAndReadsBackEveryField)
{
    AppTask full = task(1, 3);
    full.isCompleted = true;
    full.priority = AppTask::Priority::medium;
    full.dueDate = utcTime(2025, 3, 20, 17, 30, 0, 250);
    full.projectTag = QString("");
    full.goalId = uuid(7);
    full.focusSessionId = uuid(8);
    full.userId = uuid(9);
    ASSERT_TRUE(tasks.insert(full));

    const SqlRow stored = row("tasks", idText(1));
    EXPECT_EQ(stored.text("priority"), "medium");
    // Dates are stored as UTC ISO text with three fractional digits.
    EXPECT_EQ(stored.text("due_date"), "2025-03-20T17:30:00.250Z");
    EXPECT_EQ(stored.text("sync_status"), "pending");
    EXPECT_TRUE(queued().isEmpty()) << "queuing an insert is the caller's affair";

    AppTask expected = full;
    expected.userId.reset();
    EXPECT_EQ(tasks.fetchById(full.id), expected);

    ASSERT_TRUE(tasks.insert(task(2)));
    // An unset priority leaves the column with no value and reads back as nullopt.
    EXPECT_FALSE(row("tasks", idText(2)).hasValue("priority"));
    EXPECT_EQ(tasks.fetchById(uuid(2))->priority, std::nullopt);
}

// Required fields reject the whole row, and optional fields that cannot be read are dropped. Bad
// text in updated_at rejects the row, and so does a created_at without milliseconds. A bad id
// rejects it too, though lower-case id text is accepted. is_completed must be numeric, and any
// nonzero value such as 2 is true. priority must match exactly, so "Medium" becomes nullopt. Bad
// due_date or goal_id become nullopt, a bad sort_order becomes 0, and project_tag keeps "" but
// drops the integer 7.
TEST_F(TaskRepositoryTest, DecodesRowsByTheirRules)
{
    EXPECT_TRUE(TaskRepository::decodeRow(selectRow(validRow)));
    const struct
    {
        QString column;
        QString expression;
        std::function<bool(const std::optional<AppTask>&)> expect;
    } cases[] = {
        {"priority", "'medium'", [](auto t) { return t && t->priority == AppTask::Priority::medium; }},
        {"priority", "'Medium'", [](auto t) { return t && !t->priority; }},
        {"priority", "'urgent'", [](auto t) { return t && !t->priority; }},
        {"updated_at", "''", [](auto t) { return !t; }},
        {"updated_at", "'yesterday'", [](auto t) { return !t; }},
        {"created_at", "'2025-03-01T09:00:00Z'", [](auto t) { return !t; }},
        {"title", "", [](auto t) { return !t; }},
        {"id", "'not-an-id'", [](auto t) { return !t; }},
        {"id", "lower('" + idText(1) + "')", [](auto t) { return t && t->id == uuid(1); }},
        {"is_completed", "'yes'", [](auto t) { return !t; }},
        {"is_completed", "2", [](auto t) { return t && t->isCompleted; }},
        {"due_date", "'soon'", [](auto t) { return t && !t->dueDate; }},
        {"goal_id", "'goal'", [](auto t) { return t && !t->goalId; }},
        {"sort_order", "'x'", [](auto t) { return t && t->sortOrder == 0; }},
        {"project_tag", "''", [](auto t) { return t && t->projectTag == QString(""); }},
        {"project_tag", "7", [](auto t) { return t && !t->projectTag; }},
    };
    for (const auto& c : cases) {
        const auto decoded = TaskRepository::decodeRow(selectRow(with(validRow, c.column, c.expression)));
        EXPECT_TRUE(c.expect(decoded)) << c.column.toStdString() << " = " << c.expression.toStdString();
        // Whatever the case, decodeRow never sets userId.
        EXPECT_FALSE(decoded && decoded->userId) << c.column.toStdString();
    }
}

// fetchAll sorts by sort_order ascending and, on ties, lists the newer creation first. Task 3
// (:03) comes before task 2 (:02), and task 1 with sort_order 1 comes last. The soft-deleted task
// is omitted. The row with an empty updated_at is skipped and logged with its id and reason.
TEST_F(TaskRepositoryTest, ListsActiveTasksInDisplayOrderAndSkipsUnreadableRows)
{
    ASSERT_TRUE(tasks.insert(task(1, 1)));
    ASSERT_TRUE(tasks.insert(task(2, 0)));
    ASSERT_TRUE(tasks.insert(task(3, 0))); // created after task 2: listed before it
    AppTask deleted = task(4, 0);
    deleted.deletedAt = utcTime(2025, 3, 2);
    ASSERT_TRUE(tasks.insert(deleted));
    exec("INSERT INTO tasks (id, title, created_at, updated_at) VALUES (?, 'broken', "
         "'2025-03-01T09:00:00.000Z', '')",
         {idText(5)});

    LogCapture log;
    QList<QUuid> ids;
    for (const AppTask& listed : tasks.fetchAll()) {
        ids << listed.id;
    }
    EXPECT_EQ(ids, (QList<QUuid>{uuid(3), uuid(2), uuid(1)}));
    EXPECT_TRUE(log.contains("⚠️ [DB] Skipped an unreadable tasks row (id " + idText(5) +
                             "): updated_at is not an instant"));
    EXPECT_FALSE(tasks.fetchById(uuid(4)));
    EXPECT_FALSE(tasks.fetchById(uuid(5)));

    // Stored text cannot break the log into forged lines.
    exec("INSERT INTO tasks (id, title, created_at, updated_at) VALUES ('x' || char(10) || '✅ forged', 't', "
         "'c', 'u')");
    // The row whose id contains a newline is logged on one line, with the newline dropped from the
    // shown id.
    log.clear();
    tasks.fetchAll();
    // Two warnings: the row with the empty updated_at and the row with the newline in its id.
    EXPECT_EQ(log.lines().filter("Skipped").size(), 2);
    EXPECT_TRUE(
        log.contains("⚠️ [DB] Skipped an unreadable tasks row (id x✅ forged): id is not an id"));
}

// Updating a missing row returns true and creates nothing. On an existing row, update rewrites
// title and updated_at, keeps the stored created_at and resets sync_status to "pending" without
// queuing.
TEST_F(TaskRepositoryTest, UpdateRewritesTheRowButNotItsCreation)
{
    EXPECT_TRUE(tasks.update(task(1))) << "no row is no failure";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tasks"), 0);

    ASSERT_TRUE(tasks.insert(task(1)));
    exec("UPDATE tasks SET sync_status = 'synced'");
    AppTask changed = task(1);
    changed.title = "Renamed";
    changed.createdAt = utcTime(2030, 1, 1);
    changed.updatedAt = utcTime(2025, 3, 10, 8, 0, 0, 123);
    ASSERT_TRUE(tasks.update(changed));
    const SqlRow stored = row("tasks", idText(1));
    EXPECT_EQ(stored.text("title"), "Renamed");
    // This is the original 09:00:01.005 from task(1), not the 2030 value passed to update.
    EXPECT_EQ(stored.text("created_at"), "2025-03-01T09:00:01.005Z");
    EXPECT_EQ(stored.text("updated_at"), "2025-03-10T08:00:00.123Z");
    EXPECT_EQ(stored.text("sync_status"), "pending");
    EXPECT_TRUE(queued().isEmpty());
}

// softDelete stamps deleted_at and updated_at with the clock time and queues the record. Calling
// it again, 60 seconds later, re-stamps both and still leaves a single queue entry. The row
// disappears from fetchAll and fetchById but keeps its key, so a new insert with the same id
// fails.
TEST_F(TaskRepositoryTest, SoftDeleteStampsQueuesAndHides)
{
    ASSERT_TRUE(tasks.insert(task(1)));
    ASSERT_TRUE(tasks.softDelete(uuid(1)));
    EXPECT_EQ(row("tasks", idText(1)).text("deleted_at"), "2025-03-14T12:00:00.000Z");
    clock->advanceSeconds(60);
    ASSERT_TRUE(tasks.softDelete(uuid(1)));
    const SqlRow stored = row("tasks", idText(1));
    EXPECT_EQ(stored.text("deleted_at"), "2025-03-14T12:01:00.000Z");
    EXPECT_EQ(stored.text("updated_at"), stored.text("deleted_at"));
    EXPECT_EQ(queued(), QStringList{"tasks/" + idText(1)});
    EXPECT_TRUE(tasks.fetchAll().isEmpty());

    // Saving it again finds nothing and the insert meets the existing key.
    EXPECT_FALSE(tasks.fetchById(uuid(1)));
    EXPECT_FALSE(tasks.insert(task(1)));
}

TEST_F(TaskRepositoryTest, LowerCaseIdsAreReadButNotFoundById)
{
    // Turning '0' into 'a' gives the id hex letters, so that lower() has letters to change.
    exec("INSERT INTO tasks (id, title, created_at, updated_at) VALUES (lower(?), 't', "
         "'2025-03-01T09:00:00.000Z', '2025-03-01T09:00:00.000Z')",
         {idText(10).replace('0', 'a')});
    const QUuid id = *UuidText::parse(idText(10).replace('0', 'a'));
    ASSERT_EQ(tasks.fetchAll().size(), 1);
    // fetchAll decodes the lower-case row, but fetchById does not find it. softDelete returns
    // true, yet the row is still listed afterwards.
    EXPECT_FALSE(tasks.fetchById(id));
    ASSERT_TRUE(tasks.softDelete(id));
    EXPECT_EQ(tasks.fetchAll().size(), 1);
}
