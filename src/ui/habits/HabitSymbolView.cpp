/*
 * Draws one symbol at a fixed pixel size in a colour resolved against the current appearance. The
 * size hint is a square derived from that pixel size, and a fixed size policy keeps the widget at
 * it.
 */
#include "ui/habits/HabitSymbolView.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

HabitSymbolView::HabitSymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
                                 QWidget* parent, QFont::Weight weight)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_pixelSize(pixelSize)
    , m_color(color)
    , m_weight(weight)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void HabitSymbolView::setColor(const AdaptiveColor& color)
{
    m_color = color;
    // This only schedules a repaint. The colour is resolved against the appearance at paint time,
    // which is also why an appearance switch needs nothing more than a repaint.
    update();
}

QSize HabitSymbolView::sizeHint() const
{
    const int side = Symbols::side(m_pixelSize);
    return QSize(side, side);
}

void HabitSymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Symbols::paint(painter, QRectF(rect()), m_symbol, m_pixelSize, Theme::resolve(m_color), m_weight);
}

} // namespace lirn
