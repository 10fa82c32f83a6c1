/*
 * Draws a borderless text button from a Look: an optional rounded fill behind the text, padding
 * around it, and the style's display form of the text centred on one line. The size hint and the
 * painter both use that same display form, so the button is sized to what it draws plus the
 * padding.
 */
#include "ui/settings/TextButton.h"

#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

TextButton::Look TextButton::Look::plain(const TextStyle& style)
{
    // Two pixels on every side, no fill and square corners.
    return Look{style, std::nullopt, QMargins(2, 2, 2, 2), 0};
}

TextButton::Look TextButton::Look::filled(const TextStyle& style, const AdaptiveColor& fill,
                                          const QMargins& padding, qreal cornerRadius)
{
    return Look{style, fill, padding, cornerRadius};
}

TextButton::TextButton(const QString& text, const Look& look, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setFont(look.style.font());
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    Theme::repaintOnAppearanceChange(this);
}

QSize TextButton::sizeHint() const
{
    const QSize text(fontMetrics().horizontalAdvance(m_look.style.display(QAbstractButton::text())),
                     fontMetrics().height());
    // Example: a text 60 wide and 16 high with the plain 2-pixel padding gives a hint of 64 by 20.
    return text.grownBy(m_look.padding);
}

void TextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pressed look dims the whole button a little.
    painter.setOpacity(isDown() ? 0.7 : 1.0);
    if (m_look.fill) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), m_look.cornerRadius, m_look.cornerRadius);
        painter.fillPath(shape, Theme::resolve(*m_look.fill));
    }
    painter.setFont(font());
    painter.setPen(Theme::resolve(m_look.style.color));
    painter.drawText(rect().marginsRemoved(m_look.padding), Qt::AlignCenter | Qt::TextSingleLine,
                     m_look.style.display(QAbstractButton::text()));
}

} // namespace lirn
