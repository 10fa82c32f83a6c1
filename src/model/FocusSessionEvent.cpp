/*
 * Maps focus-session event kinds to their stored strings and display titles, and converts single
 * events and whole timelines to and from JSON. One table of kinds and strings serves writing
 * (rawValue), reading (eventTypeFromRaw) and listing (allEventTypes), so the JSON text and the
 * enum stay in step. fromJson and toJson handle one object with the same four keys; listFromJson
 * and listToJson loop over them and keep the array order.
 */
#include "model/FocusSessionEvent.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "model/RawValueTable.h"

namespace lirn {

namespace {

using EventType = FocusSessionEvent::EventType;

// toJson writes these strings and fromJson accepts them, so changing one makes every event already
// stored under the old string unreadable.
constexpr RawValueTable<EventType, 13> kEventTypes({{
    {EventType::sessionStarted, "session_started"},
    {EventType::sessionPaused, "session_paused"},
    {EventType::sessionResumed, "session_resumed"},
    {EventType::sessionEnded, "session_ended"},
    {EventType::milestone30Min, "milestone_30min"},
    {EventType::milestone60Min, "milestone_60min"},
    {EventType::milestone90Min, "milestone_90min"},
    {EventType::milestone120Min, "milestone_120min"},
    {EventType::milestone150Min, "milestone_150min"},
    {EventType::milestone180Min, "milestone_180min"},
    {EventType::distractingAppOpened, "distracting_app_opened"},
    {EventType::taskCompleted, "task_completed"},
    {EventType::habitCompleted, "habit_completed"},
}});

} // namespace

QString rawValue(FocusSessionEvent::EventType type)
{
    return kEventTypes.rawValue(type);
}

std::optional<FocusSessionEvent::EventType> eventTypeFromRaw(QStringView raw)
{
    return kEventTypes.fromRaw(raw);
}

QList<FocusSessionEvent::EventType> allEventTypes()
{
    return kEventTypes.allCases();
}

bool isMilestone(FocusSessionEvent::EventType type)
{
    using Type = FocusSessionEvent::EventType;
    // Relies on the six milestones being declared next to each other in ascending order.
    // milestone90Min falls inside the range, while sessionEnded before it and distractingAppOpened
    // after it fall outside. A kind inserted between them would count as a milestone.
    return type >= Type::milestone30Min && type <= Type::milestone180Min;
}

QString displayTitle(FocusSessionEvent::EventType type)
{
    switch (type) {
    case EventType::sessionStarted:
        return QStringLiteral("Session Started");
    case EventType::sessionPaused:
        return QStringLiteral("Session Paused");
    case EventType::sessionResumed:
        return QStringLiteral("Session Resumed");
    case EventType::sessionEnded:
        return QStringLiteral("Session Ended");
    case EventType::milestone30Min:
        return QStringLiteral("30 Minutes Focused");
    case EventType::milestone60Min:
        return QStringLiteral("1 Hour Focused");
    case EventType::milestone90Min:
        return QStringLiteral("1.5 Hours Focused");
    case EventType::milestone120Min:
        return QStringLiteral("2 Hours Focused");
    case EventType::milestone150Min:
        return QStringLiteral("2.5 Hours Focused");
    case EventType::milestone180Min:
        return QStringLiteral("3 Hours Focused");
    case EventType::distractingAppOpened:
        return QStringLiteral("Distraction Detected");
    case EventType::taskCompleted:
        return QStringLiteral("Task Completed");
    case EventType::habitCompleted:
        return QStringLiteral("Habit Goal Reached");
    }
    // Reached only for a value outside the declared kinds, such as one cast from an integer; it
    // yields an empty title.
    return {};
}

std::optional<FocusSessionEvent> FocusSessionEvent::fromJson(const QJsonObject& object,
                                                             JsonDateStrategy dates, QString* error)
{
    JsonReader reader(object, dates);
    // id, timestamp and type use the plain readers and metadata uses the optional one, matching
    // toJson, which writes metadata with putOptional.
    FocusSessionEvent event{
        .id = reader.uuid(QStringLiteral("id")),
        .timestamp = reader.instant(QStringLiteral("timestamp")),
        .type = reader.enumeration<EventType>(QStringLiteral("type"), eventTypeFromRaw),
        .metadata = reader.optionalStringMap(QStringLiteral("metadata")),
    };
    return reader.finish(std::move(event), error);
}

QJsonObject FocusSessionEvent::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("timestamp"), timestamp);
    writer.put(QStringLiteral("type"), rawValue(type));
    writer.putOptional(QStringLiteral("metadata"), metadata);
    return writer.object();
}

std::optional<QList<FocusSessionEvent>>
FocusSessionEvent::listFromJson(const QJsonArray& array, JsonDateStrategy dates, QString* error)
{
    QList<FocusSessionEvent> events;
    events.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue item = array.at(i);
        QString reason;
        // A non-object item never reaches fromJson, so reason stays empty and the message below
        // supplies its own text.
        const auto event = item.isObject() ? fromJson(item.toObject(), dates, &reason) : std::nullopt;
        if (!event) {
            // The index is zero-based, so a number in the third slot gives "event 2: not an
            // object". Reading stops at the first bad item, and no partial list is returned.
            if (error) {
                *error = QStringLiteral("event %1: %2")
                             .arg(i)
                             .arg(item.isObject() ? reason : QStringLiteral("not an object"));
            }
            return std::nullopt;
        }
        events.append(*event);
    }
    return events;
}

QJsonArray FocusSessionEvent::listToJson(const QList<FocusSessionEvent>& events, JsonDateStrategy dates)
{
    QJsonArray array;
    for (const FocusSessionEvent& event : events) {
        array.append(event.toJson(dates));
    }
    return array;
}

} // namespace lirn
