#include "RepositoryTest.h"

#include "database/GoalRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"

#include <functional>

using namespace lirn;
using namespace lirn::test;

namespace {

// The three tables whose lists the user re-orders, each with the columns a row needs.
struct Reorderable
{
    const char* table;
    const char* insert;
    std::function<bool(const std::shared_ptr<DatabaseManager>&, const QList<QUuid>&)> reorder;
};

const Reorderable kTables[] = {
    {"tasks",
     "INSERT INTO tasks (id, title, created_at, updated_at, sync_status) VALUES (?, 't', 'c', 'u', 'synced')",
     [](const auto& db, const auto& ids) { return TaskRepository(db).updateSortOrders(ids); }},
    {"goals",
     "INSERT INTO goals (id, title, created_at, updated_at, sync_status) VALUES (?, 'g', 'c', 'u', 'synced')",
     [](const auto& db, const auto& ids) { return GoalRepository(db).updateSortOrders(ids); }},
    {"habits",
     "INSERT INTO habits (id, name, color, created_at, updated_at, sync_status) VALUES (?, 'h', 'red', 'c', "
     "'u', "
     "'synced')",
     [](const auto& db, const auto& ids) { return HabitRepository(db).updateSortOrders(ids); }},
};

class ReorderTest : public RepositoryTest, public ::testing::WithParamInterface<Reorderable>
{
protected:
    QString table = GetParam().table;

    void SetUp() override
    {
        for (int n : {1, 2, 3}) {
            exec(GetParam().insert, {idText(n)});
        }
        exec("UPDATE " + table + " SET sort_order = 9");
    }
    bool reorder(const QList<QUuid>& ids) { return GetParam().reorder(db, ids); }
    QStringList orders()
    {
        QStringList orders;
        for (const SqlRow& r : db->query("SELECT sort_order FROM " + table + " ORDER BY id")) {
            orders << QString::number(*r.integer("sort_order"));
        }
        return orders;
    }
};

} // namespace

TEST_P(ReorderTest, WritesPositionsOnlyAndQueuesNothing)
{
    // C, A, B with an id that has no row in the middle.
    EXPECT_TRUE(reorder({uuid(3), uuid(1), uuid(99), uuid(2)}));
    EXPECT_EQ(orders(), (QStringList{"1", "3", "0"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + table + " WHERE updated_at = 'u' AND sync_status = 'synced'"),
              3);
    EXPECT_TRUE(queued().isEmpty());
}

TEST_P(ReorderTest, AFailedPositionLeavesTheWholeOrderAsItWas)
{
    exec("CREATE TRIGGER refuse BEFORE UPDATE OF sort_order ON " + table + " WHEN NEW.id = '" + idText(2) +
         "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    LogCapture log;
    EXPECT_FALSE(reorder({uuid(3), uuid(1), uuid(2)}));
    EXPECT_EQ(orders(), (QStringList{"9", "9", "9"}));
}

INSTANTIATE_TEST_SUITE_P(Tables, ReorderTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.table); });
