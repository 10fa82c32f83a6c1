#pragma once

#include "core/JsonDateStrategy.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// A named quick-fill for the session name on the sheet that starts a focus session.
struct FocusSessionPreset
{
    QUuid id{};
    QString name{};
    qint64 sortOrder = 0;
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<QDateTime> deletedAt{};

    bool operator==(const FocusSessionPreset&) const = default;

    static std::optional<FocusSessionPreset> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                                      QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;
};

} // namespace lirn
