#include "ui/components/SymbolView.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>

#include <cmath>

namespace lirn {

SymbolView::Look SymbolView::Look::plain(qreal pixelSize, QFont::Weight weight)
{
    Look look;
    look.pixelSize = pixelSize;
    look.weight = weight;
    return look;
}

SymbolView::Look SymbolView::Look::padded(qreal pixelSize, QFont::Weight weight, qreal opacity)
{
    Look look = plain(pixelSize, weight);
    look.side = int(std::ceil(pixelSize)) + 2;
    look.opacity = opacity;
    return look;
}

SymbolView::Look SymbolView::Look::tile(int side, qreal pixelSize, QFont::Weight weight, qreal radius,
                                        qreal tileOpacity)
{
    Look look = plain(pixelSize, weight);
    look.side = side;
    look.tileOpacity = tileOpacity;
    look.tileRadius = radius;
    return look;
}

SymbolView::SymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color, QWidget* parent)
    : SymbolView(symbol, color, Look::plain(pixelSize), parent)
{}

SymbolView::SymbolView(const QString& symbol, const AdaptiveColor& color, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_look(look)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::repaintOnAppearanceChange(this);
}

void SymbolView::setColor(const AdaptiveColor& color)
{
    m_color = color;
    update();
}

void SymbolView::setSymbol(const QString& symbol, const AdaptiveColor& color)
{
    m_symbol = symbol;
    setColor(color);
}

void SymbolView::setRotation(qreal degrees)
{
    if (degrees != m_rotation) {
        m_rotation = degrees;
        update();
    }
}

QSize SymbolView::sizeHint() const
{
    const int side = m_look.side > 0 ? m_look.side : Symbols::side(m_look.pixelSize);
    return QSize(side, side);
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame(rect());
    if (m_look.tileOpacity > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        fillRoundedRect(painter, frame, m_look.tileRadius, Theme::resolve(m_color, m_look.tileOpacity));
    }
    if (m_rotation != 0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(frame.center());
        painter.rotate(m_rotation);
        painter.translate(-frame.center());
    }
    Symbols::paint(painter, frame, m_symbol, m_look.pixelSize, Theme::resolve(m_color, m_look.opacity),
                   m_look.weight);
}

} // namespace lirn
