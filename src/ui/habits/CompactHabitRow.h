#pragma once

#include "analytics/MomentumState.h"
#include "model/Habit.h"
#include "ui/components/PointerTracker.h"
#include "ui/components/ViewContext.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace lirn {

class CheckBox;
class HabitStore;
class MomentumBadge;
class StyledLabel;
class SymbolView;
class WeekDotGrid;

// One habit of the habits section: the check-off box for today, the name (with a bolt when today's
// completion came from focus time), this week's dots from Sunday, the momentum, "done/goal" and a
// chevron. A click anywhere but the box opens the habit's detail panel.
class CompactHabitRow : public QWidget
{
    Q_OBJECT

public:
    // What the row shows, read from the store.
    struct State
    {
        bool done = false;
        bool automatic = false;
        // Sunday to Saturday of the current week, whatever day the locale starts weeks on.
        QList<bool> weekDays;
        int weekCount = 0;
        qint64 weeklyGoal = 0;
        MomentumState momentum = MomentumState::building;

        static State read(const HabitStore& store, const Habit& habit, const QDateTime& now);
        // "3/5"
        QString countText() const;
        bool operator==(const State&) const = default;
    };

    CompactHabitRow(const ViewContext& context, const Habit& habit, bool isDragging,
                    QWidget* parent = nullptr);

    const Habit& habit() const { return m_habit; }
    const State& state() const { return m_state; }
    CheckBox* checkButton() const { return m_check; }
    StyledLabel* nameLabel() const { return m_name; }
    SymbolView* bolt() const { return m_bolt; }
    WeekDotGrid* weekDots() const { return m_dots; }
    MomentumBadge* momentumBadge() const { return m_badge; }
    StyledLabel* countLabel() const { return m_count; }
    bool isHovered() const { return m_pointer.isHovered(); }
    qreal hoverProgress() const { return m_pointer.hoverProgress(); }

    // The box's action: removes today's completion when there is one, else completes today by hand.
    void toggleToday();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void drawCheckIn();

    ViewContext m_context;
    Habit m_habit;
    bool m_isDragging;
    State m_state;
    CheckBox* m_check = nullptr;
    StyledLabel* m_name = nullptr;
    SymbolView* m_bolt = nullptr;
    WeekDotGrid* m_dots = nullptr;
    MomentumBadge* m_badge = nullptr;
    StyledLabel* m_count = nullptr;
    PointerTracker m_pointer{this};
};

} // namespace lirn
