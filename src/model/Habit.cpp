/*
 * Converts a habit to and from a JSON object of thirteen keys, with instants in the caller's date
 * strategy. The colour travels as its raw string through rawValue and habitColorFromRaw, so it
 * shares the colour table's spelling. description, deletedAt and userId are optional, and the
 * other keys use the plain readers. Keys must match between the two functions for a written habit
 * to read back.
 */
#include "model/Habit.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace lirn {

std::optional<Habit> Habit::fromJson(const QJsonObject& object, JsonDateStrategy dates, QString* error)
{
    JsonReader reader(object, dates);
    Habit habit{
        .id = reader.uuid(QStringLiteral("id")),
        .name = reader.string(QStringLiteral("name")),
        .description = reader.optionalString(QStringLiteral("description")),
        .color = reader.enumeration<HabitColor>(QStringLiteral("color"), habitColorFromRaw),
        .targetFocusSeconds = reader.integer(QStringLiteral("targetFocusSeconds")),
        .weeklyFrequencyGoal = reader.integer(QStringLiteral("weeklyFrequencyGoal")),
        .autoCompleteFromFocus = reader.boolean(QStringLiteral("autoCompleteFromFocus")),
        .sortOrder = reader.integer(QStringLiteral("sortOrder")),
        .createdAt = reader.instant(QStringLiteral("createdAt")),
        .updatedAt = reader.instant(QStringLiteral("updatedAt")),
        .isArchived = reader.boolean(QStringLiteral("isArchived")),
        .deletedAt = reader.optionalInstant(QStringLiteral("deletedAt")),
        .userId = reader.optionalUuid(QStringLiteral("userId")),
    };
    return reader.finish(std::move(habit), error);
}

QJsonObject Habit::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("name"), name);
    writer.putOptional(QStringLiteral("description"), description);
    writer.put(QStringLiteral("color"), rawValue(color));
    writer.put(QStringLiteral("targetFocusSeconds"), targetFocusSeconds);
    writer.put(QStringLiteral("weeklyFrequencyGoal"), weeklyFrequencyGoal);
    writer.put(QStringLiteral("autoCompleteFromFocus"), autoCompleteFromFocus);
    writer.put(QStringLiteral("sortOrder"), sortOrder);
    writer.put(QStringLiteral("createdAt"), createdAt);
    writer.put(QStringLiteral("updatedAt"), updatedAt);
    writer.put(QStringLiteral("isArchived"), isArchived);
    writer.putOptional(QStringLiteral("deletedAt"), deletedAt);
    writer.putOptional(QStringLiteral("userId"), userId);
    return writer.object();
}

} // namespace lirn
