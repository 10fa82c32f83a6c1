/*
 * Picks the one sentence a weekly summary shows by testing its comparisons in a fixed order and
 * returning at the first that holds, so a large focus change hides any habit or task news.
 */
#include "analytics/WeeklySummaryData.h"

#include "analytics/AnalyticsFormat.h"

#include <cmath>

namespace lirn {

namespace {

constexpr double kNotableFocusChangeSeconds = 1800;
constexpr double kNotableHabitRateGain = 0.1;
constexpr double kExcellentHabitRate = 0.8;

} // namespace

QString WeeklySummaryData::insight() const
{
    // Example: 10000 s this week against 7000 s last gives 3000, past the half-hour threshold, so
    // the first branch reports that difference.
    const double delta = thisWeekFocusSeconds - lastWeekFocusSeconds;
    if (delta > kNotableFocusChangeSeconds) {
        return QStringLiteral("You focused ") + formatHours(std::abs(delta)) +
               QStringLiteral(" more than last week");
    }
    if (delta < -kNotableFocusChangeSeconds) {
        return QStringLiteral("Focus time is down - ") + formatHours(std::abs(delta)) +
               QStringLiteral(" less than last week");
    }
    if (thisWeekHabitsRate - lastWeekHabitsRate > kNotableHabitRateGain) {
        return QStringLiteral("Habit consistency improved this week");
    }
    if (thisWeekHabitsRate > kExcellentHabitRate) {
        return QStringLiteral("Excellent habit consistency this week");
    }
    if (thisWeekTasksCompleted > lastWeekTasksCompleted) {
        return QStringLiteral("More productive on tasks than last week");
    }
    return QStringLiteral("Keep building your routine");
}

} // namespace lirn
