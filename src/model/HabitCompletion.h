#pragma once

#include "core/JsonDateStrategy.h"
#include "model/CompletionSource.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// One day's completion of a habit. A completion by hand is not automatic, has the source
// manual and no focus session; one made from focus time is automatic, focusAuto, with the
// session's id.
struct HabitCompletion
{
    QUuid id{};
    QUuid habitId{};
    // Its local calendar day is the day the completion counts for.
    QDateTime completedAt{};
    std::optional<QString> note{};
    bool isAutomatic = false;
    CompletionSource completionSource = CompletionSource::manual;
    std::optional<QUuid> focusSessionId{};
    QDateTime updatedAt{};
    std::optional<QDateTime> deletedAt{};

    bool operator==(const HabitCompletion&) const = default;

    static std::optional<HabitCompletion> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                                   QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;
};

} // namespace lirn
