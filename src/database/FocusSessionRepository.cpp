#include "database/FocusSessionRepository.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/JsonArrayText.h"
#include "core/Log.h"
#include "core/RunOnPool.h"
#include "core/UuidText.h"
#include "database/RowReader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <cmath>

namespace lirn {

namespace {

const QString kNetFocus =
    QStringLiteral("SELECT COALESCE(SUM(MAX(0, duration - distraction_time_seconds)), 0) "
                   "AS total\n"
                   "FROM focus_sessions\n"
                   "WHERE habit_id = ? AND deleted_at IS NULL AND end_time IS NOT NULL");

// A user's whole focus history is read at start-up: on the main thread, slices of it are decoded on
// the global pool while this thread decodes the first. Elsewhere the rows are decoded here.
QList<FocusSession> decodeSessions(const EntityTable& table, const QList<SqlRow>& rows)
{
    constexpr qsizetype kSlice = 2'000;
    const auto decode = &FocusSessionRepository::decodeRow;
    if (rows.size() <= kSlice || !QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        return table.decodeRows<FocusSession>(rows, decode);
    }
    const auto slice = [&table, &rows, decode](qsizetype start) {
        return table.decodeRows<FocusSession>(rows.mid(start, kSlice), decode);
    };
    QList<QFuture<QList<FocusSession>>> others;
    for (qsizetype start = kSlice; start < rows.size(); start += kSlice) {
        others.append(runOnPool(*QThreadPool::globalInstance(), [slice, start] { return slice(start); }));
    }
    QList<FocusSession> sessions = slice(0);
    sessions.reserve(rows.size());
    for (QFuture<QList<FocusSession>>& other : others) {
        sessions.append(other.result());
    }
    return sessions;
}

std::optional<FocusSessionEvent> decodeEvent(const QJsonValue& value, QString* problem)
{
    if (!value.isObject()) {
        *problem = QStringLiteral("not an object");
        return std::nullopt;
    }
    // Written in whole seconds; other writers may have kept the fraction.
    if (auto event = FocusSessionEvent::fromJson(value.toObject(), JsonDateStrategy::Iso8601, problem)) {
        return event;
    }
    return FocusSessionEvent::fromJson(value.toObject(), JsonDateStrategy::Iso8601Fractional);
}

} // namespace

FocusSessionRepository::FocusSessionRepository(std::shared_ptr<DatabaseManager> db)
    : m_table(std::move(db), columns())
{}

const TableColumns& FocusSessionRepository::columns()
{
    static const TableColumns columns{
        QStringLiteral("focus_sessions"),
        {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("start_time"),
         QStringLiteral("end_time"), QStringLiteral("duration"), QStringLiteral("is_paused"),
         QStringLiteral("paused_at"), QStringLiteral("total_paused_time"), QStringLiteral("events"),
         QStringLiteral("distraction_time_seconds"), QStringLiteral("habit_id"), QStringLiteral("created_at"),
         QStringLiteral("updated_at"), QStringLiteral("deleted_at")},
        {QStringLiteral("start_time"), QStringLiteral("created_at")},
        {},
    };
    return columns;
}

QList<FocusSession> FocusSessionRepository::fetchAll() const
{
    return decodeSessions(m_table, db().query(QStringLiteral("SELECT * FROM focus_sessions\n"
                                                             "WHERE deleted_at IS NULL\n"
                                                             "ORDER BY start_time DESC")));
}

std::optional<FocusSession> FocusSessionRepository::fetchById(const QUuid& id) const
{
    return m_table.decodeFirst<FocusSession>(m_table.activeRowById(id), decodeRow);
}

bool FocusSessionRepository::save(const FocusSession& session) const
{
    return m_table.save(
        session.id, [&] { return insert(session); }, [&] { return update(session); });
}

bool FocusSessionRepository::insert(const FocusSession& session) const
{
    const QString now = IsoDate::format(Clock::now());
    return db().execute(
        QStringLiteral("INSERT INTO focus_sessions\n"
                       "    (id, title, start_time, end_time, duration, is_paused, paused_at,\n"
                       "     total_paused_time, events, distraction_time_seconds, habit_id,\n"
                       "     created_at, updated_at, deleted_at, sync_status)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pending')"),
        {sqlId(session.id), session.title, sqlInstant(session.startTime), sqlInstant(session.endTime),
         session.duration, session.isPaused, sqlInstant(session.pausedAt), session.totalPausedTime,
         encodeEvents(session.events), session.distractionTimeSeconds, sqlId(session.habitId), now,
         sqlInstant(session.updatedAt), sqlInstant(session.deletedAt)});
}

bool FocusSessionRepository::update(const FocusSession& session) const
{
    return db().execute(
        QStringLiteral("UPDATE focus_sessions\n"
                       "SET title = ?, start_time = ?, end_time = ?, duration = ?, is_paused = ?,\n"
                       "    paused_at = ?, total_paused_time = ?, events = ?,\n"
                       "    distraction_time_seconds = ?, habit_id = ?,\n"
                       "    updated_at = ?, deleted_at = ?, sync_status = 'pending'\n"
                       "WHERE id = ?"),
        {session.title, sqlInstant(session.startTime), sqlInstant(session.endTime), session.duration,
         session.isPaused, sqlInstant(session.pausedAt), session.totalPausedTime,
         encodeEvents(session.events), session.distractionTimeSeconds, sqlId(session.habitId),
         sqlInstant(session.updatedAt), sqlInstant(session.deletedAt), sqlId(session.id)});
}

bool FocusSessionRepository::softDelete(const QUuid& id) const
{
    return m_table.softDelete(id);
}

qint64 FocusSessionRepository::focusSecondsForHabitOnDay(const QUuid& habitId) const
{
    const QDateTime now = Clock::now();
    return netFocus(kNetFocus + QStringLiteral("\nAND start_time >= ? AND start_time < ?"),
                    {sqlId(habitId), sqlInstant(DayCalendar::startOfDay(now)),
                     sqlInstant(DayCalendar::startOfNextDay(now))});
}

qint64 FocusSessionRepository::totalFocusSecondsForHabit(const QUuid& habitId) const
{
    return netFocus(kNetFocus, {sqlId(habitId)});
}

qint64 FocusSessionRepository::netFocus(const QString& sql, const SqlParameters& parameters) const
{
    const QList<SqlRow> rows = db().query(sql, parameters);
    return rows.isEmpty() ? 0 : readInt(rows.first().value(QStringLiteral("total")));
}

qint64 FocusSessionRepository::readInt(const SqlValue& value)
{
    if (const auto* real = std::get_if<double>(&value)) {
        return std::isfinite(*real) ? qint64(std::trunc(*real)) : 0;
    }
    if (const auto* integer = std::get_if<qint64>(&value)) {
        return *integer;
    }
    return 0;
}

QString FocusSessionRepository::encodeEvents(const QList<FocusSessionEvent>& events)
{
    return JsonArrayText::encode(FocusSessionEvent::listToJson(events, JsonDateStrategy::Iso8601));
}

QList<FocusSessionEvent> FocusSessionRepository::decodeEvents(const std::optional<QString>& text,
                                                              QStringList* problems)
{
    if (!text) {
        return {};
    }
    QString reason;
    const std::optional<QJsonArray> array = JsonArrayText::decode(*text, &reason);
    if (!array) {
        if (problems) {
            problems->append(reason);
        }
        return {};
    }
    QList<FocusSessionEvent> events;
    for (qsizetype i = 0; i < array->size(); ++i) {
        QString problem;
        if (auto event = decodeEvent(array->at(i), &problem)) {
            events.append(std::move(*event));
        } else if (problems) {
            problems->append(QStringLiteral("event %1: %2").arg(i).arg(problem));
        }
    }
    return events;
}

bool FocusSessionRepository::applyRemoteRow(const RemoteValues& values) const
{
    return m_table.applyRemoteRow(values);
}

std::optional<FocusSession> FocusSessionRepository::decodeRow(const SqlRow& row, QString* error)
{
    RowReader reader(row);
    FocusSession session;
    session.id = reader.id(QStringLiteral("id"));
    session.title = reader.text(QStringLiteral("title"));
    session.startTime = reader.instant(QStringLiteral("start_time"));
    if (!reader.ok()) {
        return reader.finish(std::move(session), error);
    }
    session.endTime = reader.optionalInstant(QStringLiteral("end_time"));
    session.pausedAt = reader.optionalInstant(QStringLiteral("paused_at"));
    session.habitId = reader.optionalId(QStringLiteral("habit_id"));
    // Rows from before updated_at existed hold the empty text there.
    session.updatedAt = reader.optionalInstant(QStringLiteral("updated_at")).value_or(session.startTime);
    session.deletedAt = reader.optionalInstant(QStringLiteral("deleted_at"));
    session.duration = reader.optionalReal(QStringLiteral("duration")).value_or(0);
    session.isPaused = reader.flag(QStringLiteral("is_paused"));
    session.totalPausedTime = reader.optionalReal(QStringLiteral("total_paused_time")).value_or(0);
    QStringList problems;
    session.events = decodeEvents(reader.optionalText(QStringLiteral("events")), &problems);
    for (const QString& problem : problems) {
        Log::write(QStringLiteral("⚠️ [Focus] Session %1: dropped unreadable events (%2)")
                       .arg(UuidText::format(session.id), Log::printable(problem)));
    }
    session.distractionTimeSeconds =
        reader.optionalInteger(QStringLiteral("distraction_time_seconds")).value_or(0);
    return reader.finish(std::move(session), error);
}

} // namespace lirn
