#include "model/AppGroup.h"

#include "core/Clock.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace lirn {

namespace {

// The instant under key, or nothing when it is missing, null or unreadable under the strategy.
std::optional<QDateTime> tolerantInstant(const QJsonObject& object, const QString& key,
                                         JsonDateStrategy dates)
{
    return JsonReader::instantFromJson(object.value(key), dates);
}

} // namespace

bool AppGroup::sameContent(const AppGroup& other) const
{
    return id == other.id && name == other.name && bundleIDs == other.bundleIDs &&
           createdAt == other.createdAt && updatedAt == other.updatedAt && deletedAt == other.deletedAt;
}

std::optional<AppGroup> AppGroup::fromJson(const QJsonObject& object, JsonDateStrategy dates, QString* error)
{
    JsonReader reader(object, dates);
    AppGroup group{
        .id = reader.uuid(QStringLiteral("id")),
        .name = reader.string(QStringLiteral("name")),
        .bundleIDs = reader.stringArray(QStringLiteral("bundleIDs")),
        .createdAt = tolerantInstant(object, QStringLiteral("createdAt"), dates).value_or(Clock::now()),
        .updatedAt = tolerantInstant(object, QStringLiteral("updatedAt"), dates).value_or(Clock::now()),
        .deletedAt = tolerantInstant(object, QStringLiteral("deletedAt"), dates),
    };
    return reader.finish(std::move(group), error);
}

QJsonObject AppGroup::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("name"), name);
    writer.put(QStringLiteral("bundleIDs"), bundleIDs);
    writer.put(QStringLiteral("createdAt"), createdAt);
    writer.put(QStringLiteral("updatedAt"), updatedAt);
    writer.putOptional(QStringLiteral("deletedAt"), deletedAt);
    return writer.object();
}

} // namespace lirn
