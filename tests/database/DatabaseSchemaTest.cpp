#include "RawSqlite.h"

#include "core/LogCapture.h"
#include "database/DatabaseManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace lirn;
using lirn::test::RawSqlite;

namespace {

// name type notnull default pk, as PRAGMA table_info reports them.
const std::map<QString, QStringList> kSchema{
    {"tasks",
     {"id TEXT 1 NULL 1", "title TEXT 1 NULL 0", "is_completed INTEGER 1 0 0", "priority TEXT 0 NULL 0",
      "due_date TEXT 0 NULL 0", "project_tag TEXT 0 NULL 0", "created_at TEXT 1 NULL 0",
      "updated_at TEXT 1 NULL 0", "deleted_at TEXT 0 NULL 0", "sync_status TEXT 1 'pending' 0",
      "goal_id TEXT 0 NULL 0", "focus_session_id TEXT 0 NULL 0", "sort_order INTEGER 1 0 0"}},
    {"goals",
     {"id TEXT 1 NULL 1", "title TEXT 1 NULL 0", "description TEXT 0 NULL 0", "color TEXT 1 '#007AFF' 0",
      "due_date TEXT 0 NULL 0", "is_completed INTEGER 1 0 0", "created_at TEXT 1 NULL 0",
      "updated_at TEXT 1 NULL 0", "deleted_at TEXT 0 NULL 0", "sync_status TEXT 1 'pending' 0",
      "completed_at TEXT 0 NULL 0", "sort_order INTEGER 1 0 0"}},
    {"habits",
     {"id TEXT 1 NULL 1", "name TEXT 1 NULL 0", "description TEXT 0 NULL 0", "color TEXT 1 NULL 0",
      "target_focus_seconds INTEGER 1 1800 0", "weekly_frequency_goal INTEGER 1 7 0",
      "created_at TEXT 1 NULL 0", "updated_at TEXT 1 NULL 0", "is_archived INTEGER 1 0 0",
      "deleted_at TEXT 0 NULL 0", "sync_status TEXT 1 'pending' 0", "auto_complete_from_focus INTEGER 1 0 0",
      "daily_time_goal_minutes INTEGER 1 0 0", "sort_order INTEGER 1 0 0"}},
    {"habit_completions",
     {"id TEXT 1 NULL 1", "habit_id TEXT 1 NULL 0", "completed_at TEXT 1 NULL 0", "date TEXT 0 NULL 0",
      "note TEXT 0 NULL 0", "is_automatic INTEGER 1 0 0", "focus_session_id TEXT 0 NULL 0",
      "updated_at TEXT 1 NULL 0", "deleted_at TEXT 0 NULL 0", "sync_status TEXT 1 'pending' 0",
      "completion_source TEXT 0 NULL 0"}},
    {"focus_sessions",
     {"id TEXT 1 NULL 1", "title TEXT 1 NULL 0", "start_time TEXT 1 NULL 0", "end_time TEXT 0 NULL 0",
      "duration REAL 1 0 0", "is_paused INTEGER 1 0 0", "paused_at TEXT 0 NULL 0",
      "total_paused_time REAL 1 0 0", "events TEXT 1 '[]' 0", "distraction_time_seconds INTEGER 1 0 0",
      "habit_id TEXT 0 NULL 0", "created_at TEXT 1 NULL 0", "updated_at TEXT 1 NULL 0",
      "deleted_at TEXT 0 NULL 0", "sync_status TEXT 1 'pending' 0"}},
    {"app_groups",
     {"id TEXT 1 NULL 1", "name TEXT 1 NULL 0", "bundle_ids TEXT 1 '[]' 0", "created_at TEXT 1 NULL 0",
      "updated_at TEXT 1 NULL 0", "deleted_at TEXT 0 NULL 0", "sync_status TEXT 1 'pending' 0"}},
    {"focus_session_presets",
     {"id TEXT 1 NULL 1", "name TEXT 1 NULL 0", "sort_order INTEGER 1 0 0", "created_at TEXT 1 NULL 0",
      "updated_at TEXT 1 NULL 0", "deleted_at TEXT 0 NULL 0", "sync_status TEXT 1 'pending' 0"}},
    {"sync_queue",
     {"table_name TEXT 1 NULL 1", "record_id TEXT 1 NULL 2", "created_at TEXT 1 NULL 0",
      "retry_count INTEGER 1 0 0", "last_error TEXT 0 NULL 0"}},
    {"sync_metadata", {"key TEXT 1 NULL 1", "value TEXT 1 NULL 0"}},
};

const QStringList kIndexes{
    "idx_app_groups_updated_at",
    "idx_focus_session_presets_updated_at",
    "idx_focus_sessions_created_at",
    "idx_focus_sessions_end_time",
    "idx_focus_sessions_ended",
    "idx_focus_sessions_start_time",
    "idx_focus_sessions_updated_at",
    "idx_goals_created_at",
    "idx_goals_is_completed",
    "idx_goals_updated_at",
    "idx_habit_completions_active_day",
    "idx_habit_completions_active_habit_day",
    "idx_habit_completions_completed_at",
    "idx_habit_completions_date",
    "idx_habit_completions_focus_session",
    "idx_habit_completions_habit_id",
    "idx_habit_completions_updated_at",
    "idx_habits_created_at",
    "idx_habits_is_archived",
    "idx_habits_updated_at",
    "idx_tasks_completed",
    "idx_tasks_created_at",
    "idx_tasks_due_date",
    "idx_tasks_is_completed",
    "idx_tasks_priority",
    "idx_tasks_updated_at",
};

QStringList columnsOf(DatabaseManager& db, const QString& table)
{
    QStringList columns;
    for (const SqlRow& row : db.query("PRAGMA table_info(" + table + ")")) {
        columns << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(row.text("name").value_or("?"), row.text("type").value_or("?"))
                       .arg(row.integer("notnull").value_or(-1))
                       .arg(row.text("dflt_value").value_or("NULL"))
                       .arg(row.integer("pk").value_or(-1));
    }
    return columns;
}

QStringList namesOf(DatabaseManager& db, const QString& type)
{
    QStringList names;
    for (const SqlRow& row :
         db.query("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' "
                  "ORDER BY name",
                  {type})) {
        names << row.text("name").value_or("?");
    }
    return names;
}

void expectCurrentSchema(DatabaseManager& db)
{
    QStringList tables;
    for (const auto& [table, columns] : kSchema) {
        tables << table;
        EXPECT_EQ(columnsOf(db, table), columns) << table.toStdString();
    }
    tables.sort();
    EXPECT_EQ(namesOf(db, "table"), tables);
    EXPECT_EQ(namesOf(db, "index"), kIndexes);
}

class DatabaseSchemaTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("productivity.db");
};

} // namespace

TEST_F(DatabaseSchemaTest, ANewFileGetsTheWholeSchema)
{
    DatabaseManager db(path);
    expectCurrentSchema(db);

    QStringList flags;
    for (const SqlRow& row : db.query("SELECT key, value FROM sync_metadata ORDER BY key")) {
        flags << *row.text("key") + "=" + *row.text("value");
    }
    EXPECT_EQ(flags, (QStringList{"completion_source_backfilled_v1=done",
                                  "target_focus_seconds_migrated_v1=done", "uuid_normalized_v1=done"}));

    ASSERT_TRUE(
        db.execute("INSERT INTO habits (id, name, color, created_at, updated_at) VALUES ('H', 'n', 'red', "
                   "'', '')"));
    const SqlRow habit = db.query("SELECT target_focus_seconds, sync_status FROM habits").value(0);
    EXPECT_EQ(habit.integer("target_focus_seconds"), 1800);
    EXPECT_EQ(habit.text("sync_status"), "pending");
}

TEST_F(DatabaseSchemaTest, InMemoryDatabaseGetsTheSameSchema)
{
    DatabaseManager db(QStringLiteral(":memory:"));
    expectCurrentSchema(db);
}

TEST_F(DatabaseSchemaTest, ASecondOpenChangesNothing)
{
    {
        DatabaseManager db(path);
        ASSERT_TRUE(
            db.execute("INSERT INTO tasks (id, title, created_at, updated_at) VALUES ('T', 'x', 'c', 'u')"));
    }
    LogCapture log;
    DatabaseManager db(path);
    EXPECT_EQ(db.query("SELECT total_changes() AS n").value(0).integer("n"), 0);
    EXPECT_FALSE(log.containsPrefix("🔄"));
    EXPECT_FALSE(log.containsPrefix("❌"));
    EXPECT_EQ(db.query("SELECT title FROM tasks WHERE id = 'T'").value(0).text("title"), "x");
}

TEST_F(DatabaseSchemaTest, OldTablesGainTheirColumnsWithSyncedRows)
{
    {
        RawSqlite raw(path);
        raw.exec(
            "CREATE TABLE tasks (id TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL, is_completed INTEGER NOT "
            "NULL DEFAULT 0, priority TEXT, due_date TEXT, project_tag TEXT, created_at TEXT NOT NULL, "
            "updated_at TEXT NOT NULL);"
            "INSERT INTO tasks (id, title, created_at, updated_at) VALUES ('T1', 'old', 'c', 'u');"
            "CREATE TABLE goals (id TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL, description TEXT, "
            "color TEXT NOT NULL DEFAULT '#007AFF', due_date TEXT, is_completed INTEGER NOT NULL DEFAULT 0, "
            "created_at TEXT NOT NULL);"
            "INSERT INTO goals (id, title, created_at) VALUES ('G1', 'old', 'c');");
    }
    LogCapture log;
    {
        DatabaseManager db(path);
        const SqlRow task = db.query("SELECT sync_status, deleted_at, sort_order FROM tasks").value(0);
        EXPECT_EQ(task.text("sync_status"), "synced");
        EXPECT_FALSE(task.hasValue("deleted_at"));
        EXPECT_EQ(task.integer("sort_order"), 0);
        const SqlRow goal = db.query("SELECT updated_at, sync_status FROM goals").value(0);
        EXPECT_EQ(goal.text("updated_at"), "");
        EXPECT_EQ(goal.text("sync_status"), "synced");
        EXPECT_FALSE(namesOf(db, "index").contains("idx_goals_updated_at"))
            << "the index on a column added in the same open comes one open later";
    }
    DatabaseManager db(path);
    EXPECT_TRUE(namesOf(db, "index").contains("idx_goals_updated_at"));
    // Both tables kept their original column order; everything else matches a new file.
    EXPECT_EQ(columnsOf(db, "tasks").size(), kSchema.at("tasks").size());
    EXPECT_EQ(columnsOf(db, "goals").size(), kSchema.at("goals").size());
}

TEST_F(DatabaseSchemaTest, RebuildsALegacyHabitsTable)
{
    {
        RawSqlite raw(path);
        raw.exec(
            "CREATE TABLE habits (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT, "
            "color TEXT NOT NULL, frequency INTEGER NOT NULL, created_at TEXT NOT NULL, is_archived INTEGER "
            "NOT "
            "NULL DEFAULT 0);"
            "INSERT INTO habits (id, name, color, frequency, created_at) VALUES ('H1', 'Read', 'blue', 3, "
            "'c');"
            "CREATE TABLE habit_completions (id TEXT PRIMARY KEY NOT NULL, habit_id TEXT NOT NULL, "
            "completed_at TEXT NOT NULL, note TEXT, FOREIGN KEY (habit_id) REFERENCES habits(id) ON DELETE "
            "CASCADE);"
            "INSERT INTO habit_completions (id, habit_id, completed_at) VALUES ('C1', 'H1', 'x');");
    }
    LogCapture log;
    {
        DatabaseManager db(path);
        EXPECT_TRUE(log.contains("🔄 Migrating habits table from old schema..."));
        EXPECT_TRUE(log.contains("✅ Habits table migration complete"));
        const SqlRow habit = db.query("SELECT * FROM habits").value(0);
        EXPECT_EQ(habit.text("name"), "Read");
        EXPECT_EQ(habit.integer("weekly_frequency_goal"), 3);
        EXPECT_EQ(habit.integer("target_focus_seconds"), 1800);
        EXPECT_EQ(habit.integer("daily_time_goal_minutes"), 30);
        EXPECT_EQ(habit.text("sync_status"), "synced");
        EXPECT_EQ(habit.text("updated_at"), "");
        EXPECT_FALSE(habit.hasValue("frequency"));
        EXPECT_EQ(db.query("SELECT completion_source FROM habit_completions WHERE habit_id = 'H1'")
                      .value(0)
                      .text("completion_source"),
                  "manual");
        EXPECT_EQ(db.query("PRAGMA foreign_keys").value(0).integer("foreign_keys"), 1);
    }
    log.clear();
    DatabaseManager db(path);
    EXPECT_FALSE(log.containsPrefix("🔄"));
    EXPECT_TRUE(namesOf(db, "index").contains("idx_habits_created_at"));
}

TEST_F(DatabaseSchemaTest, ALegacyRebuildThatCannotCopyKeepsTheOldTable)
{
    {
        RawSqlite raw(path);
        // No is_archived column: the copy fails, so the old table must survive untouched.
        raw.exec("CREATE TABLE habits (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT, "
                 "color TEXT NOT NULL, frequency INTEGER NOT NULL, created_at TEXT NOT NULL);"
                 "INSERT INTO habits (id, name, color, frequency, created_at) VALUES ('H1', 'Read', 'blue', "
                 "3, 'c');");
    }
    LogCapture log;
    DatabaseManager db(path);
    EXPECT_TRUE(log.contains("❌ Habits table migration failed — the old table is kept"));
    const SqlRow habit = db.query("SELECT frequency, weekly_frequency_goal FROM habits").value(0);
    EXPECT_EQ(habit.integer("frequency"), 3);
    EXPECT_EQ(habit.integer("weekly_frequency_goal"), 3);
    EXPECT_EQ(namesOf(db, "table").filter("habits_new").size(), 0);
    EXPECT_EQ(db.query("PRAGMA foreign_keys").value(0).integer("foreign_keys"), 1);
}

TEST_F(DatabaseSchemaTest, TurnsLegacyMinutesIntoFocusSecondsOnce)
{
    {
        DatabaseManager db(path);
        ASSERT_TRUE(db.execute("DELETE FROM sync_metadata WHERE key = 'target_focus_seconds_migrated_v1'"));
        ASSERT_TRUE(db.execute(
            "INSERT INTO habits (id, name, color, created_at, updated_at, daily_time_goal_minutes, "
            "target_focus_seconds) VALUES ('A', 'a', 'red', 'c', 'u', 45, 100), "
            "('B', 'b', 'red', 'c', 'u', 0, 600)"));
    }
    {
        DatabaseManager db(path);
        EXPECT_EQ(
            db.query("SELECT target_focus_seconds AS s FROM habits WHERE id = 'A'").value(0).integer("s"),
            2700);
        EXPECT_EQ(
            db.query("SELECT target_focus_seconds AS s FROM habits WHERE id = 'B'").value(0).integer("s"),
            600);
        ASSERT_TRUE(db.execute("UPDATE habits SET target_focus_seconds = 120 WHERE id = 'A'"));
    }
    DatabaseManager db(path);
    EXPECT_EQ(db.query("SELECT target_focus_seconds AS s FROM habits WHERE id = 'A'").value(0).integer("s"),
              120);
}

TEST_F(DatabaseSchemaTest, BackfillsTheCompletionSource)
{
    {
        DatabaseManager db(path);
        ASSERT_TRUE(db.execute("DELETE FROM sync_metadata WHERE key = 'completion_source_backfilled_v1'"));
        ASSERT_TRUE(
            db.execute("INSERT INTO habits (id, name, color, created_at, updated_at) VALUES ('H', 'h', "
                       "'red', 'c', 'u')"));
        ASSERT_TRUE(
            db.execute("INSERT INTO habit_completions (id, habit_id, completed_at, updated_at, is_automatic, "
                       "completion_source) VALUES ('A', 'H', 'x', 'u', 1, NULL), ('M', 'H', 'x', 'u', 0, "
                       "NULL), ('K', 'H', 'x', 'u', 1, 'manual')"));
    }
    DatabaseManager db(path);
    QStringList sources;
    for (const SqlRow& row :
         db.query("SELECT id || '=' || completion_source AS s FROM habit_completions ORDER BY id")) {
        sources << *row.text("s");
    }
    EXPECT_EQ(sources, (QStringList{"A=focus_auto", "K=manual", "M=manual"}));
}

TEST_F(DatabaseSchemaTest, UpperCasesStoredIdsOnce)
{
    {
        DatabaseManager db(path);
        ASSERT_TRUE(db.execute("DELETE FROM sync_metadata WHERE key = 'uuid_normalized_v1'"));
        ASSERT_TRUE(
            db.execute("INSERT INTO habits (id, name, color, created_at, updated_at) VALUES ('h1', 'h', "
                       "'red', 'c', 'u')"));
        ASSERT_TRUE(db.execute("PRAGMA foreign_keys = OFF"));
        ASSERT_TRUE(
            db.execute("INSERT INTO habit_completions (id, habit_id, completed_at, updated_at) VALUES "
                       "('c1', 'h1', 'x', 'u')"));
        ASSERT_TRUE(
            db.execute("INSERT INTO tasks (id, title, created_at, updated_at, goal_id) VALUES ('t1', 'x', "
                       "'c', 'u', 'g1')"));
        ASSERT_TRUE(
            db.execute("INSERT INTO sync_queue (table_name, record_id, created_at) VALUES ('tasks', 't1', "
                       "'c')"));
        ASSERT_TRUE(
            db.execute("INSERT INTO app_groups (id, name, created_at, updated_at) VALUES ('a1', 'g', 'c', "
                       "'u')"));
    }
    LogCapture log;
    {
        DatabaseManager db(path);
        EXPECT_TRUE(log.contains("🔄 Normalizing UUIDs to uppercase..."));
        EXPECT_TRUE(log.contains("✅ UUID normalization complete"));
        EXPECT_EQ(db.query("SELECT id || goal_id AS v FROM tasks").value(0).text("v"), "T1G1");
        EXPECT_EQ(db.query("SELECT id || habit_id AS v FROM habit_completions").value(0).text("v"), "C1H1");
        EXPECT_EQ(db.query("SELECT id FROM habits").value(0).text("id"), "H1");
        EXPECT_EQ(db.query("SELECT record_id FROM sync_queue").value(0).text("record_id"), "T1");
        EXPECT_EQ(db.query("SELECT id FROM app_groups").value(0).text("id"), "a1")
            << "app group ids stay as stored";
        ASSERT_TRUE(
            db.execute("INSERT INTO tasks (id, title, created_at, updated_at) VALUES ('t2', 'x', 'c', 'u')"));
    }
    DatabaseManager db(path);
    EXPECT_EQ(db.query("SELECT id FROM tasks WHERE id = 't2'").size(), 1)
        << "the flag keeps later ids as written";
}

TEST_F(DatabaseSchemaTest, UpperCasingWorksAroundACollisionRowByRow)
{
    {
        DatabaseManager db(path);
        ASSERT_TRUE(db.execute("DELETE FROM sync_metadata WHERE key = 'uuid_normalized_v1'"));
        ASSERT_TRUE(
            db.execute("INSERT INTO tasks (id, title, created_at, updated_at) VALUES ('abc', 'lower', 'c', "
                       "'u'), ('ABC', 'upper', 'c', 'u'), ('def', 'other', 'c', 'u')"));
        ASSERT_TRUE(
            db.execute("INSERT INTO sync_queue (table_name, record_id, created_at) VALUES ('tasks', 'abc', "
                       "'c'), ('tasks', 'ABC', 'c'), ('goals', 'abc', 'c')"));
    }
    LogCapture log;
    DatabaseManager db(path);
    QStringList ids;
    for (const SqlRow& row : db.query("SELECT id || ':' || title AS v FROM tasks ORDER BY title")) {
        ids << *row.text("v");
    }
    EXPECT_EQ(ids, (QStringList{"abc:lower", "DEF:other", "ABC:upper"}));
    QStringList queued;
    for (const SqlRow& row :
         db.query("SELECT table_name || '/' || record_id AS v FROM sync_queue ORDER BY v")) {
        queued << *row.text("v");
    }
    EXPECT_EQ(queued, (QStringList{"goals/ABC", "tasks/ABC", "tasks/abc"}));
    EXPECT_TRUE(log.contains("⚠️ [DB] tasks.id keeps abc: its upper-case form belongs to another row"));
    EXPECT_TRUE(log.contains("✅ UUID normalization complete"));
    EXPECT_EQ(db.getMetadata("uuid_normalized_v1"), "done");
}
