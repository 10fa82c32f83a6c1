#pragma once

#include "core/JsonDateStrategy.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// A larger thing the user works toward, with a colour and an optional due date.
struct Goal
{
    QUuid id{};
    QString title{};
    std::optional<QString> description{};
    // "#RRGGBB".
    QString color{};
    std::optional<QDateTime> dueDate{};
    bool isCompleted = false;
    std::optional<QDateTime> completedAt{};
    qint64 sortOrder = 0;
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<QDateTime> deletedAt{};

    bool operator==(const Goal&) const = default;

    static std::optional<Goal> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                        QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;
};

} // namespace lirn
