#include "sync/SupabaseSession.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <QJsonDocument>

#include <limits>

namespace lirn {

bool SupabaseSession::expiresWithin(qint64 seconds, const QDateTime& now) const
{
    if (!expiresAt) {
        return false;
    }
    // Far-off expiries (from a damaged or hostile store) must not overflow the millisecond sum.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 2000;
    if (*expiresAt > kLimit) {
        return false;
    }
    if (*expiresAt < -kLimit) {
        return true;
    }
    // In milliseconds, so an expiry in the current second already counts as reached.
    return now.toMSecsSinceEpoch() + seconds * 1000 >= *expiresAt * 1000;
}

QJsonObject SupabaseSession::toJson() const
{
    JsonWriter writer;
    writer.put(QStringLiteral("access_token"), accessToken);
    writer.put(QStringLiteral("refresh_token"), refreshToken);
    writer.putOptional(QStringLiteral("expires_at"), expiresAt);
    writer.put(QStringLiteral("user"), user.toJson());
    return writer.object();
}

QByteArray SupabaseSession::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<SupabaseSession> SupabaseSession::fromJson(const QJsonObject& object)
{
    JsonReader reader(object);
    SupabaseSession session;
    session.accessToken = reader.string(QStringLiteral("access_token"));
    session.refreshToken = reader.string(QStringLiteral("refresh_token"));
    session.expiresAt = reader.optionalInteger(QStringLiteral("expires_at"));
    const std::optional<QJsonObject> userObject = reader.optionalObject(QStringLiteral("user"));
    if (!reader.ok() || !userObject) {
        return std::nullopt;
    }
    const std::optional<SupabaseUser> user = SupabaseUser::fromJson(*userObject);
    if (!user) {
        return std::nullopt;
    }
    session.user = *user;
    return session;
}

std::optional<SupabaseSession> SupabaseSession::fromJsonBytes(const QByteArray& bytes)
{
    const std::optional<QJsonObject> object = JsonReader::parseObject(bytes);
    if (!object) {
        return std::nullopt;
    }
    return fromJson(*object);
}

} // namespace lirn
