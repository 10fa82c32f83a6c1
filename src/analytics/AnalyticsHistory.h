#pragma once

#include "analytics/StreakLengths.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lirn {

// The figures of the whole history, read together: they share their passes over the tables.
struct AnalyticsHistory
{
    double lifetimeNetFocusSeconds = 0;
    std::optional<QString> bestFocusWeekdayName{};
    qint64 lifetimeCompletionCount = 0;
    qint64 activeDayCount = 0;
    // By habit id as stored; a habit without completions has none.
    QHash<QString, StreakLengths> streaks{};
};

} // namespace lirn
