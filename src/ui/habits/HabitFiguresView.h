#pragma once

#include "model/Habit.h"
#include "ui/habits/HabitFigures.h"

#include <QWidget>

class QVBoxLayout;

namespace lirn {

class Separator;
class StatTile;
class ProgressBar;
class MomentumRow;
class StyledLabel;

// The detail panel's Goals, Momentum, Statistics, Focus and This Week blocks with the dividers
// between them. setFigures updates them in place, so the bars spring from the old ratio.
class HabitFiguresView : public QWidget
{
    Q_OBJECT

public:
    explicit HabitFiguresView(const Habit& habit, QWidget* parent = nullptr);

    void setFigures(const HabitFigures& figures);
    const HabitFigures& figures() const { return m_figures; }

    // A block's section label: caption semibold, upper case, tracking 0.5.
    static StyledLabel* sectionLabel(const QString& text, QWidget* parent);
    // A block of a column: a stack at the spacing given, added to the column.
    static QVBoxLayout* block(QVBoxLayout* parent, int spacing);

    QWidget* focusBlock() const { return m_focusBlock; }
    StatTile* dailyGoalTile() const { return m_dailyGoal; }
    QWidget* autoCompleteCapsule() const { return m_capsule; }
    QWidget* focusProgress() const { return m_focusProgress; }
    StyledLabel* focusProgressLabel() const { return m_focusText; }

private:
    void buildGoals(QVBoxLayout* layout);
    void buildMomentum(QVBoxLayout* layout);
    void buildStatistics(QVBoxLayout* layout);
    void buildFocus(QVBoxLayout* layout);
    void buildWeek(QVBoxLayout* layout);

    Habit m_habit;
    HabitFigures m_figures;
    StatTile* m_dailyTarget = nullptr;
    StatTile* m_weeklyGoal = nullptr;
    MomentumRow* m_momentum = nullptr;
    StatTile* m_streak = nullptr;
    StatTile* m_week = nullptr;
    StatTile* m_completions = nullptr;
    Separator* m_focusDivider = nullptr;
    QWidget* m_focusBlock = nullptr;
    QWidget* m_capsule = nullptr;
    StatTile* m_today = nullptr;
    StatTile* m_dailyGoal = nullptr;
    StatTile* m_allTime = nullptr;
    QWidget* m_focusProgress = nullptr;
    ProgressBar* m_focusBar = nullptr;
    StyledLabel* m_focusText = nullptr;
    ProgressBar* m_weekBar = nullptr;
    StyledLabel* m_weekText = nullptr;
    StyledLabel* m_weekPercent = nullptr;
};

} // namespace lirn
