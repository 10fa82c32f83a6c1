#pragma once

#include "sync/SupabaseUser.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace lirn {

// A signed-in session as the token endpoint answers it and as the secret store keeps it:
// "access_token", "refresh_token", optional "expires_at" (whole seconds since 1970) and "user".
struct SupabaseSession
{
    QString accessToken;
    QString refreshToken;
    std::optional<qint64> expiresAt;
    SupabaseUser user;

    bool operator==(const SupabaseSession&) const = default;

    // Expired when the current time is at or past expiresAt; a session without one never expires.
    bool isExpired(const QDateTime& now) const { return expiresWithin(0, now); }
    bool expiresWithin(qint64 seconds, const QDateTime& now) const;

    QJsonObject toJson() const;
    // Compact UTF-8 JSON, the stored form.
    QByteArray toJsonBytes() const;
    // Nothing when a required key is missing or any listed key has the wrong kind ("expires_at"
    // as text or with a fraction); keys not listed are ignored.
    static std::optional<SupabaseSession> fromJson(const QJsonObject& object);
    static std::optional<SupabaseSession> fromJsonBytes(const QByteArray& bytes);
};

} // namespace lirn
