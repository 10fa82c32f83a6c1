/*
 * Turns today's habit, focus and task figures into a score and its three parts, and maps a score
 * to a label and a colour through fixed bands.
 */
#include "analytics/DailyScore.h"

#include "analytics/AnalyticsPalette.h"
#include "model/HabitColor.h"

#include <algorithm>

namespace lirn {

namespace {

constexpr double kHabitsMaximum = 40;
constexpr double kFocusMaximum = 40;
constexpr double kTasksMaximum = 20;
constexpr double kPointsPerUnscheduledTask = 4;

} // namespace

DailyScore DailyScore::compute(qint64 totalHabits, qint64 habitsCompletedToday, double focusSecondsToday,
                               qint64 goalMinutes, qint64 tasksCompletedToday, qint64 totalTasksForToday)
{
    // With no habits the habit part is 0, not a division by zero; 3 of 4 habits done gives 30
    // points.
    const double habits =
        totalHabits < 1 ? 0 : double(habitsCompletedToday) / double(totalHabits) * kHabitsMaximum;
    // With the default 180 minutes, 90 minutes of focus gives 5400 / 10800 * 40 = 20 points, and
    // anything past the goal stays at 40.
    const double goalSeconds = double(goalMinutes > 0 ? goalMinutes : kDefaultDailyGoalMinutes) * 60;
    const double focus = std::min(focusSecondsToday / goalSeconds * kFocusMaximum, kFocusMaximum);
    const double tasks = tasksPointsFor(tasksCompletedToday, totalTasksForToday);
    // Truncated, not rounded: 89.99 is not yet 90.
    const int score = int(tasks + (habits + focus));
    return DailyScore{score, habits, focus, tasks};
}

double DailyScore::tasksPointsFor(qint64 tasksCompletedToday, qint64 totalTasksForToday)
{
    // With nothing scheduled, completed tasks still count: 3 give 12 points, and 6 would give 24
    // but are capped at 20.
    if (totalTasksForToday < 1) {
        return std::min(double(tasksCompletedToday) * kPointsPerUnscheduledTask, kTasksMaximum);
    }
    return std::min(double(tasksCompletedToday) / double(totalTasksForToday) * kTasksMaximum, kTasksMaximum);
}

QString DailyScore::label(int score)
{
    if (score >= 90 && score <= 100) {
        return QStringLiteral("Exceptional");
    }
    if (score >= 70 && score <= 89) {
        return QStringLiteral("Strong day");
    }
    if (score >= 50 && score <= 69) {
        return QStringLiteral("Building");
    }
    if (score >= 25 && score <= 49) {
        return QStringLiteral("Getting started");
    }
    // Scores below 25, and any outside 0 to 100, fall through to here.
    return QStringLiteral("Start your day");
}

AdaptiveColor DailyScore::color(int score)
{
    if (score >= 80 && score <= 100) {
        return analyticsPalette::kGreen;
    }
    if (score >= 55 && score <= 79) {
        return lirn::color(HabitColor::blue);
    }
    if (score >= 30 && score <= 54) {
        return analyticsPalette::kAmber;
    }
    // Scores below 30, and any outside 0 to 100, get grey.
    return analyticsPalette::kSecondaryGrey;
}

} // namespace lirn
