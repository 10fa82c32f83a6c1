/*
 * Converts a HabitCompletion to and from a JSON object, with dates handled by the given
 * JsonDateStrategy. fromJson reads every field through one JsonReader and returns what the
 * reader's finish gives for the built record. toJson writes the same keys through a JsonWriter and
 * uses putOptional for the optional fields.
 */
#include "model/HabitCompletion.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace lirn {

std::optional<HabitCompletion> HabitCompletion::fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                                         QString* error)
{
    JsonReader reader(object, dates);
    // The fields are read inside a designated initializer, which C++ requires to follow the
    // struct's declaration order, so a new field must go in its declared place here.
    HabitCompletion completion{
        .id = reader.uuid(QStringLiteral("id")),
        .habitId = reader.uuid(QStringLiteral("habitId")),
        .completedAt = reader.instant(QStringLiteral("completedAt")),
        .note = reader.optionalString(QStringLiteral("note")),
        .isAutomatic = reader.boolean(QStringLiteral("isAutomatic")),
        .completionSource =
            reader.enumeration<CompletionSource>(QStringLiteral("completionSource"), completionSourceFromRaw),
        .focusSessionId = reader.optionalUuid(QStringLiteral("focusSessionId")),
        .updatedAt = reader.instant(QStringLiteral("updatedAt")),
        .deletedAt = reader.optionalInstant(QStringLiteral("deletedAt")),
    };
    // Each read above only returns a value; whether the record is accepted, and what goes into
    // error, is left to finish.
    return reader.finish(std::move(completion), error);
}

QJsonObject HabitCompletion::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("habitId"), habitId);
    writer.put(QStringLiteral("completedAt"), completedAt);
    writer.putOptional(QStringLiteral("note"), note);
    writer.put(QStringLiteral("isAutomatic"), isAutomatic);
    // The source is written as its raw text, the same form that completionSourceFromRaw turns back
    // into the enum when reading.
    writer.put(QStringLiteral("completionSource"), rawValue(completionSource));
    writer.putOptional(QStringLiteral("focusSessionId"), focusSessionId);
    writer.put(QStringLiteral("updatedAt"), updatedAt);
    writer.putOptional(QStringLiteral("deletedAt"), deletedAt);
    return writer.object();
}

} // namespace lirn
