/*
 * Splits the detail figures into two steps. read copies the needed numbers out of the store for
 * one moment. compute then turns them, with the habit's own goals, into display strings, ratios
 * and visibility flags without touching the store again. Ratios are capped at 1 and the week
 * percentage at 100.
 */
#include "ui/habits/HabitFigures.h"

#include "ui/components/MomentumBadge.h"

#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"

#include <QObject>

#include <algorithm>

namespace lirn {

namespace {

// A goal of 0 or less divides by 1.
double cappedRatio(double value, double goal)
{
    // For example, 45 minutes against a 30-minute target gives 1.5, capped to 1; 10 of 30 gives
    // 0.33.
    return std::min(value / std::max(goal, 1.0), 1.0);
}

} // namespace

HabitFigureInputs HabitFigureInputs::read(const HabitStore& store, const Habit& habit, const QDateTime& now)
{
    HabitFigureInputs inputs;
    inputs.todayFocusSeconds = store.focusSecondsToday(habit);
    inputs.allTimeFocusSeconds = store.totalFocusSeconds(habit);
    inputs.momentum = store.momentum(habit);
    inputs.currentStreak = store.currentStreak(habit);
    const HabitStore::WeekProgress week = store.completedDaysInWeek(habit, now);
    inputs.daysThisWeek = week.completedDays;
    inputs.weeklyGoal = week.weeklyFrequencyGoal;
    inputs.completions = store.completionCount(habit);
    return inputs;
}

HabitFigures HabitFigures::compute(const Habit& habit, const HabitFigureInputs& inputs)
{
    HabitFigures figures;
    // Whole minutes by integer division, so 1799 seconds shows as 29 min.
    const qint64 targetMinutes = habit.targetFocusSeconds / 60;
    figures.dailyTargetChip = QObject::tr("%1 min/day").arg(targetMinutes);
    figures.weeklyGoalChip = QObject::tr("%1× per week").arg(habit.weeklyFrequencyGoal);

    figures.momentum = inputs.momentum;
    figures.momentumCaption = momentumCaptionFor(inputs.momentum);

    figures.streakTile = QString::number(inputs.currentStreak);
    // This tile shows the habit's own weekly goal, while weekRatio, weekText and the percentage
    // below use the goal the store reported for the week.
    figures.weekTile = QStringLiteral("%1/%2").arg(inputs.daysThisWeek).arg(habit.weeklyFrequencyGoal);
    figures.completionsTile = QString::number(inputs.completions);

    const bool autoComplete = habit.autoCompleteFromFocus;
    // The focus block appears when there was focus today even with auto-complete off; the progress
    // bar needs both.
    figures.showFocus = inputs.todayFocusSeconds > 0 || autoComplete;
    figures.showAutoCompleteCapsule = autoComplete;
    figures.showDailyGoalTile = autoComplete;
    figures.todayFocusTile = FocusSessionStore::formatDuration(inputs.todayFocusSeconds);
    figures.dailyGoalTile = QObject::tr("%1 min").arg(targetMinutes);
    figures.allTimeFocusTile = FocusSessionStore::formatDuration(inputs.allTimeFocusSeconds);
    figures.showFocusProgress = autoComplete && inputs.todayFocusSeconds > 0;
    // With a target of 0 the ratio is seconds over 1, so any focus today counts as the goal
    // reached.
    figures.focusRatio = cappedRatio(double(inputs.todayFocusSeconds), double(habit.targetFocusSeconds));
    figures.focusGoalReached = figures.focusRatio >= 1;
    figures.focusProgressText = figures.focusGoalReached
                                    ? QObject::tr("Goal reached!")
                                    : QObject::tr("%1 of %2 min")
                                          .arg(FocusSessionStore::formatDuration(inputs.todayFocusSeconds))
                                          .arg(targetMinutes);

    figures.weekRatio = cappedRatio(inputs.daysThisWeek, double(inputs.weeklyGoal));
    figures.weekText = QObject::tr("%1 of %2 days").arg(inputs.daysThisWeek).arg(inputs.weeklyGoal);
    // In whole numbers, so that 3 of 5 cannot come out as 59 through a rounding of the ratio.
    const qint64 percent =
        std::min<qint64>(qint64(inputs.daysThisWeek) * 100 / std::max<qint64>(inputs.weeklyGoal, 1), 100);
    figures.weekPercent = QStringLiteral("%1%").arg(percent);
    return figures;
}

QString HabitFigures::momentumCaptionFor(MomentumState state)
{
    return MomentumBadge::description(state);
}

} // namespace lirn
