/*
 * Exercises GoalRepository: due dates kept as local calendar days, optional fields written only
 * when set, the per-column rules of the static decodeRow, and the order of listed active goals.
 * Goals are built with distinct createdAt seconds, so ordering by creation shows up in the
 * results. Raw columns are checked through row(), alongside round trips through fetchById.
 */
#include "RepositoryTest.h"

#include "database/GoalRepository.h"

#include <functional>

using namespace lirn;
using namespace lirn::test;

namespace {

class GoalRepositoryTest : public RepositoryTest
{
protected:
    GoalRepository goals{db};

    // createdAt carries n as its seconds, so a higher n means a later goal; updatedAt starts equal
    // to it.
    Goal goal(int n, qint64 sortOrder = 0) const
    {
        Goal goal;
        goal.id = uuid(n);
        goal.title = QStringLiteral("Goal %1").arg(n);
        goal.color = QStringLiteral("#34C759");
        goal.createdAt = utcTime(2025, 3, 1, 9, 0, n);
        goal.updatedAt = goal.createdAt;
        goal.sortOrder = sortOrder;
        return goal;
    }

    const Columns validRow{
        {"id", "'" + idText(1) + "'"},
        {"title", "'Run a marathon'"},
        {"color", "'#FF9500'"},
        {"created_at", "'2025-03-01T09:00:00.000Z'"},
    };
};

} // namespace

TEST_F(GoalRepositoryTest, StoresTheDueDateAsALocalDay)
{
    Goal due = goal(1);
    // A 15:30 local time is stored as the bare date 2025-03-14 and read back as local midnight of
    // that day.
    due.dueDate = localTime(2025, 3, 14, 15, 30);
    // An empty description is stored as empty text, apart from the NULL an unset one gets.
    due.description = QString("");
    ASSERT_TRUE(goals.insert(due));
    const SqlRow stored = row("goals", idText(1));
    EXPECT_EQ(stored.text("due_date"), "2025-03-14");
    EXPECT_EQ(stored.text("description"), "");
    EXPECT_EQ(stored.text("sync_status"), "pending");

    const auto read = goals.fetchById(uuid(1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dueDate, localTime(2025, 3, 14));
    EXPECT_EQ(read->description, QString(""));
    Goal expected = due;
    expected.dueDate = localTime(2025, 3, 14);
    EXPECT_EQ(*read, expected);
}

TEST_F(GoalRepositoryTest, WritesCompletionOnlyAsGiven)
{
    Goal done = goal(1);
    done.isCompleted = true;
    ASSERT_TRUE(goals.insert(done));
    // isCompleted alone leaves completed_at NULL; it is not filled in from the clock.
    EXPECT_FALSE(row("goals", idText(1)).hasValue("completed_at"));
    EXPECT_FALSE(row("goals", idText(1)).hasValue("description"));

    done.completedAt = utcTime(2025, 3, 5, 10, 0, 0, 500);
    done.updatedAt = *done.completedAt;
    ASSERT_TRUE(goals.update(done));
    // The completedAt with milliseconds round-trips exactly.
    EXPECT_EQ(goals.fetchById(uuid(1)), done);
    EXPECT_TRUE(goals.update(goal(2))) << "no row is no failure";
    // Neither insert nor update queues a sync key.
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(GoalRepositoryTest, DecodesRowsByTheirRules)
{
    const struct
    {
        QString column;
        QString expression;
        std::function<bool(const std::optional<Goal>&)> expect;
    } cases[] = {
        {"updated_at", "''", [](auto g) { return g && g->updatedAt == g->createdAt; }},
        {"updated_at", "'2025-03-02T10:00:00.000Z'",
         [](auto g) { return g && g->updatedAt == utcTime(2025, 3, 2, 10); }},
        {"is_completed", "'yes'", [](auto g) { return g && !g->isCompleted; }},
        {"is_completed", "5", [](auto g) { return g && g->isCompleted; }},
        {"is_completed", "", [](auto g) { return g && !g->isCompleted; }},
        {"due_date", "'14/03/2025'", [](auto g) { return g && !g->dueDate; }},
        {"due_date", "'2025-03-14T00:00:00.000Z'", [](auto g) { return g && !g->dueDate; }},
        {"color", "5", [](auto g) { return !g; }},
        {"created_at", "'March'", [](auto g) { return !g; }},
        {"title", "NULL", [](auto g) { return !g; }},
        {"description", "NULL", [](auto g) { return g && !g->description; }},
        {"sort_order", "2.5", [](auto g) { return g && g->sortOrder == 0; }},
    };
    // An empty updated_at falls back to createdAt. An integer is_completed such as 5 reads true,
    // but the text 'yes' reads false. due_date takes only the yyyy-MM-dd form. A non-text color,
    // an unparsable created_at or a NULL title rejects the row. A NULL description stays unset,
    // and a REAL sort_order reads 0.
    for (const auto& c : cases) {
        const auto decoded = GoalRepository::decodeRow(selectRow(with(validRow, c.column, c.expression)));
        EXPECT_TRUE(c.expect(decoded)) << c.column.toStdString() << " = " << c.expression.toStdString();
    }
}

TEST_F(GoalRepositoryTest, ListsActiveGoalsInDisplayOrder)
{
    ASSERT_TRUE(goals.insert(goal(1, 1)));
    ASSERT_TRUE(goals.insert(goal(2, 0)));
    ASSERT_TRUE(goals.insert(goal(3, 0)));
    ASSERT_TRUE(goals.insert(goal(4, 0)));
    ASSERT_TRUE(goals.softDelete(uuid(4)));
    QList<QUuid> ids;
    for (const Goal& listed : goals.fetchAll()) {
        ids << listed.id;
    }
    // Sort order ascends, but within sort order 0 the later-created goal comes first, so 3
    // precedes 2; goal 4 is soft-deleted.
    EXPECT_EQ(ids, (QList<QUuid>{uuid(3), uuid(2), uuid(1)}));
    // Only the soft delete queued a key.
    EXPECT_EQ(queued(), QStringList{"goals/" + idText(4)});
    EXPECT_FALSE(goals.insert(goal(4))) << "a soft-deleted id still holds its key";
}
