#include "ui/analytics/ExplainerPopover.h"

#include "ui/analytics/MomentumExplainerView.h"
#include "ui/components/PopupSurface.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace lirn {

namespace {

// Keeps the explainer's square corners inside the popover's rounded ones.
constexpr int kInset = 3;

} // namespace

ExplainerPopover::ExplainerPopover(QWidget* parent)
    : AnchoredPopup(parent, Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_explainer(new MomentumExplainerView)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kInset, kArrowHeight + kInset, kInset, kInset);
    layout->addWidget(m_explainer);
    Theme::repaintOnAppearanceChange(this);
}

void ExplainerPopover::showAt(const QWidget* anchor)
{
    setAnchor(anchor);
    const QRect button(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const QScreen* screen = anchor->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    const int wanted = m_explainer->idealHeight() + kArrowHeight + 2 * kInset;
    const int roomBelow = room.bottom() - (button.bottom() + kGap);
    const int roomAbove = (button.top() - kGap) - room.top();
    m_below = roomBelow >= wanted || roomBelow >= roomAbove;
    const int height = std::max(kArrowHeight + 40, std::min(wanted, m_below ? roomBelow : roomAbove));
    const int width = MomentumExplainerView::kWidth + 2 * kInset;
    int left = button.center().x() - width / 2;
    left = std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - width));
    const int top = m_below ? button.bottom() + 1 + kGap : button.top() - kGap - height;
    m_arrowX = button.center().x() - left;
    const int arrowTop = m_below ? kArrowHeight : 0;
    layout()->setContentsMargins(kInset, arrowTop + kInset, kInset, kArrowHeight - arrowTop + kInset);
    setFixedSize(width, height);
    move(left, top);
    show();
}

void ExplainerPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body =
        QRectF(rect()).adjusted(0, m_below ? kArrowHeight : 0, 0, m_below ? 0 : -kArrowHeight);
    QPainterPath shape;
    shape.addRoundedRect(body, kCornerRadius, kCornerRadius);
    const qreal tipY = m_below ? 0 : height();
    const qreal baseY = m_below ? body.top() + 1 : body.bottom() - 1;
    QPainterPath arrow;
    arrow.moveTo(m_arrowX - kArrowWidth / 2.0, baseY);
    arrow.lineTo(m_arrowX, tipY);
    arrow.lineTo(m_arrowX + kArrowWidth / 2.0, baseY);
    arrow.closeSubpath();
    shape = shape.united(arrow);
    painter.fillPath(shape, Theme::resolve(Theme::kCardFill));
    painter.setPen(QPen(PopupSurface::outline(), 1));
    painter.drawPath(shape);
}

} // namespace lirn
