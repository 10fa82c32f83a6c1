#pragma once

#include "model/AdaptiveColor.h"

#include <QString>

namespace lirn {

// The setting that holds the daily focus goal in minutes; absent or not above 0 means the default.
inline constexpr char kDailyGoalMinutesSettingsKey[] = "lirn.focus.dailyGoalMinutes";
inline constexpr qint64 kDefaultDailyGoalMinutes = 180;

// Today's score from 0 to 100: up to 40 points for habits, 40 for focus and 20 for tasks.
struct DailyScore
{
    int score = 0;
    double habitsPoints = 0;
    double focusPoints = 0;
    double tasksPoints = 0;

    // What the day's figures are worth; goalMinutes not above 0 means the default goal.
    static DailyScore compute(qint64 totalHabits, qint64 habitsCompletedToday, double focusSecondsToday,
                              qint64 goalMinutes, qint64 tasksCompletedToday, qint64 totalTasksForToday);
    // With nothing scheduled, each task completed today is worth 4 points; otherwise the share
    // of the scheduled ones. At most 20 either way.
    static double tasksPointsFor(qint64 tasksCompletedToday, qint64 totalTasksForToday);

    // "Exceptional", "Strong day", "Building", "Getting started" or "Start your day".
    static QString label(int score);
    // Green, blue, amber or grey; the bands differ from the label's.
    static AdaptiveColor color(int score);

    bool operator==(const DailyScore&) const = default;
};

} // namespace lirn
