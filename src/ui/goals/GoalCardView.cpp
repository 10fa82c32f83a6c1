/*
 * Stacks a goal row in a card whose fill and outline come from the goal's due status. The card
 * paints the fill beneath the row. A separate outline widget reads m_look through its colour
 * callback, so refreshLook must recompute the look and repaint both widgets after a goal or day
 * change.
 */
#include "ui/goals/GoalCardView.h"

#include "model/DueStatus.h"
#include "ui/components/CardOutline.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalRowView.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

GoalCardView::GoalCardView(const ViewContext& context, const Goal& goal, bool isDragging, QWidget* parent)
    : QWidget(parent)
    , m_row(new GoalRowView(context, goal, isDragging, this))
    // Over the row, so that the row's hover tint never covers it.
    , m_border(new CardOutline(this, kCornerRadius,
                               [this] { return Theme::resolve(m_look.border, m_look.borderOpacity); }))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_row);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refreshLook();
    Theme::repaintOnAppearanceChange(this);
}

void GoalCardView::setGoal(const Goal& goal)
{
    m_row->setGoal(goal);
    refreshLook();
}

void GoalCardView::refreshLook()
{
    const Goal& goal = m_row->goal();
    // Recomputed from the row's goal, so setGoal must update the row before calling this.
    m_look = GoalCardLook::forStatus(dueStatus(goal.dueDate, goal.isCompleted));
    update();
    m_border->update();
}

void GoalCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRoundedRect(painter, QRectF(rect()), kCornerRadius, Theme::resolve(m_look.background));
}

} // namespace lirn
