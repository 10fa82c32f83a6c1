#pragma once

#include "analytics/StreakLengths.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace lirn {

// The figures of the whole history, read together: they share their passes over the tables. None
// depends on the clock, so they stay true across a day change until the database changes.
struct AnalyticsHistory
{
    // What the figures depend on: every write through the connection raises its change count, and
    // a commit by any other connection raises the data version.
    struct Stamp
    {
        qint64 changes = 0;
        qint64 dataVersion = 0;

        bool operator==(const Stamp&) const = default;
    };

    double lifetimeNetFocusSeconds = 0;
    std::optional<QString> bestFocusWeekdayName{};
    qint64 lifetimeCompletionCount = 0;
    qint64 activeDayCount = 0;
    // Each habit's completion days as julian day numbers, ascending and without repeats, by habit
    // id as stored; a habit without completions has none. The streaks are measured from them
    // against the day they are asked for.
    QHash<QString, std::vector<qint64>> completionDays{};

    StreakLengths streakLengths(const QString& habitId, qint64 today) const
    {
        const auto days = completionDays.constFind(habitId);
        return days != completionDays.cend() ? StreakLengths::of(*days, today) : StreakLengths{};
    }

    bool operator==(const AnalyticsHistory&) const = default;
};

} // namespace lirn
