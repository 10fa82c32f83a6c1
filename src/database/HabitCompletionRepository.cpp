#include "database/HabitCompletionRepository.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/Log.h"
#include "core/UuidText.h"
#include "database/RowReader.h"
#include "database/Transaction.h"

namespace lirn {

namespace {

// sync_status of a completion the server refused (beside 'pending' and 'synced').
const QString kRefused = QStringLiteral("refused");

QString textOf(const SqlValue& value)
{
    const QString* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

} // namespace

HabitCompletionRepository::HabitCompletionRepository(std::shared_ptr<DatabaseManager> db)
    : m_table(std::move(db), columns())
{}

const TableColumns& HabitCompletionRepository::columns()
{
    static const TableColumns columns{
        QStringLiteral("habit_completions"),
        {QStringLiteral("id"), QStringLiteral("habit_id"), QStringLiteral("completed_at"),
         QStringLiteral("date"), QStringLiteral("note"), QStringLiteral("is_automatic"),
         QStringLiteral("focus_session_id"), QStringLiteral("completion_source"),
         QStringLiteral("updated_at"), QStringLiteral("deleted_at")},
        {QStringLiteral("habit_id")},
        {},
    };
    return columns;
}

QList<HabitCompletion> HabitCompletionRepository::fetch(const QString& sql,
                                                        const SqlParameters& parameters) const
{
    return m_table.decodeRows<HabitCompletion>(db().query(sql, parameters), decodeRow);
}

QList<HabitCompletion> HabitCompletionRepository::fetchCompletionsInMonth(const QUuid& habitId, int year,
                                                                          int month) const
{
    const QString pattern = QString::asprintf("%04d-%02d-", year, month) + u'%';
    return fetch(QStringLiteral("SELECT * FROM habit_completions\n"
                                "WHERE habit_id = ? AND deleted_at IS NULL\n"
                                "AND (date LIKE ? OR (date IS NULL AND completed_at LIKE ?))\n"
                                "ORDER BY completed_at DESC"),
                 {sqlId(habitId), pattern, pattern});
}

QList<HabitCompletion> HabitCompletionRepository::fetchCompletionsInRange(const QUuid& habitId,
                                                                          const QDateTime& start,
                                                                          const QDateTime& end) const
{
    return fetch(QStringLiteral("SELECT * FROM habit_completions\n"
                                "WHERE habit_id = ? AND deleted_at IS NULL\n"
                                "AND (\n"
                                "    (date IS NOT NULL AND date >= ? AND date <= ?)\n"
                                "    OR (date IS NULL AND completed_at >= ? AND completed_at <= ?)\n"
                                ")\n"
                                "ORDER BY completed_at DESC"),
                 {sqlId(habitId), DayCalendar::dayKey(start), DayCalendar::dayKey(end), sqlInstant(start),
                  sqlInstant(end)});
}

QList<HabitCompletionRepository::CompletedDay>
HabitCompletionRepository::fetchCompletedDays(const QUuid& habitId) const
{
    const QList<SqlRow> rows =
        db().query(QStringLiteral("SELECT COALESCE(date, substr(completed_at, 1, 10)) AS day, is_automatic\n"
                                  "FROM habit_completions\n"
                                  "WHERE habit_id = ? AND deleted_at IS NULL"),
                   {sqlId(habitId)});
    QList<CompletedDay> days;
    days.reserve(rows.size());
    for (const SqlRow& row : rows) {
        const auto key = row.text(QStringLiteral("day"));
        if (const auto day = key ? DayCalendar::parseDayKey(*key) : std::nullopt) {
            days.append({*day, row.integer(QStringLiteral("is_automatic")).value_or(0) != 0});
        }
    }
    return days;
}

bool HabitCompletionRepository::addCompletion(const QUuid& habitId, const QDateTime& date,
                                              const std::optional<QUuid>& focusSessionId) const
{
    const QString habit = UuidText::format(habitId);
    const QString key = DayCalendar::dayKey(date);
    const bool completedThatDay =
        !db().query(QStringLiteral("SELECT 1 FROM habit_completions\n"
                                   "WHERE habit_id = ? AND deleted_at IS NULL\n"
                                   "AND (date = ? OR (date IS NULL AND completed_at LIKE ?))\n"
                                   "LIMIT 1"),
                    {habit, key, key + u'%'})
             .isEmpty();
    if (completedThatDay) {
        Log::write(QStringLiteral("⏭️ [Completion] %1 already completed on %2 - duplicate prevented")
                       .arg(habit, key));
        return false;
    }

    const QUuid id = UuidText::create();
    const QString now = IsoDate::format(Clock::now());
    const CompletionSource source = focusSessionId ? CompletionSource::focusAuto : CompletionSource::manual;
    // Upper-cased on the stored side too: ids kept in lower case by older versions still count.
    if (db().query(QStringLiteral("SELECT 1 FROM habits WHERE UPPER(id) = ? LIMIT 1"), {habit}).isEmpty()) {
        Log::write(QStringLiteral("❌ [Completion] habit_id %1 not found in habits table - completion skipped")
                       .arg(habit));
        return false;
    }
    const bool inserted = m_table.writeQueued(UuidText::format(id), [&] {
        return db().execute(
            QStringLiteral("INSERT INTO habit_completions\n"
                           "    (id, habit_id, completed_at, date, note, is_automatic, focus_session_id,\n"
                           "     completion_source, updated_at, deleted_at, sync_status)\n"
                           "VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, NULL, 'pending')"),
            {sqlId(id), habit, now, key, focusSessionId.has_value(), sqlId(focusSessionId), rawValue(source),
             now});
    });
    if (!inserted) {
        return false;
    }
    Log::write(
        QStringLiteral("✅ [Completion] %1 completed on %2 (source: %3)").arg(habit, key, rawValue(source)));
    return true;
}

bool HabitCompletionRepository::removeCompletionsOnDay(const QUuid& habitId, const QDateTime& date) const
{
    const QString key = DayCalendar::dayKey(date);
    const QList<SqlRow> rows =
        db().query(QStringLiteral("SELECT id FROM habit_completions\n"
                                  "WHERE habit_id = ? AND deleted_at IS NULL\n"
                                  "AND (date = ? OR (date IS NULL AND completed_at LIKE ?))"),
                   {sqlId(habitId), key, key + u'%'});
    const QString now = IsoDate::format(Clock::now());
    Transaction transaction(db());
    for (const SqlRow& row : rows) {
        const auto id = row.text(QStringLiteral("id"));
        if (!id) {
            continue;
        }
        // Queued as stored, so the push finds the row by the same text.
        m_table.writeQueued(*id, [&] {
            return db().execute(QStringLiteral("UPDATE habit_completions\n"
                                               "SET deleted_at = ?, updated_at = ?, sync_status = 'pending'\n"
                                               "WHERE id = ?"),
                                {now, now, *id});
        });
    }
    return transaction.commit();
}

bool HabitCompletionRepository::applyRemoteRow(const RemoteValues& values) const
{
    const QString id = textOf(values.value(QStringLiteral("id")));
    const QString habitId = textOf(values.value(QStringLiteral("habit_id")));
    const QString date = textOf(values.value(QStringLiteral("date")));
    const bool deleted = !std::holds_alternative<std::monostate>(values.value(QStringLiteral("deleted_at")));
    if (!date.isEmpty()) {
        removeRefused(habitId, date, id);
    }
    // Another completion of that habit and day is active here: the remote deletion must not leave the
    // day without one.
    if (deleted && !date.isEmpty() &&
        !db().query(
                 QStringLiteral("SELECT 1 FROM habit_completions\n"
                                "WHERE habit_id = ? AND date = ? AND deleted_at IS NULL AND id != ? LIMIT 1"),
                 {habitId, date, id})
             .isEmpty()) {
        Log::write(
            QStringLiteral(
                "⬇️ [Pull] habit_completions/%1 - remote soft-deleted; local active completion kept")
                .arg(Log::printable(id)));
        return false;
    }
    // The foreign key would refuse it; checked first so that a page written in one transaction is
    // not spoiled by one completion whose habit is not here.
    if (db().query(QStringLiteral("SELECT 1 FROM habits WHERE id = ? LIMIT 1"), {habitId}).isEmpty()) {
        Log::write(QStringLiteral("❌ [Pull] habit_completions/%1 - upsert failed").arg(Log::printable(id)));
        return false;
    }
    return m_table.applyRemoteRow(values);
}

void HabitCompletionRepository::markRefused(const SyncQueueItem& item) const
{
    Transaction transaction(db());
    db().markSynced(item);
    db().execute(QStringLiteral(
                     "UPDATE habit_completions SET sync_status = ? WHERE id = ? AND sync_status = 'synced'"),
                 {kRefused, item.recordId});
    transaction.commit();
}

void HabitCompletionRepository::removeRefused(const QString& habitId, const QString& date,
                                              const QString& remoteId) const
{
    const QList<SqlRow> refused =
        db().query(QStringLiteral("SELECT id FROM habit_completions\n"
                                  "WHERE habit_id = ? AND date = ? AND sync_status = ? AND id != ?"),
                   {habitId, date, kRefused, remoteId});
    for (const SqlRow& row : refused) {
        const QString id = row.text(QStringLiteral("id")).value_or(QString());
        if (db().execute(QStringLiteral("DELETE FROM habit_completions WHERE id = ?"), {id})) {
            Log::write(
                QStringLiteral("⬇️ [Pull] habit_completions/%1 - refused by the server; removed for "
                               "the server's completion of that day, %2")
                    .arg(Log::printable(id), Log::printable(remoteId)));
        }
    }
}

std::optional<HabitCompletion> HabitCompletionRepository::decodeRow(const SqlRow& row, QString* error)
{
    RowReader reader(row);
    HabitCompletion completion;
    completion.id = reader.id(QStringLiteral("id"));
    completion.habitId = reader.id(QStringLiteral("habit_id"));
    const QDateTime recordedAt = reader.instant(QStringLiteral("completed_at"));
    completion.completedAt = reader.optionalDayStart(QStringLiteral("date")).value_or(recordedAt);
    completion.note = reader.optionalText(QStringLiteral("note"));
    completion.isAutomatic = reader.flag(QStringLiteral("is_automatic"));
    const auto source = reader.optionalText(QStringLiteral("completion_source"));
    const auto known = source ? completionSourceFromRaw(*source) : std::nullopt;
    completion.completionSource =
        known.value_or(completion.isAutomatic ? CompletionSource::focusAuto : CompletionSource::manual);
    completion.focusSessionId = reader.optionalId(QStringLiteral("focus_session_id"));
    completion.updatedAt = reader.optionalInstant(QStringLiteral("updated_at")).value_or(recordedAt);
    completion.deletedAt = reader.optionalInstant(QStringLiteral("deleted_at"));
    return reader.finish(std::move(completion), error);
}

} // namespace lirn
