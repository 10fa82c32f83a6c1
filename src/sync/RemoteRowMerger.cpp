#include "sync/RemoteRowMerger.h"

#include "core/IsoDate.h"
#include "core/Log.h"
#include "database/DatabaseManager.h"
#include "sync/RemoteRow.h"

namespace lirn {

namespace {

using Value = std::optional<SqlValue>;

const QString kTasks = QStringLiteral("tasks");
const QString kHabits = QStringLiteral("habits");
const QString kCompletions = QStringLiteral("habit_completions");
const QString kSessions = QStringLiteral("focus_sessions");
const QString kGoals = QStringLiteral("goals");
const QString kAppGroups = QStringLiteral("app_groups");
const QString kPresets = QStringLiteral("focus_session_presets");

// Columns that are NOT NULL locally and may be missing from an older server's row are bound twice:
// COALESCE(?, 0) on insert and COALESCE(?, <local>) on update, so that absence keeps the local value.
// (excluded.<column> would already hold the 0 of the insert.)
const QString kUpsertTask = QStringLiteral(
    "INSERT INTO tasks (id, title, is_completed, priority, due_date, project_tag, created_at, updated_at,\n"
    "    deleted_at, goal_id, focus_session_id, sort_order, sync_status)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, 0), 'synced')\n"
    "ON CONFLICT(id) DO UPDATE SET title = excluded.title, is_completed = excluded.is_completed,\n"
    "    priority = excluded.priority, due_date = excluded.due_date, project_tag = excluded.project_tag,\n"
    "    updated_at = excluded.updated_at, deleted_at = excluded.deleted_at, goal_id = excluded.goal_id,\n"
    "    focus_session_id = excluded.focus_session_id, sort_order = COALESCE(?, tasks.sort_order),\n"
    "    sync_status = 'synced'");

const QString kUpsertHabit = QStringLiteral(
    "INSERT INTO habits (id, name, description, color, target_focus_seconds, weekly_frequency_goal,\n"
    "    auto_complete_from_focus, created_at, updated_at, is_archived, deleted_at, sort_order,\n"
    "    daily_time_goal_minutes, sync_status)\n"
    "VALUES (?, ?, ?, ?, ?, ?, COALESCE(?, 0), ?, ?, ?, ?, COALESCE(?, 0), COALESCE(?, 0), 'synced')\n"
    "ON CONFLICT(id) DO UPDATE SET name = excluded.name, description = excluded.description,\n"
    "    color = excluded.color, target_focus_seconds = excluded.target_focus_seconds,\n"
    "    weekly_frequency_goal = excluded.weekly_frequency_goal,\n"
    "    auto_complete_from_focus = COALESCE(?, habits.auto_complete_from_focus),\n"
    "    updated_at = excluded.updated_at, is_archived = excluded.is_archived,\n"
    "    deleted_at = excluded.deleted_at, sort_order = COALESCE(?, habits.sort_order),\n"
    "    daily_time_goal_minutes = COALESCE(?, habits.daily_time_goal_minutes), sync_status = 'synced'");

const QString kUpsertCompletion = QStringLiteral(
    "INSERT INTO habit_completions (id, habit_id, completed_at, date, note, is_automatic, focus_session_id,\n"
    "    completion_source, updated_at, deleted_at, sync_status)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'synced')\n"
    "ON CONFLICT(id) DO UPDATE SET completed_at = excluded.completed_at, date = excluded.date,\n"
    "    note = excluded.note, is_automatic = excluded.is_automatic,\n"
    "    focus_session_id = excluded.focus_session_id, completion_source = excluded.completion_source,\n"
    "    updated_at = excluded.updated_at, deleted_at = excluded.deleted_at, sync_status = 'synced'");

const QString kUpsertSession = QStringLiteral(
    "INSERT INTO focus_sessions (id, title, start_time, end_time, duration, is_paused, paused_at,\n"
    "    total_paused_time, events, distraction_time_seconds, habit_id, created_at, updated_at, deleted_at,\n"
    "    sync_status)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'synced')\n"
    "ON CONFLICT(id) DO UPDATE SET title = excluded.title, end_time = excluded.end_time,\n"
    "    duration = excluded.duration, is_paused = excluded.is_paused, paused_at = excluded.paused_at,\n"
    "    total_paused_time = excluded.total_paused_time, events = excluded.events,\n"
    "    distraction_time_seconds = excluded.distraction_time_seconds, habit_id = excluded.habit_id,\n"
    "    updated_at = excluded.updated_at, deleted_at = excluded.deleted_at, sync_status = 'synced'");

const QString kUpsertGoal = QStringLiteral(
    "INSERT INTO goals (id, title, description, color, due_date, is_completed, created_at, updated_at,\n"
    "    deleted_at, completed_at, sort_order, sync_status)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, 0), 'synced')\n"
    "ON CONFLICT(id) DO UPDATE SET title = excluded.title, description = excluded.description,\n"
    "    color = excluded.color, due_date = excluded.due_date, is_completed = excluded.is_completed,\n"
    "    updated_at = excluded.updated_at, deleted_at = excluded.deleted_at,\n"
    "    completed_at = excluded.completed_at, sort_order = COALESCE(?, goals.sort_order),\n"
    "    sync_status = 'synced'");

const QString kUpsertAppGroup = QStringLiteral(
    "INSERT INTO app_groups (id, name, bundle_ids, created_at, updated_at, deleted_at, sync_status)\n"
    "VALUES (?, ?, ?, ?, ?, ?, 'synced')\n"
    "ON CONFLICT(id) DO UPDATE SET name = excluded.name, bundle_ids = excluded.bundle_ids,\n"
    "    updated_at = excluded.updated_at, deleted_at = excluded.deleted_at, sync_status = 'synced'");

const QString kUpsertPreset = QStringLiteral(
    "INSERT INTO focus_session_presets (id, name, sort_order, created_at, updated_at, deleted_at, "
    "sync_status)\n"
    "VALUES (?, ?, ?, ?, ?, ?, 'synced')\n"
    "ON CONFLICT(id) DO UPDATE SET name = excluded.name, sort_order = excluded.sort_order,\n"
    "    updated_at = excluded.updated_at, deleted_at = excluded.deleted_at, sync_status = 'synced'");

SqlValue orNull(const std::optional<qint64>& value)
{
    return value ? SqlValue{*value} : SqlValue{};
}

void logPull(const QString& line)
{
    Log::write(QStringLiteral("⬇️ [Pull] ") + line);
}

} // namespace

RemoteRowMerger::RemoteRowMerger(DatabaseManager& db)
    : m_db(db)
{}

bool RemoteRowMerger::applyRemoteRow(const QString& table, const QJsonObject& json)
{
    // The table name reaches SQL text below.
    if (!DatabaseManager::isEntityTable(table)) {
        logPull(QStringLiteral("Unknown table '%1' - skipped").arg(Log::printable(table)));
        return false;
    }
    const QJsonValue idValue = json.value(QStringLiteral("id"));
    const QString id = idValue.isString() ? RemoteRow::storedId(idValue.toString()) : QString();
    if (id.isEmpty()) {
        logPull(QStringLiteral("Skipping row with no id in ") + table);
        return false;
    }
    const QString shownId = Log::printable(id);
    const QJsonValue updatedValue = json.value(QStringLiteral("updated_at"));
    if (!updatedValue.isString()) {
        logPull(QStringLiteral("Skipping %1/%2 - missing updated_at").arg(table, shownId));
        return false;
    }
    const QString remoteText = updatedValue.toString();
    const std::optional<QDateTime> remote = IsoDate::parse(remoteText, IsoDate::Fraction::Optional);
    if (!remote) {
        logPull(QStringLiteral("Skipping %1/%2 - unparseable updated_at: %3")
                    .arg(table, shownId, Log::printable(remoteText)));
        return false;
    }

    const RemoteRow row(json);
    const QList<SqlRow> local =
        m_db.query(QStringLiteral("SELECT updated_at FROM %1 WHERE id = ? LIMIT 1").arg(table), {id});
    const std::optional<QString> localText =
        local.isEmpty() ? std::nullopt : local.first().text(QStringLiteral("updated_at"));
    const std::optional<QDateTime> localInstant =
        localText ? IsoDate::parse(*localText, IsoDate::Fraction::Optional) : std::nullopt;
    if (!localInstant) {
        logPull(QStringLiteral("%1/%2 - not found locally, inserting").arg(table, shownId));
        return upsertRemoteRow(table, row, id);
    }
    if (*localInstant >= *remote) {
        logPull(QStringLiteral("%1/%2 - local (%3) >= remote (%4), keeping local")
                    .arg(table, shownId, *localText, Log::printable(remoteText)));
        return false;
    }
    logPull(QStringLiteral("%1/%2 - remote newer (%3 > %4), applying")
                .arg(table, shownId, Log::printable(remoteText), *localText));
    return upsertRemoteRow(table, row, id);
}

bool RemoteRowMerger::upsertRemoteRow(const QString& table, const RemoteRow& row, const QString& id)
{
    if (table == kTasks) {
        return upsertTask(row, id);
    }
    if (table == kHabits) {
        return upsertHabit(row, id);
    }
    if (table == kCompletions) {
        return upsertHabitCompletion(row, id);
    }
    if (table == kSessions) {
        return upsertFocusSession(row, id);
    }
    if (table == kGoals) {
        return upsertGoal(row, id);
    }
    if (table == kAppGroups) {
        return upsertAppGroup(row, id);
    }
    if (table == kPresets) {
        return upsertFocusSessionPreset(row, id);
    }
    logPull(QStringLiteral("Unknown table '%1' - skipped").arg(Log::printable(table)));
    return false;
}

bool RemoteRowMerger::upsertTask(const RemoteRow& row, const QString& id)
{
    const std::optional<qint64> sortOrder = row.optionalIntField(QStringLiteral("sort_order"));
    return write(kTasks, id, kUpsertTask,
                 {SqlValue{id}, SqlValue{row.stringField(QStringLiteral("title"), QString())},
                  SqlValue{row.flag(QStringLiteral("is_completed"))}, row.raw(QStringLiteral("priority")),
                  row.instant(QStringLiteral("due_date")), row.raw(QStringLiteral("project_tag")),
                  SqlValue{row.dateField(QStringLiteral("created_at"))},
                  SqlValue{row.dateField(QStringLiteral("updated_at"))},
                  row.instant(QStringLiteral("deleted_at")), row.upper(QStringLiteral("goal_id")),
                  row.upper(QStringLiteral("focus_session_id")), orNull(sortOrder), orNull(sortOrder)});
}

bool RemoteRowMerger::upsertHabit(const RemoteRow& row, const QString& id)
{
    const auto optionalFlag = [&row](const QString& key) -> SqlValue {
        return row.has(key) ? SqlValue{row.flag(key)} : SqlValue{};
    };
    const SqlValue autoComplete = optionalFlag(QStringLiteral("auto_complete_from_focus"));
    const SqlValue sortOrder = orNull(row.optionalIntField(QStringLiteral("sort_order")));
    const SqlValue dailyGoal = orNull(row.optionalIntField(QStringLiteral("daily_time_goal_minutes")));
    return write(kHabits, id, kUpsertHabit,
                 {SqlValue{id}, SqlValue{row.stringField(QStringLiteral("name"), QString())},
                  row.raw(QStringLiteral("description")),
                  SqlValue{row.stringField(QStringLiteral("color"), QStringLiteral("blue"))},
                  SqlValue{row.intField(QStringLiteral("target_focus_seconds"), 1800)},
                  SqlValue{row.intField(QStringLiteral("weekly_frequency_goal"), 7)}, autoComplete,
                  SqlValue{row.dateField(QStringLiteral("created_at"))},
                  SqlValue{row.dateField(QStringLiteral("updated_at"))},
                  SqlValue{row.flag(QStringLiteral("is_archived"))},
                  row.instant(QStringLiteral("deleted_at")), sortOrder, dailyGoal, autoComplete, sortOrder,
                  dailyGoal});
}

bool RemoteRowMerger::upsertHabitCompletion(const RemoteRow& row, const QString& id)
{
    const QString habitId = RemoteRow::storedId(row.stringField(QStringLiteral("habit_id"), QString()));
    const QString date = row.stringField(QStringLiteral("date"), QString());
    // Another completion of that habit and day is active here: the remote deletion must not leave the
    // day without one.
    if (row.has(QStringLiteral("deleted_at")) && !date.isEmpty() &&
        !m_db.query(
                 QStringLiteral("SELECT 1 FROM habit_completions\n"
                                "WHERE habit_id = ? AND date = ? AND deleted_at IS NULL AND id != ? LIMIT 1"),
                 {habitId, date, id})
             .isEmpty()) {
        logPull(QStringLiteral("habit_completions/%1 - remote soft-deleted; local active completion kept")
                    .arg(Log::printable(id)));
        return false;
    }
    // The foreign key would refuse it; checked first so that a page written in one transaction is
    // not spoiled by one completion whose habit is not here.
    if (m_db.query(QStringLiteral("SELECT 1 FROM habits WHERE id = ? LIMIT 1"), {habitId}).isEmpty()) {
        logUpsertFailed(kCompletions, id);
        return false;
    }
    const Value source = row.has(QStringLiteral("completion_source"))
                             ? row.raw(QStringLiteral("completion_source"))
                             : Value{QStringLiteral("manual")};
    return write(kCompletions, id, kUpsertCompletion,
                 {SqlValue{id}, SqlValue{habitId}, SqlValue{row.dateField(QStringLiteral("completed_at"))},
                  row.raw(QStringLiteral("date")), row.raw(QStringLiteral("note")),
                  SqlValue{row.flag(QStringLiteral("is_automatic"))},
                  row.upper(QStringLiteral("focus_session_id")), source,
                  SqlValue{row.dateField(QStringLiteral("updated_at"))},
                  row.instant(QStringLiteral("deleted_at"))});
}

bool RemoteRowMerger::upsertFocusSession(const RemoteRow& row, const QString& id)
{
    return write(
        kSessions, id, kUpsertSession,
        {SqlValue{id}, SqlValue{row.stringField(QStringLiteral("title"), QString())},
         SqlValue{row.dateField(QStringLiteral("start_time"))}, row.instant(QStringLiteral("end_time")),
         SqlValue{row.doubleField(QStringLiteral("duration"), 0)},
         SqlValue{row.flag(QStringLiteral("is_paused"))}, row.instant(QStringLiteral("paused_at")),
         SqlValue{row.doubleField(QStringLiteral("total_paused_time"), 0)},
         SqlValue{row.jsonTextField(QStringLiteral("events"), QStringLiteral("[]"))},
         SqlValue{row.intField(QStringLiteral("distraction_time_seconds"), 0)},
         row.upper(QStringLiteral("habit_id")), SqlValue{row.dateField(QStringLiteral("created_at"))},
         SqlValue{row.dateField(QStringLiteral("updated_at"))}, row.instant(QStringLiteral("deleted_at"))});
}

bool RemoteRowMerger::upsertGoal(const RemoteRow& row, const QString& id)
{
    const SqlValue sortOrder = orNull(row.optionalIntField(QStringLiteral("sort_order")));
    return write(kGoals, id, kUpsertGoal,
                 {SqlValue{id}, SqlValue{row.stringField(QStringLiteral("title"), QString())},
                  row.raw(QStringLiteral("description")),
                  SqlValue{row.stringField(QStringLiteral("color"), QStringLiteral("#007AFF"))},
                  row.raw(QStringLiteral("due_date")), SqlValue{row.flag(QStringLiteral("is_completed"))},
                  SqlValue{row.dateField(QStringLiteral("created_at"))},
                  SqlValue{row.dateField(QStringLiteral("updated_at"))},
                  row.instant(QStringLiteral("deleted_at")), row.instant(QStringLiteral("completed_at")),
                  sortOrder, sortOrder});
}

bool RemoteRowMerger::upsertAppGroup(const RemoteRow& row, const QString& id)
{
    return write(kAppGroups, id, kUpsertAppGroup,
                 {SqlValue{id}, SqlValue{row.stringField(QStringLiteral("name"), QString())},
                  SqlValue{row.jsonTextField(QStringLiteral("bundle_ids"), QStringLiteral("[]"))},
                  SqlValue{row.dateField(QStringLiteral("created_at"))},
                  SqlValue{row.dateField(QStringLiteral("updated_at"))},
                  row.instant(QStringLiteral("deleted_at"))});
}

bool RemoteRowMerger::upsertFocusSessionPreset(const RemoteRow& row, const QString& id)
{
    return write(kPresets, id, kUpsertPreset,
                 {SqlValue{id}, SqlValue{row.stringField(QStringLiteral("name"), QString())},
                  SqlValue{row.intField(QStringLiteral("sort_order"), 0)},
                  SqlValue{row.dateField(QStringLiteral("created_at"))},
                  SqlValue{row.dateField(QStringLiteral("updated_at"))},
                  row.instant(QStringLiteral("deleted_at"))});
}

bool RemoteRowMerger::write(const QString& table, const QString& id, const QString& sql,
                            const QList<std::optional<SqlValue>>& values)
{
    SqlParameters parameters;
    parameters.reserve(size_t(values.size()));
    for (const std::optional<SqlValue>& value : values) {
        if (!value) {
            logUpsertFailed(table, id);
            return false;
        }
        parameters.push_back(*value);
    }
    if (!m_db.execute(sql, parameters)) {
        logUpsertFailed(table, id);
        return false;
    }
    return true;
}

void RemoteRowMerger::logUpsertFailed(const QString& table, const QString& id)
{
    Log::write(QStringLiteral("❌ [Pull] %1/%2 - upsert failed").arg(table, Log::printable(id)));
}

} // namespace lirn
