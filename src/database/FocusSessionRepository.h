#pragma once

#include "database/EntityTable.h"
#include "model/FocusSession.h"

#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// The focus_sessions table as FocusSession records, the event list kept as one JSON array, and
// a habit's net focus: duration less distraction seconds, never below 0, over ended sessions.
// Safe to call from the focus-session write thread as well as the main thread.
class FocusSessionRepository
{
public:
    explicit FocusSessionRepository(std::shared_ptr<DatabaseManager> db);

    static const TableColumns& columns();
    const EntityTable& table() const { return m_table; }

    DatabaseManager& db() const { return m_table.db(); }

    // Active sessions, latest start first.
    QList<FocusSession> fetchAll() const;
    std::optional<FocusSession> fetchById(const QUuid& id) const;
    // Updates the active row with the session's id, else inserts; queued with it.
    bool save(const FocusSession& session) const;
    // created_at is the time of the call; updated_at is the record's own.
    bool insert(const FocusSession& session) const;
    bool update(const FocusSession& session) const;
    bool softDelete(const QUuid& id) const;

    // Sessions that started today (local time) count wholly for today.
    qint64 focusSecondsForHabitOnDay(const QUuid& habitId) const;
    qint64 totalFocusSecondsForHabit(const QUuid& habitId) const;

    // A pulled row in local form; see EntityTable::applyRemoteRow.
    bool applyRemoteRow(const RemoteValues& values) const;

    static std::optional<FocusSession> decodeRow(const SqlRow& row, QString* error = nullptr);
    // Timestamps in whole seconds.
    static QString encodeEvents(const QList<FocusSessionEvent>& events);
    // An event that does not read is dropped on its own; the others are kept. Timestamps may carry
    // fractional seconds.
    static QList<FocusSessionEvent> decodeEvents(const std::optional<QString>& text,
                                                 QStringList* problems = nullptr);
    // A double truncated toward zero, an integer as it is, anything else 0.
    static qint64 readInt(const SqlValue& value);

private:
    qint64 netFocus(const QString& sql, const SqlParameters& parameters) const;

    EntityTable m_table;
};

} // namespace lirn
