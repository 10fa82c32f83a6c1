/*
 * Draws one named symbol in a fixed square whose side Symbols::side derives from the pixel size,
 * resolving its adaptive colour at every paint so that an appearance change repaints it in the
 * matching shade.
 */
#include "ui/focus/FocusSymbolView.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

FocusSymbolView::FocusSymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
                                 QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_pixelSize(pixelSize)
    , m_color(color)
{
    const int side = Symbols::side(pixelSize);
    setFixedSize(side, side);
    Theme::repaintOnAppearanceChange(this);
}

void FocusSymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paint(painter, QRectF(rect()), m_symbol, m_pixelSize, Theme::resolve(m_color));
}

} // namespace lirn
