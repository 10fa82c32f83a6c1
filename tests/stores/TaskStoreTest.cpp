#include "StoreTest.h"

#include "core/IsoDate.h"
#include "core/UuidText.h"
#include "stores/TaskStore.h"

#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;

namespace {

using Error = TaskStore::TaskStoreError;

class TaskStoreTest : public StoreTest
{
protected:
    TaskStore store{std::make_shared<TaskRepository>(db)};

    void SetUp() override { store.setOnWrite(countWrites()); }

    // Added one second after the previous one, so creation times differ.
    AppTask add(const QString& title)
    {
        clock->advance(1000);
        store.addTask(title, AppTask::Priority::medium, std::nullopt, std::nullopt, std::nullopt);
        EXPECT_FALSE(store.lastError()) << title.toStdString();
        return store.tasks().first();
    }

    QStringList titles(const QList<AppTask>& tasks) const
    {
        QStringList titles;
        for (const AppTask& task : tasks) {
            titles << task.title;
        }
        return titles;
    }

    std::optional<QString> column(const QUuid& id, const QString& name) const
    {
        const QList<SqlRow> rows = db->query("SELECT * FROM tasks WHERE id = ?", {UuidText::format(id)});
        return rows.isEmpty() ? std::nullopt : rows.first().text(name);
    }
};

} // namespace

TEST(TaskStoreError, Descriptions)
{
    EXPECT_EQ(TaskStore::localizedDescription(Error::failedToInsert), "Failed to create task in database");
    EXPECT_EQ(TaskStore::localizedDescription(Error::failedToUpdate), "Failed to update task in database");
    EXPECT_EQ(TaskStore::localizedDescription(Error::failedToDelete), "Failed to delete task from database");
    EXPECT_EQ(TaskStore::localizedDescription(Error::taskNotFound), "Task not found in current state");
}

TEST_F(TaskStoreTest, ANewTaskIsSavedQueuedAndListedFirst)
{
    const AppTask first = add("First");
    QSignalSpy changed(&store, &TaskStore::tasksChanged);
    const QUuid goal = uuid(9);
    store.addTask("Second", AppTask::Priority::high, localTime(2025, 3, 20, 17), QString("work"), goal);

    ASSERT_EQ(titles(store.tasks()), (QStringList{"Second", "First"}));
    EXPECT_EQ(changed.count(), 1);
    const AppTask task = store.tasks().first();
    EXPECT_FALSE(task.isCompleted);
    EXPECT_EQ(task.priority, AppTask::Priority::high);
    EXPECT_EQ(task.dueDate, localTime(2025, 3, 20, 17));
    EXPECT_EQ(task.projectTag, "work");
    EXPECT_EQ(task.goalId, goal);
    EXPECT_EQ(task.sortOrder, 0);
    EXPECT_EQ(task.createdAt, clock->currentTime());
    EXPECT_EQ(task.updatedAt, task.createdAt);
    EXPECT_FALSE(task.focusSessionId);
    EXPECT_FALSE(task.userId);
    EXPECT_EQ(writes, 2);
    QStringList expected{"tasks/" + UuidText::format(first.id), "tasks/" + UuidText::format(task.id)};
    expected.sort();
    EXPECT_EQ(queued(), expected);
    EXPECT_EQ(column(task.id, "sync_status"), "pending");
    EXPECT_EQ(TaskRepository(db).fetchById(task.id), task);
}

TEST_F(TaskStoreTest, FailedWritesKeepTheListAndKeepTheirError)
{
    const AppTask task = add("Kept");
    const struct
    {
        const char* name;
        const char* failing;
        std::function<void()> run;
        Error expected;
    } cases[] = {
        {"add", "INSERT", [&] { store.addTask("New", std::nullopt, {}, {}, {}); }, Error::failedToInsert},
        {"toggle", "UPDATE", [&] { store.toggleCompletion(task.id); }, Error::failedToUpdate},
        {"modify", "UPDATE", [&] { store.modifyTask(task.id, [](AppTask& t) { t.title = "x"; }); },
         Error::failedToUpdate},
        {"update", "UPDATE", [&] { store.updateTask(AppTask(task)); }, Error::failedToUpdate},
        {"delete", "UPDATE", [&] { store.deleteTask(task.id); }, Error::failedToDelete},
    };
    const QStringList queuedBefore = queued();
    for (const auto& c : cases) {
        failOn("tasks", c.failing);
        writes = 0;
        QSignalSpy changed(&store, &TaskStore::tasksChanged);
        c.run();
        EXPECT_EQ(store.lastError(), c.expected) << c.name;
        EXPECT_EQ(store.tasks(), QList<AppTask>{task}) << c.name;
        EXPECT_EQ(changed.count(), 0) << c.name;
        EXPECT_EQ(writes, 0) << c.name;
        EXPECT_EQ(queued(), queuedBefore) << c.name;
        exec(QString("DROP TRIGGER fail_tasks_%1").arg(c.failing));
    }
    EXPECT_EQ(store.completedTaskVersion(), 0);

    QSignalSpy errorChanged(&store, &TaskStore::lastErrorChanged);
    store.toggleCompletion(task.id);
    EXPECT_FALSE(store.lastError()) << "the next operation clears the error";
    EXPECT_EQ(errorChanged.count(), 1);
}

TEST_F(TaskStoreTest, ATaskTheStoreDoesNotHoldIsNotFoundAndNothingIsWritten)
{
    add("Held");
    AppTask stranger = store.tasks().first();
    stranger.id = uuid(77);
    const QStringList queuedBefore = queued();
    writes = 0;
    const std::function<void()> operations[] = {
        [&] { store.toggleCompletion(stranger.id); },
        [&] { EXPECT_FALSE(store.modifyTask(stranger.id, [](AppTask& t) { t.title = "x"; })); },
        [&] { store.updateTask(stranger); },
    };
    for (const auto& operation : operations) {
        store.load(); // clears the error of the previous case
        operation();
        EXPECT_EQ(store.lastError(), Error::taskNotFound);
    }
    EXPECT_FALSE(column(stranger.id, "id")) << "the update does not insert a task it does not hold";
    EXPECT_EQ(queued(), queuedBefore);
    EXPECT_EQ(writes, 0);
}

TEST_F(TaskStoreTest, ToggleCountsOnlyCompletions)
{
    AppTask task = add("Walk");
    store.modifyTask(task.id, [](AppTask& t) { t.focusSessionId = uuid(5); });
    exec("DELETE FROM sync_queue");
    writes = 0;
    QSignalSpy version(&store, &TaskStore::completedTaskVersionChanged);

    clock->advance(60'000);
    store.toggleCompletion(task.id);
    task = store.tasks().first();
    EXPECT_TRUE(task.isCompleted);
    EXPECT_EQ(task.updatedAt, clock->currentTime());
    EXPECT_EQ(task.focusSessionId, uuid(5)) << "kept";
    EXPECT_EQ(scalar("SELECT is_completed FROM tasks"), 1);
    EXPECT_EQ(column(task.id, "updated_at"), IsoDate::format(clock->currentTime()));
    EXPECT_EQ(queued(), QStringList{"tasks/" + UuidText::format(task.id)});
    EXPECT_EQ(store.completedTaskVersion(), 1);

    store.toggleCompletion(task.id);
    EXPECT_FALSE(store.tasks().first().isCompleted);
    EXPECT_EQ(store.completedTaskVersion(), 1) << "un-completing leaves the counter";
    EXPECT_EQ(version.count(), 1);
    EXPECT_EQ(writes, 2);
}

TEST_F(TaskStoreTest, CompleteTaskRaisesTheCounterOnlyForACompletionThatWasWritten)
{
    const AppTask task = add("Focus task");
    const QUuid session = uuid(42);
    writes = 0;

    EXPECT_TRUE(store.completeTask(task, session));
    const AppTask done = store.tasks().first();
    EXPECT_TRUE(done.isCompleted);
    EXPECT_EQ(done.focusSessionId, session);
    EXPECT_EQ(column(task.id, "focus_session_id"), UuidText::format(session));
    EXPECT_EQ(store.completedTaskVersion(), 1);
    EXPECT_EQ(writes, 1);

    // Already completed: nothing at all, not even the reset of the last error.
    store.toggleCompletion(uuid(3));
    failOn("tasks", "UPDATE");
    QSignalSpy errorChanged(&store, &TaskStore::lastErrorChanged);
    EXPECT_FALSE(store.completeTask(done, session));
    EXPECT_EQ(store.completedTaskVersion(), 1);
    EXPECT_EQ(store.lastError(), Error::taskNotFound);
    EXPECT_EQ(errorChanged.count(), 0);

    const struct
    {
        const char* name;
        AppTask task;
        Error expected;
    } failures[] = {
        {"a task the store does not hold",
         [&] {
             AppTask t = task;
             t.id = uuid(3);
             return t;
         }(),
         Error::taskNotFound},
        {"a write the database refuses",
         [&] {
             AppTask t = add("Second");
             return t;
         }(),
         Error::failedToUpdate},
    };
    for (const auto& f : failures) {
        const int before = store.completedTaskVersion();
        EXPECT_FALSE(store.completeTask(f.task, session)) << f.name;
        EXPECT_EQ(store.lastError(), f.expected) << f.name;
        EXPECT_EQ(store.completedTaskVersion(), before) << f.name;
    }
}

TEST_F(TaskStoreTest, CompleteTaskNeverReopensATaskCompletedMeanwhile)
{
    // The timer's copy was taken while the task was open; the list's copy was completed since.
    const AppTask viewCopy = add("Shared task");
    ASSERT_TRUE(store.toggleCompletion(viewCopy.id));
    const QString storedUpdate = *column(viewCopy.id, "updated_at");
    exec("DELETE FROM sync_queue");
    writes = 0;

    EXPECT_FALSE(store.completeTask(viewCopy, uuid(42))) << "an already completed task stores nothing";
    EXPECT_TRUE(store.tasks().first().isCompleted);
    EXPECT_EQ(scalar("SELECT is_completed FROM tasks"), 1);
    EXPECT_EQ(column(viewCopy.id, "updated_at"), storedUpdate);
    EXPECT_EQ(queued(), QStringList{});
    EXPECT_EQ(store.completedTaskVersion(), 1) << "only the toggle counted";
    EXPECT_EQ(writes, 0);
}

TEST_F(TaskStoreTest, UpdateSavesTheTaskExactlyAsPassed)
{
    AppTask task = add("Draft");
    writes = 0;
    task.title = "Final";
    task.isCompleted = true;
    task.updatedAt = localTime(2025, 1, 1);
    store.updateTask(task);
    EXPECT_EQ(store.tasks().first(), task);
    EXPECT_EQ(TaskRepository(db).fetchById(task.id), task);
    EXPECT_EQ(store.completedTaskVersion(), 0) << "an edit that completes does not count";
    EXPECT_EQ(writes, 1);
}

TEST_F(TaskStoreTest, DeleteRemovesEveryCopyAndLetsTheRepositoryQueue)
{
    const AppTask keep = add("Keep");
    const AppTask gone = add("Gone");
    exec("DELETE FROM sync_queue");
    writes = 0;
    store.setTasks({gone, keep, gone});
    store.deleteTask(gone.id);
    EXPECT_EQ(store.tasks(), QList<AppTask>{keep});
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(queued(), QStringList{"tasks/" + UuidText::format(gone.id)});
    EXPECT_TRUE(column(gone.id, "deleted_at"));
}

TEST_F(TaskStoreTest, LoadReadsTheStoredOrder)
{
    QSignalSpy loading(&store, &TaskStore::isLoadingChanged);
    QSignalSpy changed(&store, &TaskStore::tasksChanged);
    store.load();
    EXPECT_TRUE(store.tasks().isEmpty());
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(loading.count(), 2) << "true, then false";
    EXPECT_EQ(changed.count(), 0) << "empty stays empty";

    add("Old");
    add("New");
    const AppTask old = store.tasks().last();
    store.modifyTask(old.id, [](AppTask& t) { t.sortOrder = -1; });
    store.setTasks({});
    store.load();
    EXPECT_EQ(titles(store.tasks()), (QStringList{"Old", "New"}));
    changed.clear();
    store.load();
    EXPECT_EQ(changed.count(), 0) << "the same list again notifies nobody";
}

TEST_F(TaskStoreTest, FiltersKeepTheListOrder)
{
    const AppTask c = add("C");
    add("B");
    const AppTask a = add("A");
    store.toggleCompletion(c.id);
    store.toggleCompletion(a.id);
    EXPECT_EQ(titles(store.completedTasks()), (QStringList{"A", "C"}));
    EXPECT_EQ(titles(store.incompleteTasks()), QStringList{"B"});
}
