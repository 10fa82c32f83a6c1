#pragma once

#include "analytics/HabitCompletionPoint.h"
#include "analytics/WeekdayPattern.h"

#include <QList>

namespace lirn {

// The completion figures of one range, from a single pass over its completions.
struct CompletionSeries
{
    QList<HabitCompletionPoint> dailyCounts{};
    QList<WeekdayPattern> weekdayPatterns{};
};

} // namespace lirn
