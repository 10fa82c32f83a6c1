#pragma once

#include "core/JsonDateStrategy.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// A one-off action with an optional priority, due date, project tag and goal.
struct AppTask
{
    enum class Priority
    {
        low,
        medium,
        high,
    };

    QUuid id{};
    QString title{};
    bool isCompleted = false;
    std::optional<Priority> priority{};
    std::optional<QDateTime> dueDate{};
    std::optional<QString> projectTag{};
    std::optional<QUuid> goalId{};
    // The focus session during which the task was completed.
    std::optional<QUuid> focusSessionId{};
    // The tasks table has no column for it, so a task read from the database has none.
    std::optional<QUuid> userId{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<QDateTime> deletedAt{};
    qint64 sortOrder = 0;

    bool operator==(const AppTask&) const = default;

    // Every required key present and of its kind, a priority among its raw values; otherwise
    // nothing (and the reason in *error).
    static std::optional<AppTask> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                           QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;
};

// "low", "medium", "high".
QString rawValue(AppTask::Priority priority);
std::optional<AppTask::Priority> priorityFromRaw(QStringView raw);
// low, medium, high.
QList<AppTask::Priority> allPriorities();

} // namespace lirn
