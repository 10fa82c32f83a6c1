/*
 * Reads and writes a session-name preset as a JSON object of six keys, with instants in the
 * caller's date strategy. Only deletedAt is optional. The key names in fromJson and toJson must
 * stay identical for stored presets to read back.
 */
#include "model/FocusSessionPreset.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace lirn {

std::optional<FocusSessionPreset> FocusSessionPreset::fromJson(const QJsonObject& object,
                                                               JsonDateStrategy dates, QString* error)
{
    JsonReader reader(object, dates);
    FocusSessionPreset preset{
        .id = reader.uuid(QStringLiteral("id")),
        .name = reader.string(QStringLiteral("name")),
        .sortOrder = reader.integer(QStringLiteral("sortOrder")),
        .createdAt = reader.instant(QStringLiteral("createdAt")),
        .updatedAt = reader.instant(QStringLiteral("updatedAt")),
        .deletedAt = reader.optionalInstant(QStringLiteral("deletedAt")),
    };
    return reader.finish(std::move(preset), error);
}

QJsonObject FocusSessionPreset::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("name"), name);
    writer.put(QStringLiteral("sortOrder"), sortOrder);
    writer.put(QStringLiteral("createdAt"), createdAt);
    writer.put(QStringLiteral("updatedAt"), updatedAt);
    writer.putOptional(QStringLiteral("deletedAt"), deletedAt);
    return writer.object();
}

} // namespace lirn
