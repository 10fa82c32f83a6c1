#include "ui/settings/SettingsHoverRow.h"

#include "ui/components/Animations.h"
#include "ui/components/Theme.h"
#include "ui/settings/SettingsCard.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lirn {

namespace {

const Spring kHoverSpring{0.22, 0.85};

} // namespace

SettingsHoverRow::SettingsHoverRow(QWidget* parent)
    : QAbstractButton(parent)
    , m_content(new QHBoxLayout(this))
{
    m_content->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    m_content->setSpacing(12);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // A button will not shrink below its size hint, and a wrapped description's hint is as wide
    // as its whole text: the row would push its card past the panel.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    Theme::repaintOnAppearanceChange(this);
}

void SettingsHoverRow::setHoverProgress(qreal progress)
{
    m_hoverProgress = progress;
    update();
}

bool SettingsHoverRow::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void SettingsHoverRow::paintEvent(QPaintEvent*)
{
    if (m_hoverProgress <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto* card = qobject_cast<const SettingsCard*>(parentWidget())) {
        painter.setClipPath(card->outline().translated(-QPointF(pos())));
    }
    painter.fillRect(rect(), Theme::resolve(Theme::kHoverFill, std::min<qreal>(m_hoverProgress, 1.0)));
}

void SettingsHoverRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    setHovered(true);
}

void SettingsHoverRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

void SettingsHoverRow::setHovered(bool hovered)
{
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    Animations::animateProperty(this, "hoverProgress", hovered ? 1.0 : 0.0, Motion::withSpring(kHoverSpring));
}

} // namespace lirn
