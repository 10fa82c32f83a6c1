#include "sync/RemoteRowMerger.h"

#include "core/IsoDate.h"
#include "core/Log.h"
#include "sync/PullLog.h"
#include "sync/RemoteRow.h"

#include <QHash>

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

SqlValue orNull(const std::optional<qint64>& value)
{
    return value ? SqlValue{*value} : SqlValue{};
}

// Every field of the row that was not taken as sent, so that no value changes without a word.
void logUnusableValues(const QString& table, const QString& id, const RemoteRow& row)
{
    for (const RemoteRow::UnusableValue& value : row.unusableValues()) {
        Log::write(QStringLiteral("⚠️ [Pull] %1/%2 - %3 %4 cannot be represented; %5")
                       .arg(table, Log::printable(id), value.key, value.sent, value.outcome));
    }
}

// Nothing when one of the values cannot be stored (an array or object where a column wants text).
std::optional<RemoteValues> collect(std::initializer_list<std::pair<QString, Value>> fields)
{
    RemoteValues values;
    for (const auto& [column, value] : fields) {
        if (!value) {
            return std::nullopt;
        }
        values.insert(column, *value);
    }
    return values;
}

std::optional<RemoteValues> taskValues(const RemoteRow& row, const QString& id)
{
    return collect({
        {QStringLiteral("id"), SqlValue{id}},
        {QStringLiteral("title"), SqlValue{row.stringField(QStringLiteral("title"), QString())}},
        {QStringLiteral("is_completed"), SqlValue{row.flag(QStringLiteral("is_completed"))}},
        {QStringLiteral("priority"), row.priority(QStringLiteral("priority"))},
        {QStringLiteral("due_date"), row.instant(QStringLiteral("due_date"))},
        {QStringLiteral("project_tag"), row.raw(QStringLiteral("project_tag"))},
        {QStringLiteral("created_at"), SqlValue{row.dateField(QStringLiteral("created_at"))}},
        {QStringLiteral("updated_at"), SqlValue{row.dateField(QStringLiteral("updated_at"))}},
        {QStringLiteral("deleted_at"), row.deletedAt()},
        {QStringLiteral("goal_id"), row.upper(QStringLiteral("goal_id"))},
        {QStringLiteral("focus_session_id"), row.upper(QStringLiteral("focus_session_id"))},
        {QStringLiteral("sort_order"), orNull(row.optionalIntField(QStringLiteral("sort_order")))},
    });
}

std::optional<RemoteValues> habitValues(const RemoteRow& row, const QString& id)
{
    const QString autoComplete = QStringLiteral("auto_complete_from_focus");
    return collect({
        {QStringLiteral("id"), SqlValue{id}},
        {QStringLiteral("name"), SqlValue{row.stringField(QStringLiteral("name"), QString())}},
        {QStringLiteral("description"), row.raw(QStringLiteral("description"))},
        {QStringLiteral("color"), SqlValue{row.stringField(QStringLiteral("color"), QStringLiteral("blue"))}},
        {QStringLiteral("target_focus_seconds"),
         SqlValue{row.intField(QStringLiteral("target_focus_seconds"), 1800)}},
        {QStringLiteral("weekly_frequency_goal"),
         SqlValue{row.intField(QStringLiteral("weekly_frequency_goal"), 7)}},
        {autoComplete, row.has(autoComplete) ? SqlValue{row.flag(autoComplete)} : SqlValue{}},
        {QStringLiteral("created_at"), SqlValue{row.dateField(QStringLiteral("created_at"))}},
        {QStringLiteral("updated_at"), SqlValue{row.dateField(QStringLiteral("updated_at"))}},
        {QStringLiteral("is_archived"), SqlValue{row.flag(QStringLiteral("is_archived"))}},
        {QStringLiteral("deleted_at"), row.deletedAt()},
        {QStringLiteral("sort_order"), orNull(row.optionalIntField(QStringLiteral("sort_order")))},
        {QStringLiteral("daily_time_goal_minutes"),
         orNull(row.optionalIntField(QStringLiteral("daily_time_goal_minutes")))},
    });
}

std::optional<RemoteValues> completionValues(const RemoteRow& row, const QString& id)
{
    const QString source = QStringLiteral("completion_source");
    return collect({
        {QStringLiteral("id"), SqlValue{id}},
        {QStringLiteral("habit_id"),
         SqlValue{RemoteRow::storedId(row.stringField(QStringLiteral("habit_id"), QString()))}},
        {QStringLiteral("completed_at"), SqlValue{row.dateField(QStringLiteral("completed_at"))}},
        {QStringLiteral("date"), row.dayKey(QStringLiteral("date"))},
        {QStringLiteral("note"), row.raw(QStringLiteral("note"))},
        {QStringLiteral("is_automatic"), SqlValue{row.flag(QStringLiteral("is_automatic"))}},
        {QStringLiteral("focus_session_id"), row.upper(QStringLiteral("focus_session_id"))},
        {source, row.has(source) ? row.raw(source) : Value{QStringLiteral("manual")}},
        {QStringLiteral("updated_at"), SqlValue{row.dateField(QStringLiteral("updated_at"))}},
        {QStringLiteral("deleted_at"), row.deletedAt()},
    });
}

std::optional<RemoteValues> sessionValues(const RemoteRow& row, const QString& id)
{
    return collect({
        {QStringLiteral("id"), SqlValue{id}},
        {QStringLiteral("title"), SqlValue{row.stringField(QStringLiteral("title"), QString())}},
        {QStringLiteral("start_time"), SqlValue{row.dateField(QStringLiteral("start_time"))}},
        {QStringLiteral("end_time"), row.instant(QStringLiteral("end_time"))},
        {QStringLiteral("duration"), SqlValue{row.doubleField(QStringLiteral("duration"), 0)}},
        {QStringLiteral("is_paused"), SqlValue{row.flag(QStringLiteral("is_paused"))}},
        {QStringLiteral("paused_at"), row.instant(QStringLiteral("paused_at"))},
        {QStringLiteral("total_paused_time"),
         SqlValue{row.doubleField(QStringLiteral("total_paused_time"), 0)}},
        {QStringLiteral("events"),
         SqlValue{row.jsonTextField(QStringLiteral("events"), QStringLiteral("[]"))}},
        {QStringLiteral("distraction_time_seconds"),
         SqlValue{row.intField(QStringLiteral("distraction_time_seconds"), 0)}},
        {QStringLiteral("habit_id"), row.upper(QStringLiteral("habit_id"))},
        {QStringLiteral("created_at"), SqlValue{row.dateField(QStringLiteral("created_at"))}},
        {QStringLiteral("updated_at"), SqlValue{row.dateField(QStringLiteral("updated_at"))}},
        {QStringLiteral("deleted_at"), row.deletedAt()},
    });
}

std::optional<RemoteValues> goalValues(const RemoteRow& row, const QString& id)
{
    return collect({
        {QStringLiteral("id"), SqlValue{id}},
        {QStringLiteral("title"), SqlValue{row.stringField(QStringLiteral("title"), QString())}},
        {QStringLiteral("description"), row.raw(QStringLiteral("description"))},
        {QStringLiteral("color"),
         SqlValue{row.stringField(QStringLiteral("color"), QStringLiteral("#007AFF"))}},
        {QStringLiteral("due_date"), row.dayKey(QStringLiteral("due_date"))},
        {QStringLiteral("is_completed"), SqlValue{row.flag(QStringLiteral("is_completed"))}},
        {QStringLiteral("created_at"), SqlValue{row.dateField(QStringLiteral("created_at"))}},
        {QStringLiteral("updated_at"), SqlValue{row.dateField(QStringLiteral("updated_at"))}},
        {QStringLiteral("deleted_at"), row.deletedAt()},
        {QStringLiteral("completed_at"), row.instant(QStringLiteral("completed_at"))},
        {QStringLiteral("sort_order"), orNull(row.optionalIntField(QStringLiteral("sort_order")))},
    });
}

std::optional<RemoteValues> appGroupValues(const RemoteRow& row, const QString& id)
{
    return collect({
        {QStringLiteral("id"), SqlValue{id}},
        {QStringLiteral("name"), SqlValue{row.stringField(QStringLiteral("name"), QString())}},
        {QStringLiteral("bundle_ids"),
         SqlValue{row.jsonTextField(QStringLiteral("bundle_ids"), QStringLiteral("[]"))}},
        {QStringLiteral("created_at"), SqlValue{row.dateField(QStringLiteral("created_at"))}},
        {QStringLiteral("updated_at"), SqlValue{row.dateField(QStringLiteral("updated_at"))}},
        {QStringLiteral("deleted_at"), row.deletedAt()},
    });
}

std::optional<RemoteValues> presetValues(const RemoteRow& row, const QString& id)
{
    return collect({
        {QStringLiteral("id"), SqlValue{id}},
        {QStringLiteral("name"), SqlValue{row.stringField(QStringLiteral("name"), QString())}},
        {QStringLiteral("sort_order"), SqlValue{row.intField(QStringLiteral("sort_order"), 0)}},
        {QStringLiteral("created_at"), SqlValue{row.dateField(QStringLiteral("created_at"))}},
        {QStringLiteral("updated_at"), SqlValue{row.dateField(QStringLiteral("updated_at"))}},
        {QStringLiteral("deleted_at"), row.deletedAt()},
    });
}

} // namespace

RemoteRowMerger::RemoteRowMerger(std::shared_ptr<DatabaseManager> db)
    : m_repositories(std::move(db))
{}

void RemoteRowMerger::prefetchStoredTimes(const QString& table, const QList<QJsonObject>& rows)
{
    const EntityTable* records = m_repositories.table(table);
    if (!records) {
        return;
    }
    QStringList ids;
    ids.reserve(rows.size());
    for (const QJsonObject& row : rows) {
        if (const QJsonValue id = row.value(QStringLiteral("id")); id.isString()) {
            ids.append(RemoteRow::storedId(id.toString()));
        }
    }
    std::optional<StoredTimes> times = records->storedUpdatedAts(ids);
    // No rows because the read failed is no answer: each row then asks for itself.
    if (!times) {
        return;
    }
    m_prefetchedTable = table;
    m_prefetched = std::move(*times);
}

std::optional<std::optional<QString>> RemoteRowMerger::storedUpdatedAt(const QString& table,
                                                                       const QString& id) const
{
    if (table == m_prefetchedTable) {
        return std::make_optional(m_prefetched.value(id));
    }
    const std::optional<StoredTimes> times = m_repositories.table(table)->storedUpdatedAts({id});
    return times ? std::make_optional(times->value(id)) : std::nullopt;
}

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
    const std::optional<std::optional<QString>> stored = storedUpdatedAt(table, id);
    // A local row that cannot be read is not an absent one: writing the remote row over it could
    // undo a newer local edit. It waits for the next change of the row.
    if (!stored) {
        Log::write(
            QStringLiteral("❌ [Pull] %1/%2 - local row could not be read, skipped").arg(table, shownId));
        return false;
    }
    const std::optional<QString>& localText = *stored;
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
    const std::optional<RemoteValues> values = localValues(table, row, id);
    if (!values) {
        Log::write(QStringLiteral("❌ [Pull] %1/%2 - upsert failed").arg(table, Log::printable(id)));
        return false;
    }
    if (!m_repositories.applyRemoteRow(table, *values)) {
        return false;
    }
    if (table == m_prefetchedTable) {
        const SqlValue written = values->value(QStringLiteral("updated_at"));
        const QString* text = std::get_if<QString>(&written);
        m_prefetched.insert(id, text ? std::optional<QString>(*text) : std::nullopt);
    }
    logUnusableValues(table, id, row);
    return true;
}

std::optional<RemoteValues> RemoteRowMerger::localValues(const QString& table, const RemoteRow& row,
                                                         const QString& id)
{
    using Reader = std::optional<RemoteValues> (*)(const RemoteRow&, const QString&);
    static const QHash<QString, Reader> readers{
        {kTasks, taskValues},       {kHabits, habitValues}, {kCompletions, completionValues},
        {kSessions, sessionValues}, {kGoals, goalValues},   {kAppGroups, appGroupValues},
        {kPresets, presetValues},
    };
    const auto reader = readers.constFind(table);
    if (reader == readers.cend()) {
        logPull(QStringLiteral("Unknown table '%1' - skipped").arg(Log::printable(table)));
        return std::nullopt;
    }
    return (*reader)(row, id);
}

} // namespace lirn
