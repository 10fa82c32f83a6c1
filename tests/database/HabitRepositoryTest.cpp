#include "RepositoryTest.h"

#include "database/HabitRepository.h"

#include <functional>

using namespace lirn;
using namespace lirn::test;

namespace {

class HabitRepositoryTest : public RepositoryTest
{
protected:
    HabitRepository habits{db};

    Habit habit(int n, qint64 sortOrder = 0) const
    {
        Habit habit;
        habit.id = uuid(n);
        habit.name = QStringLiteral("Habit %1").arg(n);
        habit.color = HabitColor::teal;
        habit.targetFocusSeconds = 1800;
        habit.weeklyFrequencyGoal = 5;
        habit.createdAt = utcTime(2025, 3, 1, 9, 0, n);
        habit.updatedAt = habit.createdAt;
        habit.sortOrder = sortOrder;
        return habit;
    }

    const Columns validRow{
        {"id", "'" + idText(1) + "'"},  {"name", "'Read'"},
        {"color", "'green'"},           {"target_focus_seconds", "1800"},
        {"weekly_frequency_goal", "7"}, {"created_at", "'2025-03-01T09:00:00.000Z'"},
    };
};

} // namespace

TEST_F(HabitRepositoryTest, SaveInsertsThenUpdatesAndQueuesBoth)
{
    Habit reading = habit(1);
    reading.description = "Twenty pages";
    reading.autoCompleteFromFocus = true;
    reading.userId = uuid(9);
    LogCapture log;
    ASSERT_TRUE(habits.save(reading));
    EXPECT_EQ(log.lines(), (QStringList{
                               "🔍 [HabitRepo] save " + idText(1) + " on DB: :memory:",
                               "🔍 [HabitRepo] existed=false, calling insert",
                               "🔍 [HabitRepo] Inserting habit 'Habit 1' id=" + idText(1),
                               "📝 [Queue] habits/" + idText(1) + " enqueued for sync on DB: :memory:",
                               "🔍 [HabitRepo] save result: true",
                           }));
    Habit expected = reading;
    expected.userId.reset();
    EXPECT_EQ(habits.fetchById(uuid(1)), expected);

    log.clear();
    exec("DELETE FROM sync_queue");
    reading.name = "Read more";
    reading.createdAt = utcTime(2030, 1, 1);
    reading.updatedAt = utcTime(2025, 3, 10, 8, 0, 0, 42);
    ASSERT_TRUE(habits.save(reading));
    EXPECT_TRUE(log.contains("🔍 [HabitRepo] existed=true, calling update"));
    const SqlRow stored = row("habits", idText(1));
    EXPECT_EQ(stored.text("name"), "Read more");
    EXPECT_EQ(stored.text("created_at"), "2025-03-01T09:00:01.000Z");
    EXPECT_EQ(stored.text("updated_at"), "2025-03-10T08:00:00.042Z");
    EXPECT_EQ(stored.text("color"), "teal");
    EXPECT_EQ(stored.integer("auto_complete_from_focus"), 1);
    EXPECT_EQ(queued(), QStringList{"habits/" + idText(1)});
}

TEST_F(HabitRepositoryTest, SavingASoftDeletedHabitFailsAndQueuesNothing)
{
    ASSERT_TRUE(habits.insert(habit(1)));
    ASSERT_TRUE(habits.softDelete(uuid(1)));
    exec("DELETE FROM sync_queue");
    LogCapture log;
    EXPECT_FALSE(habits.save(habit(1)));
    EXPECT_TRUE(log.contains("🔍 [HabitRepo] save result: false"));
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(HabitRepositoryTest, ListsHabitsNeitherArchivedNorDeleted)
{
    ASSERT_TRUE(habits.insert(habit(1, 1)));
    ASSERT_TRUE(habits.insert(habit(2, 0)));
    ASSERT_TRUE(habits.insert(habit(3, 0)));
    Habit archived = habit(4);
    archived.isArchived = true;
    ASSERT_TRUE(habits.insert(archived));
    ASSERT_TRUE(habits.insert(habit(5)));
    ASSERT_TRUE(habits.softDelete(uuid(5)));
    QList<QUuid> ids;
    for (const Habit& listed : habits.fetchAll()) {
        ids << listed.id;
        EXPECT_FALSE(listed.userId);
    }
    EXPECT_EQ(ids, (QList<QUuid>{uuid(3), uuid(2), uuid(1)}));
    EXPECT_TRUE(habits.fetchById(uuid(4))) << "archived habits are still found by id";
}

TEST_F(HabitRepositoryTest, SoftDeleteLeavesTheCompletions)
{
    ASSERT_TRUE(habits.insert(habit(1)));
    exec("INSERT INTO habit_completions (id, habit_id, completed_at, updated_at) VALUES (?, ?, 'x', 'u')",
         {idText(50), idText(1)});
    ASSERT_TRUE(habits.softDelete(uuid(1)));
    const SqlRow stored = row("habits", idText(1));
    EXPECT_EQ(stored.text("deleted_at"), "2025-03-14T12:00:00.000Z");
    EXPECT_EQ(stored.text("updated_at"), "2025-03-14T12:00:00.000Z");
    EXPECT_EQ(stored.text("sync_status"), "pending");
    EXPECT_EQ(queued(), QStringList{"habits/" + idText(1)});
    EXPECT_FALSE(row("habit_completions", idText(50)).hasValue("deleted_at"));
}

TEST_F(HabitRepositoryTest, DecodesRowsByTheirRules)
{
    const struct
    {
        QString column;
        QString expression;
        std::function<bool(const std::optional<Habit>&)> expect;
    } cases[] = {
        {"color", "'green'", [](auto h) { return h && h->color == HabitColor::green; }},
        {"color", "'Green'", [](auto h) { return !h; }},
        {"color", "'grey'", [](auto h) { return !h; }},
        {"color", "", [](auto h) { return !h; }},
        {"updated_at", "''", [](auto h) { return h && h->updatedAt == h->createdAt; }},
        {"target_focus_seconds", "'1800'", [](auto h) { return !h; }},
        {"weekly_frequency_goal", "NULL", [](auto h) { return !h; }},
        {"auto_complete_from_focus", "'on'", [](auto h) { return h && !h->autoCompleteFromFocus; }},
        {"auto_complete_from_focus", "3", [](auto h) { return h && h->autoCompleteFromFocus; }},
        {"is_archived", "1", [](auto h) { return h && h->isArchived; }},
        {"deleted_at", "'gone'", [](auto h) { return h && !h->deletedAt; }},
        {"description", "42", [](auto h) { return h && !h->description; }},
    };
    for (const auto& c : cases) {
        const auto decoded = HabitRepository::decodeRow(selectRow(with(validRow, c.column, c.expression)));
        EXPECT_TRUE(c.expect(decoded)) << c.column.toStdString() << " = " << c.expression.toStdString();
    }
}
