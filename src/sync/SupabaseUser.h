#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// The backend's user: "id" (a UUID, written upper case, read in any case) and an optional "email".
struct SupabaseUser
{
    QUuid id;
    std::optional<QString> email;

    bool operator==(const SupabaseUser&) const = default;

    QJsonObject toJson() const;
    // Nothing when "id" is missing or not a UUID, or "email" is not text; other keys are ignored.
    static std::optional<SupabaseUser> fromJson(const QJsonObject& object);
};

} // namespace lirn
