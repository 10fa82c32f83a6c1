#include "ui/goals/GoalCardView.h"

#include "model/DueStatus.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalRowView.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lirn {

namespace {

// The outline, above the row so that the row's hover tint never covers it.
class CardBorder : public QWidget
{
public:
    explicit CardBorder(const GoalCardView* card)
        : QWidget(const_cast<GoalCardView*>(card))
        , m_card(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const GoalCardLook& look = m_card->look();
        painter.setPen(QPen(Theme::resolve(look.border, look.borderOpacity), 1));
        painter.setBrush(Qt::NoBrush);
        const qreal r = GoalCardView::kCornerRadius;
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }

private:
    const GoalCardView* m_card;
};

} // namespace

GoalCardView::GoalCardView(const ViewContext& context, const Goal& goal, bool isDragging, QWidget* parent)
    : QWidget(parent)
    , m_row(new GoalRowView(context, goal, isDragging, this))
    , m_border(new CardBorder(this))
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
    m_look = GoalCardLook::forStatus(dueStatus(goal.dueDate, goal.isCompleted));
    update();
    m_border->update();
}

void GoalCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, Theme::resolve(m_look.background));
}

void GoalCardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_border->setGeometry(rect());
    m_border->raise();
}

} // namespace lirn
