#pragma once

#include <QtGlobal>

#include <vector>

namespace lirn {

// A habit's current and longest runs of consecutive completed days.
struct StreakLengths
{
    qint64 current = 0;
    qint64 longest = 0;

    // From the habit's completion days as julian day numbers, ascending and without repeats. The
    // current run is the one that holds the newest day not after today, and counts only while that
    // day is today or yesterday: a completion dated after today (synced from a device in a later
    // time zone) neither ends nor extends it.
    static StreakLengths of(const std::vector<qint64>& days, qint64 today);

    bool operator==(const StreakLengths&) const = default;
};

} // namespace lirn
