#pragma once

#include "ui/components/ViewContext.h"
#include "ui/goals/GoalCardLook.h"

#include <QWidget>

namespace lirn {

struct Goal;
class GoalRowView;

// A goal's card in the goals section: the row on the fill its due status gives, in a rounded
// rectangle of radius 10 outlined over the row in the status's border colour.
class GoalCardView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 10;

    GoalCardView(const ViewContext& context, const Goal& goal, bool isDragging, QWidget* parent = nullptr);

    GoalRowView* row() const { return m_row; }
    const GoalCardLook& look() const { return m_look; }
    // The goal changed in the store: the row and the card follow in place.
    void setGoal(const Goal& goal);
    // The look for the due status now (after a day change, say).
    void refreshLook();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GoalRowView* m_row;
    QWidget* m_border;
    GoalCardLook m_look;
};

} // namespace lirn
