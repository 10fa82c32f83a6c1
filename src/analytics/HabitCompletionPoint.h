#pragma once

#include <QDateTime>
#include <QUuid>

namespace lirn {

// One local day of the completion series.
struct HabitCompletionPoint
{
    QUuid id{};
    // Local midnight that starts the day.
    QDateTime date{};
    // Distinct habits completed that day (habits no longer shown included).
    qint64 completionCount = 0;
    // The number of habits the figures were computed for, at least 1.
    qint64 totalHabits = 1;

    bool operator==(const HabitCompletionPoint&) const = default;
};

} // namespace lirn
