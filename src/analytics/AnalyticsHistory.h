#pragma once

#include "analytics/StreakLengths.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lirn {

// The figures of the whole history, read together: they share their passes over the tables.
struct AnalyticsHistory
{
    // What the figures depend on besides the clock's day: every write through the connection
    // raises its change count, and a commit by any other connection raises the data version.
    struct Stamp
    {
        qint64 changes = 0;
        qint64 dataVersion = 0;
        qint64 today = 0;

        bool operator==(const Stamp&) const = default;
    };

    double lifetimeNetFocusSeconds = 0;
    std::optional<QString> bestFocusWeekdayName{};
    qint64 lifetimeCompletionCount = 0;
    qint64 activeDayCount = 0;
    // By habit id as stored; a habit without completions has none.
    QHash<QString, StreakLengths> streaks{};
};

} // namespace lirn
