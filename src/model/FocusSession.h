#pragma once

#include "core/JsonDateStrategy.h"
#include "model/FocusSessionEvent.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// One timed block of work with its timeline. It runs while endTime is absent. Deliberately
// without equality: two snapshots of a running session are compared by the fields a caller
// cares about, never as a whole.
struct FocusSession
{
    QUuid id{};
    QString title{};
    QDateTime startTime{};
    std::optional<QDateTime> endTime{};
    // Seconds of active focus; 0 while running, the elapsed time at the end.
    double duration = 0;
    bool isPaused = false;
    // When the current pause began; absent when not paused.
    std::optional<QDateTime> pausedAt{};
    // Seconds of the pauses already ended.
    double totalPausedTime = 0;
    // Oldest first; new events are appended.
    QList<FocusSessionEvent> events{};
    qint64 distractionTimeSeconds = 0;
    std::optional<QUuid> habitId{};
    QDateTime updatedAt{};
    std::optional<QDateTime> deletedAt{};

    // A running session started now, with its sessionStarted event.
    static FocusSession newSession(const QString& title);

    // Appends an event stamped now; no other field changes (not even updatedAt).
    void addEvent(FocusSessionEvent::EventType type,
                  const std::optional<FocusSessionEvent::Metadata>& metadata = std::nullopt);

    // Seconds of active focus: the stored duration once ended, otherwise the time since the
    // start less the pauses, the running one included. Not clamped.
    double elapsedTime() const;
    double elapsedTime(const QDateTime& now) const;

    // The milestone kinds due at this many whole minutes that the timeline does not hold yet,
    // in ascending order.
    QList<FocusSessionEvent::EventType> milestonesReached(qint64 minutes) const;

    // "05:07" below an hour, "1:02:03" from an hour on.
    QString formattedDuration() const;
    QString formattedDuration(const QDateTime& now) const;

    static std::optional<FocusSession> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                                QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;
};

} // namespace lirn
