/*
 * Paints a button as a rounded fill holding an optional symbol followed by its text, the two
 * centred together. sizeHint measures the same string and symbol width that paintEvent draws, plus
 * the padding. setLook refreshes the font, size policy, geometry and painting each time the look
 * changes.
 */
#include "ui/focus/FocusFilledButton.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr int kSymbolGap = 6;

} // namespace

FocusFilledButton::FocusFilledButton(const QString& text, const Look& look, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setLook(look);
    Theme::repaintOnAppearanceChange(this);
}

void FocusFilledButton::setLook(const Look& look)
{
    m_look = look;
    setFont(look.style.font());
    // Horizontally it either takes the offered width or stays at its hint; vertically it always
    // keeps its hint.
    setSizePolicy(look.stretches ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

QSize FocusFilledButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measures the text as the style displays it, the same string paintEvent draws, so the hint
    // fits the painted text.
    int width = metrics.horizontalAdvance(m_look.style.display(text()));
    if (!m_look.symbol.isEmpty()) {
        width += int(m_look.symbolSize) + kSymbolGap;
    }
    // The content is as tall as the taller of a text line and the symbol.
    const int height = std::max(metrics.height(), int(m_look.symbolSize));
    return QSize(width, height).grownBy(m_look.padding);
}

QSize FocusFilledButton::minimumSizeHint() const
{
    // Never reports less than its full hint, so a layout cannot squeeze the text or symbol.
    return sizeHint();
}

void FocusFilledButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_look.cornerRadius, m_look.cornerRadius);
    painter.fillPath(shape, Theme::resolve(m_look.fill));

    const QColor ink = Theme::resolve(m_look.style.color);
    const QString shown = m_look.style.display(text());
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(shown);
    const int symbolWidth = m_look.symbol.isEmpty() ? 0 : int(m_look.symbolSize) + kSymbolGap;
    // Centres text and symbol as one block. Example: width 100, text 50, symbol 12 + gap 6: left =
    // (100 - 50 - 18) / 2 = 16, and the text then starts at 34.
    qreal left = (width() - textWidth - symbolWidth) / 2.0;
    if (symbolWidth > 0) {
        Symbols::paint(painter, QRectF(left, 0, m_look.symbolSize, height()), m_look.symbol,
                       m_look.symbolSize, ink);
        left += symbolWidth;
    }
    painter.setFont(font());
    painter.setPen(ink);
    // One pixel of slack over the measured advance, and TextSingleLine, so the text neither wraps
    // nor clips.
    painter.drawText(QRectF(left, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

} // namespace lirn
