#include "ui/components/FilledButton.h"

#include "ui/components/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr int kVerticalPadding = 10;
constexpr int kHorizontalPadding = 12;
constexpr qreal kCornerRadius = 8;
constexpr qreal kPressedOpacity = 0.8;

} // namespace

FilledButton::FilledButton(const QString& text, const TextStyle& style, const AdaptiveColor& fill,
                           QWidget* parent)
    : QPushButton(text, parent)
    , m_style(style)
    , m_fill(fill)
{
    setFont(style.font());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
    Theme::repaintOnAppearanceChange(this);
}

void FilledButton::setDisabledFillOpacity(qreal opacity)
{
    m_disabledFillOpacity = opacity;
    update();
}

qreal FilledButton::fillOpacity() const
{
    if (!isEnabled()) {
        return m_disabledFillOpacity;
    }
    return isDown() ? kPressedOpacity : 1.0;
}

QSize FilledButton::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * kHorizontalPadding,
                 fontMetrics().height() + 2 * kVerticalPadding);
}

void FilledButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, Theme::resolve(m_fill, fillOpacity()));
    // A disabled label dims with its fill: a bright label on a dimmed fill still reads as enabled.
    painter.setPen(Theme::resolve(m_style.color, isEnabled() ? 1.0 : m_disabledFillOpacity));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void FilledButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
}

} // namespace lirn
