/*
 * Draws a form button as a rounded fill with an optional symbol and the text centred together as
 * one group. Colours come from the look and are scaled by the disabled opacity while the button is
 * off. changeEvent repaints and swaps the cursor whenever the enabled state flips. sizeHint adds
 * the same symbol width that the painter lays out, while minimumSizeHint lets the width shrink to
 * zero.
 */
#include "ui/goals/GoalFormButton.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr qreal kCornerRadius = 8;
constexpr int kSymbolSpacing = 6;

} // namespace

GoalFormButton::GoalFormButton(const QString& text, const Look& look, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setText(text);
    setAccessibleName(text);
    setFont(look.style.font());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

QColor GoalFormButton::backgroundColor() const
{
    // For example, a fill opacity of 1 becomes 0.4 while disabled, and a look at 0.5 becomes 0.2.
    return Theme::resolve(m_look.background,
                          m_look.backgroundOpacity * (isEnabled() ? 1.0 : kDisabledOpacity));
}

QColor GoalFormButton::foregroundColor() const
{
    // A disabled label dims with its fill: a bright label on a dimmed fill still reads as enabled.
    return Theme::resolve(m_look.style.color,
                          m_look.foregroundOpacity * (isEnabled() ? 1.0 : kDisabledOpacity));
}

QSize GoalFormButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // 24 px of room around the text. A symbol adds a square one line high plus the spacing, which
    // matches the layout in paintEvent.
    int width = metrics.horizontalAdvance(text()) + 24;
    if (!m_look.symbol.isEmpty()) {
        width += metrics.height() + kSymbolSpacing;
    }
    return QSize(width, metrics.height() + 2 * m_look.verticalPadding);
}

QSize GoalFormButton::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void GoalFormButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, backgroundColor());

    const QFontMetrics metrics(font());
    const int symbolSide = m_look.symbol.isEmpty() ? 0 : metrics.height();
    const int textWidth = metrics.horizontalAdvance(text());
    const int contentWidth = textWidth + (symbolSide > 0 ? symbolSide + kSymbolSpacing : 0);
    // Symbol and text are centred together: in a 100 px button with 60 px of content, drawing
    // starts at x = 20.
    qreal x = (width() - contentWidth) / 2.0;
    const QColor foreground = foregroundColor();
    if (symbolSide > 0) {
        const QRectF symbolRect(x, (height() - symbolSide) / 2.0, symbolSide, symbolSide);
        // The glyph is sized to 85% of the line-high square it sits in.
        Symbols::paint(painter, symbolRect, m_look.symbol, symbolSide * 0.85, foreground,
                       m_look.style.weight);
        x += symbolSide + kSymbolSpacing;
    }
    painter.setPen(foreground);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void GoalFormButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QAbstractButton::changeEvent(event);
}

} // namespace lirn
