#include "ui/components/ChipButton.h"

#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

ChipButton::ChipButton(const QString& text, const Look& look, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setFont(look.style.font());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setText(text);
    if (look.fixedSize.isValid()) {
        setFixedSize(look.fixedSize);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    Theme::repaintOnAppearanceChange(this);
}

void ChipButton::setText(const QString& text)
{
    QAbstractButton::setText(text);
    setAccessibleName(text);
    updateGeometry();
}

QSize ChipButton::sizeHint() const
{
    if (m_look.fixedSize.isValid()) {
        return m_look.fixedSize;
    }
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()), metrics.height()).grownBy(m_look.padding);
}

void ChipButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect());
    const qreal radius = m_look.cornerRadius < 0 ? shape.height() / 2 : m_look.cornerRadius;
    QPainterPath fill;
    fill.addRoundedRect(shape, radius, radius);
    painter.fillPath(fill, Theme::resolve(Theme::kTileFill));
    painter.setFont(font());
    painter.setPen(Theme::resolve(m_look.style.color));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace lirn
