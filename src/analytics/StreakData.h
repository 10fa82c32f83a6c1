#pragma once

#include "model/HabitColor.h"

#include <QString>
#include <QUuid>

namespace lirn {

// One habit's streak figures.
struct StreakData
{
    QUuid id{};
    QUuid habitId{};
    QString habitName{};
    HabitColor habitColor = HabitColor::blue;
    // Consecutive completed days ending today or yesterday.
    qint64 currentStreak = 0;
    // Longest run of consecutive completed days ever.
    qint64 longestStreak = 0;
    // Distinct completion days of the last 30 days, divided by 30.
    double completionRate30Days = 0;

    bool operator==(const StreakData&) const = default;
};

} // namespace lirn
