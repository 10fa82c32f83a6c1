/*
 * Converts a goal to and from a JSON object of eleven keys, with instants in the caller's date
 * strategy. description, dueDate, completedAt and deletedAt are optional: they are read with the
 * optional readers and written with putOptional, while the rest use the plain readers. Each key
 * string appears in both fromJson and toJson, so renaming it on one side alone would stop stored
 * goals from reading back.
 */
#include "model/Goal.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace lirn {

std::optional<Goal> Goal::fromJson(const QJsonObject& object, JsonDateStrategy dates, QString* error)
{
    JsonReader reader(object, dates);
    Goal goal{
        .id = reader.uuid(QStringLiteral("id")),
        .title = reader.string(QStringLiteral("title")),
        .description = reader.optionalString(QStringLiteral("description")),
        .color = reader.string(QStringLiteral("color")),
        .dueDate = reader.optionalInstant(QStringLiteral("dueDate")),
        .isCompleted = reader.boolean(QStringLiteral("isCompleted")),
        .completedAt = reader.optionalInstant(QStringLiteral("completedAt")),
        .sortOrder = reader.integer(QStringLiteral("sortOrder")),
        .createdAt = reader.instant(QStringLiteral("createdAt")),
        .updatedAt = reader.instant(QStringLiteral("updatedAt")),
        .deletedAt = reader.optionalInstant(QStringLiteral("deletedAt")),
    };
    // Nothing here checks that completedAt agrees with isCompleted or that color has the "#RRGGBB"
    // form; both are taken as read.
    return reader.finish(std::move(goal), error);
}

QJsonObject Goal::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("title"), title);
    writer.putOptional(QStringLiteral("description"), description);
    writer.put(QStringLiteral("color"), color);
    writer.putOptional(QStringLiteral("dueDate"), dueDate);
    writer.put(QStringLiteral("isCompleted"), isCompleted);
    writer.putOptional(QStringLiteral("completedAt"), completedAt);
    writer.put(QStringLiteral("sortOrder"), sortOrder);
    writer.put(QStringLiteral("createdAt"), createdAt);
    writer.put(QStringLiteral("updatedAt"), updatedAt);
    writer.putOptional(QStringLiteral("deletedAt"), deletedAt);
    return writer.object();
}

} // namespace lirn
