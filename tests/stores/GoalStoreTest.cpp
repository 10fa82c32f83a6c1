/*
 * Tests the goal store's create, update, delete and list assignment against the test database.
 * Most tests check several results together: the store's list, the goals signal, the write counter
 * and the keys queued for sync. failOn makes the database refuse one statement on a table, which
 * shows that a refused write leaves the list, counter and queue unchanged. The fake clock moves
 * before each create, so goals get distinct creation times.
 */
#include "StoreTest.h"

#include "core/IsoDate.h"
#include "core/UuidText.h"
#include "stores/GoalStore.h"

#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;

namespace {

class GoalStoreTest : public StoreTest
{
protected:
    std::shared_ptr<GoalRepository> repo = std::make_shared<GoalRepository>(db);
    // This initialiser runs after repo's, because repo is declared first, and makeStore needs
    // repo.
    std::unique_ptr<GoalStore> store = makeStore();

    std::unique_ptr<GoalStore> makeStore()
    {
        auto made = std::make_unique<GoalStore>(repo);
        made->setOnWrite(countWrites());
        return made;
    }

    Goal create(const QString& title)
    {
        // Moving the clock one second per create gives each goal a later creation time. The helper
        // relies on the newest goal being listed first.
        clock->advance(1000);
        store->createGoal(title, std::nullopt, "#FF9500", std::nullopt);
        return store->goals().first();
    }
};

} // namespace

TEST_F(GoalStoreTest, ANewGoalIsFirstAndStaysFirstAfterAReload)
{
    create("Older");
    clock->advance(1000);
    QSignalSpy changed(store.get(), &GoalStore::goalsChanged);
    store->createGoal("Run a marathon", QString("Spring"), "#34C759", localTime(2025, 5, 1));
    const Goal goal = store->goals().first();
    EXPECT_EQ(goal.title, "Run a marathon");
    EXPECT_EQ(goal.description, "Spring");
    EXPECT_EQ(goal.color, "#34C759");
    EXPECT_EQ(goal.dueDate, localTime(2025, 5, 1));
    EXPECT_FALSE(goal.isCompleted);
    EXPECT_FALSE(goal.completedAt);
    EXPECT_EQ(goal.sortOrder, 0);
    EXPECT_EQ(goal.createdAt, clock->currentTime());
    EXPECT_EQ(goal.updatedAt, goal.createdAt);
    EXPECT_EQ(changed.count(), 1);
    // Two writes: one from the Older goal made through the helper and one from this create, since
    // the counter was not reset.
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(queued().contains("goals/" + UuidText::format(goal.id)));

    // A fresh store loads from the database. The new goal still comes first, so the order does not
    // live only in memory.
    store = makeStore();
    ASSERT_EQ(store->goals().size(), 2);
    EXPECT_EQ(store->goals().first(), goal);
}

TEST_F(GoalStoreTest, AGoalTheDatabaseRefusesIsNeitherListedNorQueued)
{
    // Inserts into goals are refused, so nothing may reach the list, the signal, the write counter
    // or the sync queue.
    failOn("goals", "INSERT");
    QSignalSpy changed(store.get(), &GoalStore::goalsChanged);
    store->createGoal("Refused", std::nullopt, "#007AFF", std::nullopt);
    EXPECT_TRUE(store->goals().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(queued(), QStringList{});
}

TEST_F(GoalStoreTest, EditingStampsUpdatedAtAndKeepsTheCallersCompletion)
{
    Goal goal = create("Learn Rust");
    // The queue and counter are cleared so that only the update's effects are checked.
    exec("DELETE FROM sync_queue");
    writes = 0;
    // One hour later, so the stamped updatedAt can be told apart from createdAt.
    clock->advance(3'600'000);
    goal.isCompleted = true;
    goal.completedAt = localTime(2025, 3, 14, 8);
    // A stale caller-supplied updatedAt that the store must replace with the current time.
    goal.updatedAt = localTime(2020, 1, 1);
    store->updateGoal(goal);

    const Goal stored = store->goals().first();
    EXPECT_EQ(stored.updatedAt, clock->currentTime()) << "whatever the caller passed";
    EXPECT_EQ(stored.completedAt, localTime(2025, 3, 14, 8));
    EXPECT_TRUE(stored.isCompleted);
    EXPECT_EQ(repo->fetchById(goal.id), stored);
    EXPECT_EQ(queued(), QStringList{"goals/" + UuidText::format(goal.id)});
    EXPECT_EQ(writes, 1);
}

TEST_F(GoalStoreTest, EditingAGoalOutsideTheListWritesItButDoesNotListIt)
{
    const Goal listed = create("Listed");
    exec("DELETE FROM sync_queue");
    Goal outside = listed;
    // A new id turns the copy into a goal the store does not list.
    outside.id = uuid(8);
    outside.title = "Outside";
    writes = 0;
    QSignalSpy changed(store.get(), &GoalStore::goalsChanged);
    store->updateGoal(outside);
    EXPECT_EQ(store->goals(), QList<Goal>{listed});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(repo->fetchById(outside.id)->title, "Outside");
    EXPECT_EQ(queued(), QStringList{"goals/" + idText(8)});
    EXPECT_EQ(writes, 1);
}

TEST_F(GoalStoreTest, DeletingNeedsTheDatabase)
{
    const Goal goal = create("Goal");
    writes = 0;
    // Refusing UPDATE blocks the delete, so deleting goes through an UPDATE on the goals table.
    failOn("goals", "UPDATE");
    store->deleteGoal(goal);
    EXPECT_EQ(store->goals().size(), 1) << "a failed delete keeps the goal";
    EXPECT_EQ(writes, 0);

    // Dropping the trigger that failOn installed lets the same delete through.
    exec("DROP TRIGGER fail_goals_UPDATE");
    store->deleteGoal(goal);
    EXPECT_TRUE(store->goals().isEmpty());
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(repo->fetchById(goal.id));
}

TEST_F(GoalStoreTest, AssigningTheSameListNotifiesNobody)
{
    create("One");
    QSignalSpy changed(store.get(), &GoalStore::goalsChanged);
    // The list read back from the database equals the one already held, so no signal is sent.
    store->setGoals(repo->fetchAll());
    EXPECT_EQ(changed.count(), 0);
    QList<Goal> edited = store->goals();
    edited[0].color = "#000000";
    store->setGoals(edited);
    EXPECT_EQ(changed.count(), 1);
}
