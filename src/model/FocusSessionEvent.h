#pragma once

#include "core/JsonDateStrategy.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// One entry of a focus session's timeline.
struct FocusSessionEvent
{
    enum class EventType
    {
        sessionStarted,
        sessionPaused,
        sessionResumed,
        sessionEnded,
        milestone30Min,
        milestone60Min,
        milestone90Min,
        milestone120Min,
        milestone150Min,
        milestone180Min,
        distractingAppOpened,
        taskCompleted,
        habitCompleted,
    };

    // Keys written: "app" on distractingAppOpened, "title" on taskCompleted, "habitId" on
    // habitCompleted.
    using Metadata = QMap<QString, QString>;

    QUuid id{};
    QDateTime timestamp{};
    EventType type = EventType::sessionStarted;
    std::optional<Metadata> metadata{};

    bool operator==(const FocusSessionEvent&) const = default;

    static std::optional<FocusSessionEvent> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                                     QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;

    // A whole timeline as one JSON array. One unreadable event makes the whole list unreadable.
    static std::optional<QList<FocusSessionEvent>>
    listFromJson(const QJsonArray& array, JsonDateStrategy dates, QString* error = nullptr);
    static QJsonArray listToJson(const QList<FocusSessionEvent>& events, JsonDateStrategy dates);
};

// "session_started", "milestone_30min", "distracting_app_opened", ...
QString rawValue(FocusSessionEvent::EventType type);
// Exactly the thirteen raw values, case-sensitively.
std::optional<FocusSessionEvent::EventType> eventTypeFromRaw(QStringView raw);
// In declaration order.
QList<FocusSessionEvent::EventType> allEventTypes();
// "Session Started", "1.5 Hours Focused", "Distraction Detected", ...
QString displayTitle(FocusSessionEvent::EventType type);
// One of the six minute milestones, 30 to 180.
bool isMilestone(FocusSessionEvent::EventType type);

} // namespace lirn
