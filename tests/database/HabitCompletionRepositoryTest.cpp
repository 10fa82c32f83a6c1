#include "RepositoryTest.h"

#include "core/UuidText.h"
#include "database/HabitCompletionRepository.h"

#include <functional>

using namespace lirn;
using namespace lirn::test;

namespace {

// The clock stands at 08:00 on 14 March 2025 in New York.
class HabitCompletionRepositoryTest : public RepositoryTest
{
protected:
    HabitCompletionRepository completions{db};
    const QUuid habit = uuid(1);
    const QString habitText = idText(1);

    void SetUp() override
    {
        exec("INSERT INTO habits (id, name, color, created_at, updated_at) VALUES (?, 'Read', 'red', "
             "'2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z')",
             {habitText});
    }

    void insertCompletion(int n, const SqlValue& date, const QString& completedAt)
    {
        exec("INSERT INTO habit_completions (id, habit_id, completed_at, date, updated_at) VALUES (?, ?, ?, "
             "?, ?)",
             {idText(n), habitText, completedAt, date, completedAt});
    }

    QStringList days(const QList<HabitCompletion>& list) const
    {
        QStringList keys;
        for (const HabitCompletion& completion : list) {
            keys << completion.completedAt.toLocalTime().toString("yyyy-MM-dd");
        }
        return keys;
    }

    const Columns validRow{
        {"id", "'" + idText(7) + "'"},
        {"habit_id", "'" + idText(1) + "'"},
        {"completed_at", "'2025-03-10T15:00:00.000Z'"},
    };
};

} // namespace

TEST_F(HabitCompletionRepositoryTest, CompletesADayOnlyOnce)
{
    LogCapture log;
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 14, 21)));
    EXPECT_TRUE(log.contains("✅ [Completion] " + habitText + " completed on 2025-03-14 (source: manual)"));
    const QList<SqlRow> rows = db->query("SELECT * FROM habit_completions");
    ASSERT_EQ(rows.size(), 1);
    const SqlRow& stored = rows[0];
    EXPECT_EQ(stored.text("date"), "2025-03-14");
    EXPECT_EQ(stored.text("completed_at"), "2025-03-14T12:00:00.000Z");
    EXPECT_EQ(stored.text("updated_at"), "2025-03-14T12:00:00.000Z");
    EXPECT_EQ(stored.text("completion_source"), "manual");
    EXPECT_EQ(stored.integer("is_automatic"), 0);
    EXPECT_FALSE(stored.hasValue("focus_session_id"));
    EXPECT_FALSE(stored.hasValue("note"));
    EXPECT_EQ(stored.text("sync_status"), "pending");
    EXPECT_EQ(queued(), QStringList{"habit_completions/" + *stored.text("id")});

    log.clear();
    EXPECT_FALSE(completions.addCompletion(habit, localTime(2025, 3, 14, 6)));
    EXPECT_EQ(log.lines(), QStringList{"⏭️ [Completion] " + habitText +
                                       " already completed on 2025-03-14 - duplicate prevented"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM habit_completions"), 1);
}

TEST_F(HabitCompletionRepositoryTest, RemovingADayAllowsANewCompletion)
{
    EXPECT_TRUE(completions.removeCompletionsOnDay(habit, localTime(2025, 3, 14))) << "nothing to remove";
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 14)));
    exec("DELETE FROM sync_queue");
    clock->advanceSeconds(30);
    ASSERT_TRUE(completions.removeCompletionsOnDay(habit, localTime(2025, 3, 14, 23)));
    const SqlRow removed = db->query("SELECT * FROM habit_completions").value(0);
    EXPECT_EQ(removed.text("deleted_at"), "2025-03-14T12:00:30.000Z");
    EXPECT_EQ(removed.text("updated_at"), removed.text("deleted_at"));
    EXPECT_EQ(queued(), QStringList{"habit_completions/" + *removed.text("id")});
    EXPECT_TRUE(completions.fetchCompletionsInMonth(habit, 2025, 3).isEmpty());

    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 14)));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM habit_completions"), 2);
    EXPECT_EQ(completions.fetchCompletionsInMonth(habit, 2025, 3).size(), 1);
}

TEST_F(HabitCompletionRepositoryTest, AFocusSessionMakesItAutomatic)
{
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 14), uuid(30)));
    const SqlRow stored = db->query("SELECT * FROM habit_completions").value(0);
    EXPECT_EQ(stored.text("completion_source"), "focus_auto");
    EXPECT_EQ(stored.integer("is_automatic"), 1);
    EXPECT_EQ(stored.text("focus_session_id"), idText(30));
    const HabitCompletion read = completions.fetchCompletionsInMonth(habit, 2025, 3).value(0);
    EXPECT_TRUE(read.isAutomatic);
    EXPECT_EQ(read.completionSource, CompletionSource::focusAuto);
    EXPECT_EQ(read.focusSessionId, uuid(30));
}

TEST_F(HabitCompletionRepositoryTest, NeedsARowForTheHabit)
{
    LogCapture log;
    EXPECT_FALSE(completions.addCompletion(uuid(2), localTime(2025, 3, 14)));
    EXPECT_TRUE(log.contains("❌ [Completion] habit_id " + idText(2) +
                             " not found in habits table - completion skipped"));

    exec("UPDATE habits SET deleted_at = '2025-03-01T00:00:00.000Z', is_archived = 1");
    EXPECT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 14)))
        << "deleted and archived habits pass";

    // Passes the upper-cased test, then meets the foreign key, which compares exactly.
    exec("INSERT INTO habits (id, name, color, created_at, updated_at) VALUES (lower(?), 'x', 'red', 'c', "
         "'u')",
         {QStringLiteral("ABCDEF00-0000-0000-0000-000000000000")});
    exec("DELETE FROM sync_queue");
    EXPECT_FALSE(completions.addCompletion(*UuidText::parse(u"ABCDEF00-0000-0000-0000-000000000000"),
                                           localTime(2025, 3, 14)));
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(HabitCompletionRepositoryTest, RowsWithoutADayKeyCountByTheirRecordedText)
{
    insertCompletion(5, SqlValue{}, "2025-03-14T20:00:00.000Z");
    LogCapture log;
    EXPECT_FALSE(completions.addCompletion(habit, localTime(2025, 3, 14)));
    EXPECT_EQ(days(completions.fetchCompletionsInMonth(habit, 2025, 3)), QStringList{"2025-03-14"});
    ASSERT_TRUE(completions.removeCompletionsOnDay(habit, localTime(2025, 3, 14)));
    EXPECT_TRUE(row("habit_completions", idText(5)).hasValue("deleted_at"));
}

TEST_F(HabitCompletionRepositoryTest, APastDayKeepsItsKeyButRecordsNow)
{
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 10, 15)));
    const SqlRow stored = db->query("SELECT * FROM habit_completions").value(0);
    EXPECT_EQ(stored.text("date"), "2025-03-10");
    EXPECT_EQ(stored.text("completed_at"), "2025-03-14T12:00:00.000Z");
    const HabitCompletion read = completions.fetchCompletionsInMonth(habit, 2025, 3).value(0);
    EXPECT_EQ(read.completedAt, localTime(2025, 3, 10));
    EXPECT_EQ(read.updatedAt, utcTime(2025, 3, 14, 12));
}

TEST_F(HabitCompletionRepositoryTest, SelectsMonthsAndRangesByDay)
{
    insertCompletion(1, "2025-03-10", "2025-03-10T15:00:00.000Z");
    insertCompletion(2, "2025-03-12", "2025-03-12T15:00:00.000Z");
    insertCompletion(3, "2025-03-14", "2025-03-14T15:00:00.000Z");
    insertCompletion(4, "2025-03-15", "2025-03-15T15:00:00.000Z");
    insertCompletion(5, "2025-12-01", "2025-12-01T15:00:00.000Z");
    insertCompletion(6, "2024-03-01", "2024-03-01T15:00:00.000Z");

    EXPECT_EQ(days(completions.fetchCompletionsInMonth(habit, 2025, 3)),
              (QStringList{"2025-03-15", "2025-03-14", "2025-03-12", "2025-03-10"}));
    EXPECT_EQ(days(completions.fetchCompletionsInMonth(habit, 2025, 12)), QStringList{"2025-12-01"});
    EXPECT_EQ(days(completions.fetchCompletionsInRange(habit, localTime(2025, 3, 12, 18),
                                                       localTime(2025, 3, 14, 1))),
              (QStringList{"2025-03-14", "2025-03-12"}));
    EXPECT_EQ(
        days(completions.fetchCompletionsInRange(habit, localTime(2025, 3, 14), localTime(2025, 3, 15))),
        (QStringList{"2025-03-15", "2025-03-14"}))
        << "a range ending at the next midnight includes that day";
    EXPECT_TRUE(completions.fetchCompletionsInMonth(uuid(2), 2025, 3).isEmpty());
}

TEST_F(HabitCompletionRepositoryTest, OrdersByTheMomentOfRecording)
{
    clock->set(utcTime(2025, 3, 13, 12));
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 13)));
    clock->set(utcTime(2025, 3, 14, 12));
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 10)));
    EXPECT_EQ(days(completions.fetchCompletionsInMonth(habit, 2025, 3)),
              (QStringList{"2025-03-10", "2025-03-13"}));
}

TEST_F(HabitCompletionRepositoryTest, DecodesRowsByTheirRules)
{
    const struct
    {
        Columns row;
        std::function<bool(const std::optional<HabitCompletion>&)> expect;
    } cases[] = {
        {with(with(validRow, "is_automatic", "1"), "completion_source", "NULL"),
         [](auto c) { return c && c->completionSource == CompletionSource::focusAuto && c->isAutomatic; }},
        {with(validRow, "is_automatic", "0"),
         [](auto c) { return c && c->completionSource == CompletionSource::manual; }},
        {validRow,
         [](auto c) { return c && c->completionSource == CompletionSource::manual && !c->isAutomatic; }},
        {with(with(validRow, "is_automatic", "1"), "completion_source", "'auto'"),
         [](auto c) { return c && c->completionSource == CompletionSource::focusAuto; }},
        {with(validRow, "completion_source", "'focus_auto'"),
         [](auto c) { return c && c->completionSource == CompletionSource::focusAuto && !c->isAutomatic; }},
        {with(validRow, "updated_at", "''"),
         [](auto c) { return c && c->updatedAt == utcTime(2025, 3, 10, 15); }},
        {with(validRow, "date", "'2025-03-09'"),
         [](auto c) { return c && c->completedAt == localTime(2025, 3, 9); }},
        {with(validRow, "date", "'9 March'"),
         [](auto c) { return c && c->completedAt == utcTime(2025, 3, 10, 15); }},
        {with(validRow, "focus_session_id", "'session'"), [](auto c) { return c && !c->focusSessionId; }},
        {with(validRow, "note", "'felt good'"), [](auto c) { return c && c->note == QString("felt good"); }},
        {with(validRow, "id", ""), [](auto c) { return !c; }},
        {with(validRow, "habit_id", "'habit'"), [](auto c) { return !c; }},
        {with(validRow, "completed_at", "'2025-03-10'"), [](auto c) { return !c; }},
    };
    int index = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(c.expect(HabitCompletionRepository::decodeRow(selectRow(c.row)))) << "case " << index;
        ++index;
    }
}

TEST_F(HabitCompletionRepositoryTest, CompletedDaysFollowTheDayRules)
{
    insertCompletion(1, "2025-03-10", "2025-03-11T02:00:00.000Z");
    insertCompletion(2, SqlValue{}, "2025-03-12T03:30:00.000Z"); // 11 March in New York, counted as the 12th
    insertCompletion(3, "2025-03-13", "2025-03-13T15:00:00.000Z");
    exec("UPDATE habit_completions SET is_automatic = 1 WHERE id = ?", {idText(3)});
    insertCompletion(4, "2025-03-14", "2025-03-14T15:00:00.000Z");
    exec("UPDATE habit_completions SET deleted_at = '2025-03-14T16:00:00.000Z' WHERE id = ?", {idText(4)});
    insertCompletion(5, "not a day", "2025-03-09T15:00:00.000Z");

    QStringList days;
    for (const auto& completed : completions.fetchCompletedDays(habit)) {
        days << completed.day.toString(Qt::ISODate) + (completed.isAutomatic ? " auto" : "");
    }
    days.sort();
    EXPECT_EQ(days, (QStringList{"2025-03-10", "2025-03-12", "2025-03-13 auto"}));
    EXPECT_TRUE(completions.fetchCompletedDays(uuid(2)).isEmpty());
}

TEST_F(HabitCompletionRepositoryTest, ARefusedCompletionLeavesTheQueueButNotAFreshEdit)
{
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 14, 9)));
    ASSERT_TRUE(completions.addCompletion(habit, localTime(2025, 3, 15, 9)));
    const QList<SyncQueueItem> read = db->pendingSyncItems();
    ASSERT_EQ(read.size(), 2);
    // The second one is written again while its upload is in flight.
    exec("UPDATE habit_completions SET note = 'edited' WHERE id = ?", {read[1].recordId});
    ASSERT_TRUE(db->enqueueForSync("habit_completions", read[1].recordId));

    completions.markRefused(read[0]);
    completions.markRefused(read[1]);
    const auto status = [this](const QString& id) {
        return db->query("SELECT sync_status FROM habit_completions WHERE id = ?", {id})
            .first()
            .text("sync_status");
    };
    EXPECT_EQ(status(read[0].recordId), "refused");
    EXPECT_EQ(status(read[1].recordId), "pending") << "the newer edit still goes";
    ASSERT_EQ(db->pendingSyncItems().size(), 1);
    EXPECT_EQ(db->pendingSyncItems().first().recordId, read[1].recordId);
    EXPECT_EQ(completions.fetchCompletedDays(habit).size(), 2) << "both stay active until the pull";
}
