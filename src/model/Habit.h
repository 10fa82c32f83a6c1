#pragma once

#include "core/JsonDateStrategy.h"
#include "model/HabitColor.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// A recurring daily action with a colour, a weekly frequency goal and a daily focus-time target.
struct Habit
{
    QUuid id{};
    QString name{};
    std::optional<QString> description{};
    HabitColor color = HabitColor::blue;
    // Seconds of focus a day that complete the habit when autoCompleteFromFocus is set.
    qint64 targetFocusSeconds = 0;
    qint64 weeklyFrequencyGoal = 0;
    bool autoCompleteFromFocus = false;
    qint64 sortOrder = 0;
    QDateTime createdAt{};
    QDateTime updatedAt{};
    bool isArchived = false;
    std::optional<QDateTime> deletedAt{};
    // The habits table has no column for it, so a habit read from the database has none.
    std::optional<QUuid> userId{};

    bool operator==(const Habit&) const = default;

    static std::optional<Habit> fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                         QString* error = nullptr);
    QJsonObject toJson(JsonDateStrategy dates) const;
};

} // namespace lirn
