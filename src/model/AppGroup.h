#pragma once

#include "core/JsonDateStrategy.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace lirn {

// A named set of application ids that count as distracting while the group is a session's
// filter. Equal and hashed by id alone; sameContent compares every field (a store that must
// notice a rename uses it).
struct AppGroup
{
    QUuid id{};
    QString name{};
    QStringList bundleIDs{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<QDateTime> deletedAt{};

    bool operator==(const AppGroup& other) const { return id == other.id; }
    bool sameContent(const AppGroup& other) const;

    // "id", "name" and "bundleIDs" are required. Missing or unreadable dates do not fail the
    // read: createdAt and updatedAt become now (read separately), deletedAt stays absent.
    static std::optional<AppGroup> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                            QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;
};

inline size_t qHash(const AppGroup& group, size_t seed = 0) noexcept
{
    return qHash(group.id, seed);
}

} // namespace lirn

template<> struct std::hash<lirn::AppGroup>
{
    size_t operator()(const lirn::AppGroup& group) const noexcept { return qHash(group.id); }
};
