#pragma once

#include "analytics/MomentumState.h"
#include "model/Habit.h"

#include <QString>

namespace lirn {

class HabitStore;

// What the detail panel's figures are computed from, read from the store at one moment.
struct HabitFigureInputs
{
    qint64 todayFocusSeconds = 0;
    qint64 allTimeFocusSeconds = 0;
    MomentumState momentum = MomentumState::building;
    int currentStreak = 0;
    int daysThisWeek = 0;
    qint64 weeklyGoal = 0;
    qint64 completions = 0;

    static HabitFigureInputs read(const HabitStore& store, const Habit& habit, const QDateTime& now);
};

// Every figure and text of the detail panel's Goals, Momentum, Statistics, Focus and This Week
// blocks.
struct HabitFigures
{
    // Goals
    QString dailyTargetChip;
    QString weeklyGoalChip;
    // Momentum
    MomentumState momentum = MomentumState::building;
    QString momentumCaption;
    // Statistics
    QString streakTile;
    QString weekTile;
    QString completionsTile;
    // Focus: shown with focus today or auto-complete on.
    bool showFocus = false;
    bool showAutoCompleteCapsule = false;
    bool showDailyGoalTile = false;
    QString todayFocusTile;
    QString dailyGoalTile;
    QString allTimeFocusTile;
    bool showFocusProgress = false;
    double focusRatio = 0;
    bool focusGoalReached = false;
    // "25m of 30 min", or "Goal reached!".
    QString focusProgressText;
    // This Week
    double weekRatio = 0;
    QString weekText;
    QString weekPercent;

    static HabitFigures compute(const Habit& habit, const HabitFigureInputs& inputs);
    static QString momentumCaptionFor(MomentumState state);
};

} // namespace lirn
