/*
 * Draws a symbol centred in a fixed square, optionally over a rounded tile of the same colour at a
 * lower opacity. Look carries the sizes, weight, radius and the two opacities; tile() builds a
 * tinted look of a given side, bare() one with no tile sized just around the symbol. Colours are
 * resolved at paint time, so an appearance change only needs the repaint requested in the
 * constructor.
 */
#include "ui/analytics/SymbolTile.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace lirn {

SymbolTile::Look SymbolTile::Look::tile(int side, qreal symbolSize, QFont::Weight weight, qreal cornerRadius)
{
    Look look;
    look.side = side;
    look.symbolSize = symbolSize;
    look.weight = weight;
    look.cornerRadius = cornerRadius;
    return look;
}

SymbolTile::Look SymbolTile::Look::bare(qreal symbolSize, QFont::Weight weight, qreal opacity)
{
    Look look;
    // A little room around the drawing, which may reach its square's edges.
    look.side = qCeil(symbolSize) + 2;
    look.symbolSize = symbolSize;
    look.weight = weight;
    // A tint of 0 makes paintEvent skip the tile entirely.
    look.tintOpacity = 0;
    look.opacity = opacity;
    return look;
}

SymbolTile::SymbolTile(const QString& symbol, const AdaptiveColor& color, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_look(look)
{
    // The widget is always square at Look::side; layouts cannot stretch it.
    setFixedSize(look.side, look.side);
    Theme::repaintOnAppearanceChange(this);
}

void SymbolTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // Both looks paint the symbol; only a positive tint adds the rounded backing.
    if (m_look.tintOpacity > 0) {
        QPainterPath tile;
        tile.addRoundedRect(frame, m_look.cornerRadius, m_look.cornerRadius);
        painter.fillPath(tile, Theme::resolve(m_color, m_look.tintOpacity));
    }
    Symbols::paint(painter, frame, m_symbol, m_look.symbolSize, Theme::resolve(m_color, m_look.opacity),
                   m_look.weight);
}

} // namespace lirn
