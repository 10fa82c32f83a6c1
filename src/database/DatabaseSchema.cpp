#include "database/DatabaseSchema.h"

#include "core/Log.h"
#include "database/DatabaseManager.h"
#include "database/Transaction.h"

namespace lirn {

namespace {

// The prefix carries the CREATE keyword and is empty by default, so callers must pass it;
// createTable("t", {"a INT", "b TEXT"}, kCreate) gives "CREATE TABLE IF NOT EXISTS t (\n    a
// INT,\n    b TEXT\n);".
QString createTable(const QString& name, const QStringList& definitions, const QString& prefix = {})
{
    return prefix + name + QStringLiteral(" (\n    ") + definitions.join(QStringLiteral(",\n    ")) +
           QStringLiteral("\n);");
}

// IF NOT EXISTS turns a repeat run into a no-op; the three arguments are pasted in unquoted, in
// the order name, table, column.
QString createIndex(const QString& name, const QString& table, const QString& column)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3);").arg(name, table, column);
}

// With IF NOT EXISTS a table that already exists keeps its old columns, which is why the later
// steps add columns one by one.
const QString kCreate = QStringLiteral("CREATE TABLE IF NOT EXISTS ");

// Built once, on the first call, as a function-local static; each table statement is followed by
// the indexes on that table.
const QStringList& entityTableStatements()
{
    static const QStringList statements{
        createTable(QStringLiteral("tasks"),
                    {
                        QStringLiteral("id TEXT PRIMARY KEY NOT NULL"),
                        QStringLiteral("title TEXT NOT NULL"),
                        QStringLiteral("is_completed INTEGER NOT NULL DEFAULT 0"),
                        QStringLiteral("priority TEXT"),
                        QStringLiteral("due_date TEXT"),
                        QStringLiteral("project_tag TEXT"),
                        QStringLiteral("created_at TEXT NOT NULL"),
                        QStringLiteral("updated_at TEXT NOT NULL"),
                        QStringLiteral("deleted_at TEXT"),
                        QStringLiteral("sync_status TEXT NOT NULL DEFAULT 'pending'"),
                    },
                    kCreate),
        createIndex(QStringLiteral("idx_tasks_created_at"), QStringLiteral("tasks"),
                    QStringLiteral("created_at")),
        createIndex(QStringLiteral("idx_tasks_is_completed"), QStringLiteral("tasks"),
                    QStringLiteral("is_completed")),
        createIndex(QStringLiteral("idx_tasks_priority"), QStringLiteral("tasks"),
                    QStringLiteral("priority")),
        createIndex(QStringLiteral("idx_tasks_updated_at"), QStringLiteral("tasks"),
                    QStringLiteral("updated_at")),

        createTable(QStringLiteral("goals"),
                    {
                        QStringLiteral("id TEXT PRIMARY KEY NOT NULL"),
                        QStringLiteral("title TEXT NOT NULL"),
                        QStringLiteral("description TEXT"),
                        QStringLiteral("color TEXT NOT NULL DEFAULT '#007AFF'"),
                        QStringLiteral("due_date TEXT"),
                        QStringLiteral("is_completed INTEGER NOT NULL DEFAULT 0"),
                        QStringLiteral("created_at TEXT NOT NULL"),
                        QStringLiteral("updated_at TEXT NOT NULL"),
                        QStringLiteral("deleted_at TEXT"),
                        QStringLiteral("sync_status TEXT NOT NULL DEFAULT 'pending'"),
                    },
                    kCreate),
        createIndex(QStringLiteral("idx_goals_created_at"), QStringLiteral("goals"),
                    QStringLiteral("created_at")),
        createIndex(QStringLiteral("idx_goals_is_completed"), QStringLiteral("goals"),
                    QStringLiteral("is_completed")),
        createIndex(QStringLiteral("idx_goals_updated_at"), QStringLiteral("goals"),
                    QStringLiteral("updated_at")),

        createTable(QStringLiteral("habits"),
                    {
                        QStringLiteral("id TEXT PRIMARY KEY NOT NULL"),
                        QStringLiteral("name TEXT NOT NULL"),
                        QStringLiteral("description TEXT"),
                        QStringLiteral("color TEXT NOT NULL"),
                        QStringLiteral("target_focus_seconds INTEGER NOT NULL DEFAULT 1800"),
                        QStringLiteral("weekly_frequency_goal INTEGER NOT NULL DEFAULT 7"),
                        QStringLiteral("created_at TEXT NOT NULL"),
                        QStringLiteral("updated_at TEXT NOT NULL"),
                        QStringLiteral("is_archived INTEGER NOT NULL DEFAULT 0"),
                        QStringLiteral("deleted_at TEXT"),
                        QStringLiteral("sync_status TEXT NOT NULL DEFAULT 'pending'"),
                    },
                    kCreate),
        createIndex(QStringLiteral("idx_habits_created_at"), QStringLiteral("habits"),
                    QStringLiteral("created_at")),
        createIndex(QStringLiteral("idx_habits_is_archived"), QStringLiteral("habits"),
                    QStringLiteral("is_archived")),
        createIndex(QStringLiteral("idx_habits_updated_at"), QStringLiteral("habits"),
                    QStringLiteral("updated_at")),

        createTable(QStringLiteral("habit_completions"),
                    {
                        QStringLiteral("id TEXT PRIMARY KEY NOT NULL"),
                        QStringLiteral("habit_id TEXT NOT NULL"),
                        QStringLiteral("completed_at TEXT NOT NULL"),
                        QStringLiteral("date TEXT"),
                        QStringLiteral("note TEXT"),
                        QStringLiteral("is_automatic INTEGER NOT NULL DEFAULT 0"),
                        QStringLiteral("focus_session_id TEXT"),
                        QStringLiteral("updated_at TEXT NOT NULL"),
                        QStringLiteral("deleted_at TEXT"),
                        QStringLiteral("sync_status TEXT NOT NULL DEFAULT 'pending'"),
                        QStringLiteral("FOREIGN KEY (habit_id) REFERENCES habits(id) ON DELETE CASCADE"),
                    },
                    kCreate),
        createIndex(QStringLiteral("idx_habit_completions_habit_id"), QStringLiteral("habit_completions"),
                    QStringLiteral("habit_id")),
        createIndex(QStringLiteral("idx_habit_completions_completed_at"), QStringLiteral("habit_completions"),
                    QStringLiteral("completed_at")),
        createIndex(QStringLiteral("idx_habit_completions_date"), QStringLiteral("habit_completions"),
                    QStringLiteral("date")),
        createIndex(QStringLiteral("idx_habit_completions_focus_session"),
                    QStringLiteral("habit_completions"), QStringLiteral("focus_session_id")),
        createIndex(QStringLiteral("idx_habit_completions_updated_at"), QStringLiteral("habit_completions"),
                    QStringLiteral("updated_at")),

        createTable(QStringLiteral("focus_sessions"),
                    {
                        QStringLiteral("id TEXT PRIMARY KEY NOT NULL"),
                        QStringLiteral("title TEXT NOT NULL"),
                        QStringLiteral("start_time TEXT NOT NULL"),
                        QStringLiteral("end_time TEXT"),
                        QStringLiteral("duration REAL NOT NULL DEFAULT 0"),
                        QStringLiteral("is_paused INTEGER NOT NULL DEFAULT 0"),
                        QStringLiteral("paused_at TEXT"),
                        QStringLiteral("total_paused_time REAL NOT NULL DEFAULT 0"),
                        QStringLiteral("events TEXT NOT NULL DEFAULT '[]'"),
                        QStringLiteral("distraction_time_seconds INTEGER NOT NULL DEFAULT 0"),
                        QStringLiteral("habit_id TEXT"),
                        QStringLiteral("created_at TEXT NOT NULL"),
                        QStringLiteral("updated_at TEXT NOT NULL"),
                        QStringLiteral("deleted_at TEXT"),
                        QStringLiteral("sync_status TEXT NOT NULL DEFAULT 'pending'"),
                    },
                    kCreate),
        createIndex(QStringLiteral("idx_focus_sessions_start_time"), QStringLiteral("focus_sessions"),
                    QStringLiteral("start_time")),
        createIndex(QStringLiteral("idx_focus_sessions_end_time"), QStringLiteral("focus_sessions"),
                    QStringLiteral("end_time")),
        createIndex(QStringLiteral("idx_focus_sessions_created_at"), QStringLiteral("focus_sessions"),
                    QStringLiteral("created_at")),
        createIndex(QStringLiteral("idx_focus_sessions_updated_at"), QStringLiteral("focus_sessions"),
                    QStringLiteral("updated_at")),

        createTable(QStringLiteral("app_groups"),
                    {
                        QStringLiteral("id TEXT PRIMARY KEY NOT NULL"),
                        QStringLiteral("name TEXT NOT NULL"),
                        QStringLiteral("bundle_ids TEXT NOT NULL DEFAULT '[]'"),
                        QStringLiteral("created_at TEXT NOT NULL"),
                        QStringLiteral("updated_at TEXT NOT NULL"),
                        QStringLiteral("deleted_at TEXT"),
                        QStringLiteral("sync_status TEXT NOT NULL DEFAULT 'pending'"),
                    },
                    kCreate),
        createIndex(QStringLiteral("idx_app_groups_updated_at"), QStringLiteral("app_groups"),
                    QStringLiteral("updated_at")),

        createTable(QStringLiteral("sync_queue"),
                    {
                        QStringLiteral("table_name TEXT NOT NULL"),
                        QStringLiteral("record_id TEXT NOT NULL"),
                        QStringLiteral("created_at TEXT NOT NULL"),
                        QStringLiteral("retry_count INTEGER NOT NULL DEFAULT 0"),
                        QStringLiteral("last_error TEXT"),
                        QStringLiteral("PRIMARY KEY (table_name, record_id)"),
                    },
                    kCreate),
        createTable(QStringLiteral("sync_metadata"),
                    {
                        QStringLiteral("key TEXT PRIMARY KEY NOT NULL"),
                        QStringLiteral("value TEXT NOT NULL"),
                    },
                    kCreate),
    };
    // The reference stays valid because it points to the static list.
    return statements;
}

// Plain const char* fields let kAddedColumns be a constexpr array.
struct AddedColumn
{
    const char* column;
    // Appended verbatim after the column name in ALTER TABLE ... ADD COLUMN. SQLite refuses to add
    // a NOT NULL column without a non-null default, so every NOT NULL entry carries a DEFAULT.
    const char* definition;
    const char* table;
};

// Columns that older versions of each table lack, in the order they are added.
constexpr AddedColumn kAddedColumns[] = {
    {"date", "TEXT", "habit_completions"},
    {"is_automatic", "INTEGER NOT NULL DEFAULT 0", "habit_completions"},
    {"focus_session_id", "TEXT", "habit_completions"},
    {"completion_source", "TEXT", "habit_completions"},
    {"goal_id", "TEXT", "tasks"},
    {"focus_session_id", "TEXT", "tasks"},
    {"completed_at", "TEXT", "goals"},
    {"events", "TEXT DEFAULT '[]'", "focus_sessions"},
    {"distraction_time_seconds", "INTEGER NOT NULL DEFAULT 0", "focus_sessions"},
    {"habit_id", "TEXT", "focus_sessions"},
    {"auto_complete_from_focus", "INTEGER NOT NULL DEFAULT 0", "habits"},
    {"target_focus_seconds", "INTEGER NOT NULL DEFAULT 1800", "habits"},
    {"daily_time_goal_minutes", "INTEGER NOT NULL DEFAULT 0", "habits"},
};

// One id-bearing column that normalizeUUIDs upper-cases.
struct IdColumn
{
    const char* table;
    const char* column;
    // The other key column a collision must share (the queue's key is table and record).
    const char* scope;
};

// Key columns and the columns that refer to them are listed together, so a referring value changes
// case in the same pass as the id it points to. A null scope means a collision anywhere in the
// table counts.
constexpr IdColumn kIdColumns[] = {
    {"tasks", "id", nullptr},
    {"tasks", "goal_id", nullptr},
    {"tasks", "focus_session_id", nullptr},
    {"goals", "id", nullptr},
    {"habits", "id", nullptr},
    {"habit_completions", "id", nullptr},
    {"habit_completions", "habit_id", nullptr},
    {"habit_completions", "focus_session_id", nullptr},
    {"focus_sessions", "id", nullptr},
    {"focus_sessions", "habit_id", nullptr},
    {"sync_queue", "record_id", "table_name"},
};

// Key of the sync_metadata row that marks the id normalization as done.
const QString kUuidFlag = QStringLiteral("uuid_normalized_v1");

// Indexes for the read-only analytics queries. Each holds only the rows the analytics count
// (ended, not deleted sessions; active completions; completed, not deleted tasks) and every column
// their statements read, the filter columns included, so that SQLite answers from the index
// alone: a figure over a range of days reads just that range of one index. Created after the
// migrations, since they name columns that older tables gain there.
const QStringList& analyticsIndexStatements()
{
    // Built once; the due_date index is the only plain, unfiltered one in the list.
    static const QStringList statements{
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_focus_sessions_ended ON focus_sessions"
                       "(start_time, duration, distraction_time_seconds, habit_id, end_time, deleted_at)"
                       " WHERE deleted_at IS NULL AND end_time IS NOT NULL;"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_habit_completions_active_day ON habit_completions"
                       "(date, completed_at, habit_id, deleted_at) WHERE deleted_at IS NULL;"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_habit_completions_active_habit_day ON habit_completions"
            "(habit_id, date, completed_at, deleted_at) WHERE deleted_at IS NULL;"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_tasks_completed ON tasks(updated_at, is_completed, deleted_at)"
            " WHERE is_completed = 1 AND deleted_at IS NULL;"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tasks_due_date ON tasks(due_date);"),
    };
    return statements;
}

} // namespace

// Only a reference is kept, so the DatabaseManager must outlive this object.
DatabaseSchema::DatabaseSchema(DatabaseManager& db)
    : m_db(db)
{}

void DatabaseSchema::createTables()
{
    // Runs first so that every later step finds its tables.
    createEntityTables();
    // Runs before the column additions because the rebuild keeps only eight habits columns.
    // Columns added afterwards (target_focus_seconds, updated_at, sort_order and the rest)
    // therefore land on the rebuilt table instead of being dropped by it.
    migrateLegacyHabitsTable();
    // Adds daily_time_goal_minutes and target_focus_seconds to habits, which the UPDATE below
    // needs.
    addMigratedColumns();
    // Copies minutes into seconds once, for example 45 minutes to 2700 seconds. A legacy row given
    // 30 minutes by the rebuild ends at 1800. Rows with 0 minutes keep the 1800 default.
    runFlagged(QStringLiteral("target_focus_seconds_migrated_v1"),
               {QStringLiteral("UPDATE habits SET target_focus_seconds = daily_time_goal_minutes * 60 "
                               "WHERE daily_time_goal_minutes != 0;")});
    // Existing rows get 'synced', unlike the 'pending' default of freshly created tables. In
    // SQLite an added column's default also applies to later inserts that omit it.
    for (const char* table : {"tasks", "goals", "habits", "habit_completions", "focus_sessions"}) {
        addColumnIfNeeded(QStringLiteral("deleted_at"), QStringLiteral("TEXT"), QLatin1String(table));
        addColumnIfNeeded(QStringLiteral("sync_status"), QStringLiteral("TEXT NOT NULL DEFAULT 'synced'"),
                          QLatin1String(table));
    }
    // SQLite needs a non-null default for an added NOT NULL column, so rows that existed before
    // get an empty string.
    for (const char* table : {"goals", "habits", "habit_completions", "focus_sessions"}) {
        addColumnIfNeeded(QStringLiteral("updated_at"), QStringLiteral("TEXT NOT NULL DEFAULT ''"),
                          QLatin1String(table));
    }
    // Needs completion_source (added at 264) to exist. Only rows still NULL are touched, so values
    // set by the app since are kept.
    runFlagged(QStringLiteral("completion_source_backfilled_v1"),
               {QStringLiteral("UPDATE habit_completions SET completion_source = 'focus_auto' "
                               "WHERE is_automatic = 1 AND completion_source IS NULL;"),
                QStringLiteral("UPDATE habit_completions SET completion_source = 'manual' "
                               "WHERE is_automatic = 0 AND completion_source IS NULL;")});
    for (const char* table : {"habits", "goals", "tasks"}) {
        addColumnIfNeeded(QStringLiteral("sort_order"), QStringLiteral("INTEGER NOT NULL DEFAULT 0"),
                          QLatin1String(table));
    }
    // Created here with its full set of columns, sort_order included, so it needs no ALTER step.
    m_db.execute(createTable(QStringLiteral("focus_session_presets"),
                             {
                                 QStringLiteral("id          TEXT PRIMARY KEY NOT NULL"),
                                 QStringLiteral("name        TEXT NOT NULL"),
                                 QStringLiteral("sort_order  INTEGER NOT NULL DEFAULT 0"),
                                 QStringLiteral("created_at  TEXT NOT NULL"),
                                 QStringLiteral("updated_at  TEXT NOT NULL"),
                                 QStringLiteral("deleted_at  TEXT"),
                                 QStringLiteral("sync_status TEXT NOT NULL DEFAULT 'pending'"),
                             },
                             kCreate));
    m_db.execute(createIndex(QStringLiteral("idx_focus_session_presets_updated_at"),
                             QStringLiteral("focus_session_presets"), QStringLiteral("updated_at")));
    // Comes after the ALTER steps because these indexes name columns the steps add.
    for (const QString& statement : analyticsIndexStatements()) {
        m_db.execute(statement);
    }
    // Comes last so that every id column in kIdColumns, including added ones, already exists.
    normalizeUUIDs();
    Log::write(QStringLiteral("✅ Migrations completed: ") + m_db.path());
}

void DatabaseSchema::createEntityTables()
{
    // Each statement on its own: an index on a column that a migration below adds fails on the
    // open that adds it and succeeds on the next one.
    for (const QString& statement : entityTableStatements()) {
        // The result is ignored on purpose so that one failing statement does not stop the rest.
        m_db.execute(statement);
    }
}

void DatabaseSchema::addMigratedColumns()
{
    // Goes through the array in order, ignoring each result; a column that fails to be added is
    // tried again on the next open.
    for (const AddedColumn& added : kAddedColumns) {
        addColumnIfNeeded(QLatin1String(added.column), QLatin1String(added.definition),
                          QLatin1String(added.table));
    }
}

// The flag is written only when the database is open and all statements have been sent, so each
// statement list runs once per database.
void DatabaseSchema::runFlagged(const QString& flag, const QStringList& statements)
{
    if (m_db.getMetadata(flag)) {
        return;
    }
    if (!m_db.isOpen()) {
        return; // nothing ran: try again at the next open
    }
    for (const QString& statement : statements) {
        m_db.execute(statement);
    }
    m_db.setMetadata(flag, QStringLiteral("done"));
}

bool DatabaseSchema::hasColumn(const QString& table, const QString& column)
{
    const QList<SqlRow> rows = m_db.query(QStringLiteral("PRAGMA table_info(%1);").arg(table));
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&column](const SqlRow& row) { return row.text(QStringLiteral("name")) == column; });
}

// For example, ("sort_order", "INTEGER NOT NULL DEFAULT 0", "tasks") runs "ALTER TABLE tasks ADD
// COLUMN sort_order INTEGER NOT NULL DEFAULT 0;". The arg order fills %1 with table, %2 with
// column and %3 with definition.
bool DatabaseSchema::addColumnIfNeeded(const QString& column, const QString& definition, const QString& table)
{
    if (hasColumn(table, column)) {
        return true;
    }
    return m_db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;").arg(table, column, definition));
}

// A frequency column marks the old habits layout. The rebuild drops that column, so once it has
// succeeded this returns at once on later opens.
void DatabaseSchema::migrateLegacyHabitsTable()
{
    if (!hasColumn(QStringLiteral("habits"), QStringLiteral("frequency"))) {
        return;
    }
    Log::write(QStringLiteral("🔄 Migrating habits table from old schema..."));
    // Default 30 gives every legacy row a 30-minute goal, which the flagged step at 265 later
    // turns into 1800 seconds.
    addColumnIfNeeded(QStringLiteral("daily_time_goal_minutes"),
                      QStringLiteral("INTEGER NOT NULL DEFAULT 30"), QStringLiteral("habits"));
    addColumnIfNeeded(QStringLiteral("weekly_frequency_goal"), QStringLiteral("INTEGER NOT NULL DEFAULT 7"),
                      QStringLiteral("habits"));
    // Foreign keys can only be switched outside a transaction; they are off so that dropping the
    // old table leaves the completions of the copied habits in place.
    const bool copied =
        m_db.execute(QStringLiteral("UPDATE habits SET weekly_frequency_goal = frequency;")) &&
        m_db.execute(QStringLiteral("PRAGMA foreign_keys = OFF;")) && rebuildLegacyHabits();
    // Switched back on in every case, including when the OFF statement never ran.
    m_db.execute(QStringLiteral("PRAGMA foreign_keys = ON;"));
    if (copied) {
        Log::write(QStringLiteral("✅ Habits table migration complete"));
    } else {
        Log::write(QStringLiteral("❌ Habits table migration failed — the old table is kept"));
    }
}

// Only the eight listed columns survive; frequency and any other column of the old table are
// dropped. The columns string is used twice, because arg fills every %1.
bool DatabaseSchema::rebuildLegacyHabits()
{
    static const QString columns = QStringLiteral("id, name, description, color, daily_time_goal_minutes, "
                                                  "weekly_frequency_goal, created_at, is_archived");
    // All or nothing: the old table goes only together with a complete copy.
    Transaction transaction(m_db);
    // The leading DROP removes a habits_new left by an interrupted run, since the plain CREATE
    // TABLE below would fail on it. Commit is reached only when every statement succeeded.
    const bool ok =
        m_db.execute(QStringLiteral("DROP TABLE IF EXISTS habits_new;")) &&
        m_db.execute(createTable(QStringLiteral("habits_new"),
                                 {
                                     QStringLiteral("id TEXT PRIMARY KEY NOT NULL"),
                                     QStringLiteral("name TEXT NOT NULL"),
                                     QStringLiteral("description TEXT"),
                                     QStringLiteral("color TEXT NOT NULL"),
                                     QStringLiteral("daily_time_goal_minutes INTEGER NOT NULL DEFAULT 30"),
                                     QStringLiteral("weekly_frequency_goal INTEGER NOT NULL DEFAULT 7"),
                                     QStringLiteral("created_at TEXT NOT NULL"),
                                     QStringLiteral("is_archived INTEGER NOT NULL DEFAULT 0"),
                                 },
                                 QStringLiteral("CREATE TABLE "))) &&
        m_db.execute(QStringLiteral("INSERT INTO habits_new (%1)\nSELECT %1 FROM habits;").arg(columns)) &&
        m_db.execute(QStringLiteral("DROP TABLE habits;")) &&
        m_db.execute(QStringLiteral("ALTER TABLE habits_new RENAME TO habits;"));
    return ok && transaction.commit();
}

// Foreign keys are off during the pass because a referring value can be upper-cased before or
// after the id it points to, so for a moment the two spellings differ.
void DatabaseSchema::normalizeUUIDs()
{
    if (!m_db.query(
                 QStringLiteral("SELECT value FROM sync_metadata WHERE key = 'uuid_normalized_v1' LIMIT 1"))
             .isEmpty()) {
        return;
    }
    Log::write(QStringLiteral("🔄 Normalizing UUIDs to uppercase..."));
    m_db.execute(QStringLiteral("PRAGMA foreign_keys = OFF;"));
    // Starts as the open state, so a closed database never gets the flag.
    bool complete = m_db.isOpen();
    for (const IdColumn& id : kIdColumns) {
        const QString scope = id.scope ? QLatin1String(id.scope) : QString();
        // upperCaseColumn is called before && complete, so every column is attempted even after an
        // earlier one failed.
        complete = upperCaseColumn(QLatin1String(id.table), QLatin1String(id.column), scope) && complete;
    }
    m_db.execute(QStringLiteral("PRAGMA foreign_keys = ON;"));
    if (!complete) {
        Log::write(QStringLiteral("❌ UUID normalization incomplete — it runs again at the next open"));
        return;
    }
    // INSERT OR REPLACE writes the flag whether or not a row for the key exists.
    m_db.execute(QStringLiteral("INSERT OR REPLACE INTO sync_metadata (key, value) VALUES ('%1', 'done');")
                     .arg(kUuidFlag));
    Log::write(QStringLiteral("✅ UUID normalization complete"));
}

// For example, if a column holds both "ab" and "AB" and is unique, the single UPDATE fails as a
// whole and nothing in it changes. The row-by-row pass then changes every row except "ab".
bool DatabaseSchema::upperCaseColumn(const QString& table, const QString& column, const QString& scope)
{
    if (m_db.execute(
            QStringLiteral("UPDATE %1 SET %2 = UPPER(%2) WHERE %2 IS NOT NULL;").arg(table, column))) {
        return true;
    }
    // The whole-column update fails when one upper-cased id is taken already; the other rows of
    // the column still deserve their upper-case form.
    return upperCaseRowByRow(table, column, scope);
}

// Selects only rows not already upper-case, by rowid, so each can be updated on its own and a
// failure stays confined to that row.
bool DatabaseSchema::upperCaseRowByRow(const QString& table, const QString& column, const QString& scope)
{
    const QList<SqlRow> rows = m_db.query(
        QStringLiteral("SELECT rowid, %2 AS value FROM %1 WHERE %2 IS NOT NULL AND %2 != UPPER(%2);")
            .arg(table, column));
    // For sync_queue a clash counts only with a row of the same table_name: the subquery reads
    // this row's own table_name through its rowid.
    const QString sameScope =
        scope.isEmpty()
            ? QString()
            : QStringLiteral(" AND other.%1 = (SELECT %1 FROM %2 WHERE rowid = ?)").arg(scope, table);
    // Positional placeholders bind in order: the value for UPPER(?), the rowid to exclude, then,
    // when scoped, the rowid for the scope subquery. This gives {value, rowId, rowId}.
    const QString takenQuery =
        QStringLiteral("SELECT 1 FROM %1 AS other WHERE other.%2 = UPPER(?) AND other.rowid != ?%3 LIMIT 1;")
            .arg(table, column, sameScope);
    bool complete = true;
    for (const SqlRow& row : rows) {
        const auto rowId = row.integer(QStringLiteral("rowid"));
        const auto value = row.text(QStringLiteral("value"));
        // Rows whose rowid or value cannot be read are passed over and do not count against
        // completeness.
        if (!rowId || !value) {
            continue;
        }
        if (m_db.execute(QStringLiteral("UPDATE %1 SET %2 = UPPER(%2) WHERE rowid = ?;").arg(table, column),
                         {*rowId})) {
            continue;
        }
        SqlParameters taken{*value, *rowId};
        if (!scope.isEmpty()) {
            taken.push_back(*rowId);
        }
        // No clashing row means the update failed for some other reason, so the column is
        // incomplete and the pass will run again.
        if (m_db.query(takenQuery, taken).isEmpty()) {
            complete = false;
            continue;
        }
        // A row kept because of a clash still counts as complete, so the flag can be written and
        // that row stays as it is from then on.
        Log::write(QStringLiteral("⚠️ [DB] %1.%2 keeps %3: its upper-case form belongs to another row")
                       .arg(table, column, Log::printable(*value)));
    }
    return complete;
}

} // namespace lirn
