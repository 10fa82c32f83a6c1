#include "sync/SupabaseUser.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace lirn {

QJsonObject SupabaseUser::toJson() const
{
    JsonWriter writer;
    writer.put(QStringLiteral("id"), id);
    writer.putOptional(QStringLiteral("email"), email);
    return writer.object();
}

std::optional<SupabaseUser> SupabaseUser::fromJson(const QJsonObject& object)
{
    JsonReader reader(object);
    SupabaseUser user;
    user.id = reader.uuid(QStringLiteral("id"));
    user.email = reader.optionalString(QStringLiteral("email"));
    if (!reader.ok()) {
        return std::nullopt;
    }
    return user;
}

} // namespace lirn
