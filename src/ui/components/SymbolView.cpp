#include "ui/components/SymbolView.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

SymbolView::SymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
                       QFont::Weight weight, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_pixelSize(pixelSize)
    , m_color(color)
    , m_weight(weight)
{
    const int side = Symbols::side(pixelSize);
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::repaintOnAppearanceChange(this);
}

void SymbolView::setColor(const AdaptiveColor& color)
{
    m_color = color;
    update();
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Symbols::paint(painter, rect(), m_symbol, m_pixelSize, Theme::resolve(m_color), m_weight);
}

} // namespace lirn
