#pragma once

#include <QString>

namespace lirn {

// This week against last week.
struct WeeklySummaryData
{
    double thisWeekFocusSeconds = 0;
    double lastWeekFocusSeconds = 0;
    // From 0 to 1.
    double thisWeekHabitsRate = 0;
    double lastWeekHabitsRate = 0;
    qint64 thisWeekTasksCompleted = 0;
    qint64 lastWeekTasksCompleted = 0;

    // One sentence on what changed most; a focus change of more than half an hour comes first.
    QString insight() const;

    bool operator==(const WeeklySummaryData&) const = default;
};

} // namespace lirn
