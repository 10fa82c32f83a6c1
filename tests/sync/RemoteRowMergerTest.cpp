// Merging pulled rows into a local database: last writer wins, every pushed column comes back.
#include "sync/RemoteRowMerger.h"

#include "core/LogCapture.h"
#include "database/DatabaseManager.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

using namespace lirn;

namespace {

const QString kTask = QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF");
const QString kGoal = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kRemoteRowMergerTestHabit = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString kOtherCompletion = QStringLiteral("CCCCCCCC-0000-0000-0000-000000000001");
const QString kCompletion = QStringLiteral("CCCCCCCC-0000-0000-0000-000000000002");

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

class RemoteRowMergerTest : public ::testing::Test
{
protected:
    std::optional<QString> text(const QString& sql, const QString& id)
    {
        const QList<SqlRow> rows = m_db->query(sql, {id});
        return rows.isEmpty() ? std::nullopt : rows.first().text(QStringLiteral("v"));
    }
    std::optional<qint64> integer(const QString& sql, const QString& id)
    {
        const QList<SqlRow> rows = m_db->query(sql, {id});
        return rows.isEmpty() ? std::nullopt : rows.first().integer(QStringLiteral("v"));
    }
    void insertLocalTask(const QString& updatedAt)
    {
        ASSERT_TRUE(m_db->execute(
            "INSERT INTO tasks (id, title, created_at, updated_at, goal_id, sort_order, sync_status) "
            "VALUES (?, 'local', '2025-01-01T00:00:00.000Z', ?, ?, 4, 'pending')",
            {kTask, updatedAt, kGoal}));
    }
    void insertLocalHabit(qint64 autoComplete)
    {
        ASSERT_TRUE(m_db->execute("INSERT INTO habits (id, name, color, created_at, updated_at, "
                                  "auto_complete_from_focus, sort_order, daily_time_goal_minutes) "
                                  "VALUES (?, 'h', 'blue', '2025-01-01T00:00:00.000Z', "
                                  "'2025-01-01T00:00:00.000Z', ?, 3, 45)",
                                  {kRemoteRowMergerTestHabit, autoComplete}));
    }

    std::shared_ptr<DatabaseManager> m_db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    RemoteRowMerger m_merger{m_db};
    LogCapture m_log;
};

} // namespace

TEST_F(RemoteRowMergerTest, InsertsAMissingTaskWithEveryPushedColumnInTheStoredForm)
{
    const bool applied = m_merger.applyRemoteRow(
        "tasks", json(R"({"id":"6f9619ff-8b86-d011-b42d-00cf4fc964ff","title":"Write","is_completed":1,
            "priority":"high","due_date":"2025-03-04T05:00:00+00:00","project_tag":"p",
            "created_at":"2025-03-01T08:15:30.25+00:00","updated_at":"2025-03-01T08:15:31+00:00",
            "deleted_at":null,"goal_id":"11111111-2222-3333-4444-555555555555",
            "focus_session_id":null,"sort_order":9,"user_id":"x","server_updated_at":"y"})"));
    ASSERT_TRUE(applied);
    EXPECT_TRUE(m_log.contains("⬇️ [Pull] tasks/" + kTask + " - not found locally, inserting"));
    const SqlRow row = m_db->query("SELECT * FROM tasks WHERE id = ?", {kTask}).value(0);
    EXPECT_EQ(row.text("title"), "Write");
    EXPECT_EQ(row.integer("is_completed"), 1);
    EXPECT_EQ(row.text("due_date"), "2025-03-04T05:00:00.000Z");
    EXPECT_EQ(row.text("created_at"), "2025-03-01T08:15:30.250Z");
    EXPECT_EQ(row.text("updated_at"), "2025-03-01T08:15:31.000Z") << "no fraction is a valid instant";
    EXPECT_EQ(row.text("goal_id"), kGoal);
    EXPECT_FALSE(row.hasValue("focus_session_id"));
    EXPECT_EQ(row.integer("sort_order"), 9);
    EXPECT_EQ(row.text("sync_status"), "synced");
}

TEST_F(RemoteRowMergerTest, LaterUpdatedAtWins)
{
    struct Case
    {
        const char* local;
        const char* remote;
        bool applied;
        const char* logEnd;
    };
    const Case cases[] = {
        {"2025-03-01T08:15:30.250Z", "2025-03-01T08:15:30.250+00:00", false, "), keeping local"},
        {"2025-03-01T08:15:30.250Z", "2025-03-01T08:15:30.249Z", false, "), keeping local"},
        {"2025-03-01T08:15:30.250Z", "2025-03-01T09:15:30.251+01:00", true, "), applying"},
        {"", "2020-01-01T00:00:00Z", true, " - not found locally, inserting"},
    };
    for (const Case& c : cases) {
        m_db->execute("DELETE FROM tasks");
        insertLocalTask(c.local);
        m_log.clear();
        const QString remote = QString::fromLatin1(c.remote);
        const bool applied = m_merger.applyRemoteRow("tasks", QJsonObject{{"id", kTask.toLower()},
                                                                          {"title", "remote"},
                                                                          {"updated_at", remote},
                                                                          {"goal_id", QJsonValue::Null},
                                                                          {"sort_order", 1}});
        EXPECT_EQ(applied, c.applied) << c.local << " vs " << c.remote;
        EXPECT_TRUE(!m_log.lines().isEmpty() && m_log.lines().first().endsWith(QLatin1String(c.logEnd)))
            << m_log.lines().join('\n').toStdString();
        const SqlRow row = m_db->query("SELECT * FROM tasks WHERE id = ?", {kTask}).value(0);
        EXPECT_EQ(row.text("title"), c.applied ? "remote" : "local");
        // A pulled task's goal and place are written like every other column.
        EXPECT_EQ(row.hasValue("goal_id"), !c.applied);
        EXPECT_EQ(row.integer("sort_order"), c.applied ? 1 : 4);
    }
}

TEST_F(RemoteRowMergerTest, SkipsRowsWithoutIdOrUsableUpdatedAt)
{
    EXPECT_FALSE(
        m_merger.applyRemoteRow("tasks", json(R"({"title":"x","updated_at":"2025-03-01T08:15:30Z"})")));
    EXPECT_FALSE(m_merger.applyRemoteRow("tasks", json(R"({"id":"","updated_at":"2025-03-01T08:15:30Z"})")));
    EXPECT_FALSE(m_merger.applyRemoteRow("tasks", json(R"({"id":"a-b","updated_at":null})")));
    EXPECT_FALSE(m_merger.applyRemoteRow("tasks", json(R"({"id":"a-b","updated_at":"yesterday"})")));
    EXPECT_FALSE(
        m_merger.applyRemoteRow("notes", json(R"({"id":"a-b","updated_at":"2025-03-01T08:15:30Z"})")));
    EXPECT_EQ(m_log.lines(), (QStringList{
                                 "⬇️ [Pull] Skipping row with no id in tasks",
                                 "⬇️ [Pull] Skipping row with no id in tasks",
                                 "⬇️ [Pull] Skipping tasks/A-B - missing updated_at",
                                 "⬇️ [Pull] Skipping tasks/A-B - unparseable updated_at: yesterday",
                                 "⬇️ [Pull] Unknown table 'notes' - skipped",
                             }));
    EXPECT_TRUE(m_db->query("SELECT 1 FROM tasks").isEmpty());
}

TEST_F(RemoteRowMergerTest, HabitKeepsLocalSettingsTheRowDoesNotCarry)
{
    insertLocalHabit(1);
    ASSERT_TRUE(m_merger.applyRemoteRow("habits", QJsonObject{{"id", kRemoteRowMergerTestHabit},
                                                              {"name", "Read"},
                                                              {"updated_at", "2025-02-01T00:00:00Z"}}));
    const QString read = "SELECT auto_complete_from_focus AS v FROM habits WHERE id = ?";
    EXPECT_EQ(integer(read, kRemoteRowMergerTestHabit), 1) << "absent: the local setting stays";
    EXPECT_EQ(integer("SELECT sort_order AS v FROM habits WHERE id = ?", kRemoteRowMergerTestHabit), 3);
    EXPECT_EQ(
        integer("SELECT daily_time_goal_minutes AS v FROM habits WHERE id = ?", kRemoteRowMergerTestHabit),
        45);
    EXPECT_EQ(text("SELECT color AS v FROM habits WHERE id = ?", kRemoteRowMergerTestHabit), "blue");

    ASSERT_TRUE(m_merger.applyRemoteRow("habits", QJsonObject{{"id", kRemoteRowMergerTestHabit},
                                                              {"name", "Read"},
                                                              {"updated_at", "2025-02-02T00:00:00Z"},
                                                              {"auto_complete_from_focus", false},
                                                              {"sort_order", 0},
                                                              {"daily_time_goal_minutes", 20}}));
    EXPECT_EQ(integer(read, kRemoteRowMergerTestHabit), 0) << "false is written";
    EXPECT_EQ(integer("SELECT sort_order AS v FROM habits WHERE id = ?", kRemoteRowMergerTestHabit), 0);
    EXPECT_EQ(
        integer("SELECT daily_time_goal_minutes AS v FROM habits WHERE id = ?", kRemoteRowMergerTestHabit),
        20);
}

TEST_F(RemoteRowMergerTest, GoalCarriesItsCompletionTimeAndPlace)
{
    ASSERT_TRUE(m_merger.applyRemoteRow(
        "goals", json(R"({"id":"11111111-2222-3333-4444-555555555555","title":"Ship","color":null,
            "due_date":"2025-04-01","is_completed":true,"completed_at":"2025-03-02T10:00:00.5+00:00",
            "sort_order":2,"created_at":"2025-03-01T00:00:00Z","updated_at":"2025-03-02T10:00:00Z"})")));
    const SqlRow row = m_db->query("SELECT * FROM goals WHERE id = ?", {kGoal}).value(0);
    EXPECT_EQ(row.text("color"), "#007AFF");
    EXPECT_EQ(row.text("due_date"), "2025-04-01") << "a day key stays as it is";
    EXPECT_EQ(row.integer("is_completed"), 1);
    EXPECT_EQ(row.text("completed_at"), "2025-03-02T10:00:00.500Z");
    EXPECT_EQ(row.integer("sort_order"), 2);
}

TEST_F(RemoteRowMergerTest, CompletionRulesForDeletionsAndMissingHabits)
{
    int hour = 6;
    const auto completion = [&hour](const QString& id, const QJsonValue& date, const QJsonValue& deletedAt) {
        return QJsonObject{
            {"id", id.toLower()},
            {"habit_id", kRemoteRowMergerTestHabit.toLower()},
            {"date", date},
            {"completed_at", "2025-03-01T05:00:00+00:00"},
            {"deleted_at", deletedAt},
            {"updated_at", QStringLiteral("2025-03-01T%1:00:00+00:00").arg(hour++, 2, 10, QLatin1Char('0'))}};
    };
    // No habit here yet: the foreign key would refuse the row.
    EXPECT_FALSE(m_merger.applyRemoteRow("habit_completions", completion(kCompletion, "2025-03-01", {})));
    EXPECT_TRUE(m_log.contains("❌ [Pull] habit_completions/" + kCompletion + " - upsert failed"));

    insertLocalHabit(0);
    ASSERT_TRUE(
        m_db->execute("INSERT INTO habit_completions (id, habit_id, completed_at, date, updated_at) "
                      "VALUES (?, ?, '2025-03-01T05:00:00.000Z', '2025-03-01', '2025-03-01T05:00:00.000Z')",
                      {kOtherCompletion, kRemoteRowMergerTestHabit}));
    m_log.clear();
    EXPECT_FALSE(m_merger.applyRemoteRow("habit_completions",
                                         completion(kCompletion, "2025-03-01", "2025-03-01T06:00:00+00:00")));
    EXPECT_EQ(m_log.lines().last(), "⬇️ [Pull] habit_completions/" + kCompletion +
                                        " - remote soft-deleted; local active completion kept");
    EXPECT_TRUE(m_db->query("SELECT 1 FROM habit_completions WHERE id = ?", {kCompletion}).isEmpty());

    ASSERT_TRUE(m_merger.applyRemoteRow("habit_completions",
                                        completion(kCompletion, "", "2025-03-01T06:00:00+00:00")))
        << "without a day the guard cannot apply";
    ASSERT_TRUE(m_merger.applyRemoteRow("habit_completions", completion(kCompletion, "2025-03-02", {})));
    const SqlRow row = m_db->query("SELECT * FROM habit_completions WHERE id = ?", {kCompletion}).value(0);
    EXPECT_EQ(row.text("habit_id"), kRemoteRowMergerTestHabit);
    EXPECT_EQ(row.text("completion_source"), "manual");
    EXPECT_EQ(row.text("completed_at"), "2025-03-01T05:00:00.000Z");
}

TEST_F(RemoteRowMergerTest, JsonListsArriveAsTextOrArrays)
{
    struct Case
    {
        QJsonValue bundleIds;
        const char* stored;
    };
    const Case cases[] = {
        {QJsonArray{"com.a", "com.b"}, R"(["com.a","com.b"])"},
        {QString(R"(["com.c"])"), R"(["com.c"])"},
        {7, "[]"},
        {QJsonValue::Null, "[]"},
    };
    int day = 1;
    for (const Case& c : cases) {
        const QString updated = QStringLiteral("2025-03-%1T00:00:00Z").arg(day++, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(m_merger.applyRemoteRow(
            "app_groups",
            QJsonObject{{"id", kGoal}, {"name", "g"}, {"bundle_ids", c.bundleIds}, {"updated_at", updated}}));
        EXPECT_EQ(text("SELECT bundle_ids AS v FROM app_groups WHERE id = ?", kGoal), c.stored);
    }

    // A session's events sent as an array are kept, not dropped.
    ASSERT_TRUE(m_merger.applyRemoteRow("focus_sessions",
                                        json(R"({"id":"6f9619ff-8b86-d011-b42d-00cf4fc964ff","title":"Deep",
            "start_time":"2025-03-01T08:00:00+00:00","duration":1500,"habit_id":"aaaaaaaa-0000-0000-0000-000000000001",
            "events":[{"id":"E","type":"session_started"}],"updated_at":"2025-03-01T08:25:00+00:00"})")));
    EXPECT_EQ(text("SELECT events AS v FROM focus_sessions WHERE id = ?", kTask),
              R"([{"id":"E","type":"session_started"}])");
    EXPECT_EQ(text("SELECT habit_id AS v FROM focus_sessions WHERE id = ?", kTask),
              kRemoteRowMergerTestHabit);
}

TEST_F(RemoteRowMergerTest, AValueThatCannotBindFailsOnlyItsRow)
{
    EXPECT_FALSE(m_merger.applyRemoteRow(
        "tasks",
        QJsonObject{{"id", kTask}, {"updated_at", "2025-03-01T00:00:00Z"}, {"priority", QJsonArray{1}}}));
    EXPECT_TRUE(m_log.contains("❌ [Pull] tasks/" + kTask + " - upsert failed"));
    EXPECT_TRUE(m_db->query("SELECT 1 FROM tasks").isEmpty());
}

// A read that fails is no answer: taking it for "no local row" would write the remote row over a
// local one, newer or not.
TEST_F(RemoteRowMergerTest, ALocalRowThatCannotBeReadIsSkippedNotTakenForAbsent)
{
    insertLocalTask("2025-03-01T10:00:00.000Z");
    ASSERT_TRUE(m_db->execute("ALTER TABLE tasks RENAME COLUMN updated_at TO changed_at"));
    const QJsonObject remote = json(R"({"id":"6f9619ff-8b86-d011-b42d-00cf4fc964ff","title":"Remote",
        "created_at":"2025-01-01T00:00:00Z","updated_at":"2025-02-01T00:00:00Z"})");
    const QString skipped = "❌ [Pull] tasks/" + kTask + " - local row could not be read, skipped";

    EXPECT_FALSE(m_merger.applyRemoteRow("tasks", remote)) << "the row's own read";
    EXPECT_TRUE(m_log.contains(skipped));
    m_log.clear();
    m_merger.prefetchStoredTimes("tasks", {remote});
    EXPECT_FALSE(m_merger.applyRemoteRow("tasks", remote)) << "after a failed prefetch";
    EXPECT_TRUE(m_log.contains(skipped));
    EXPECT_FALSE(m_log.containsPrefix("⬇️ [Pull] tasks/" + kTask + " - not found locally"));
    EXPECT_EQ(text("SELECT title AS v FROM tasks WHERE id = ?", kTask), "local");
}
