/*
 * Paints one symbol in a theme colour, centred in a square widget two pixels wider than the
 * symbol, and optionally rotated about its centre. The widget takes no mouse events and is
 * repainted when the appearance changes.
 */
#include "ui/goals/GoalSymbolView.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>

#include <cmath>

namespace lirn {

GoalSymbolView::GoalSymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
                               QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_pixelSize(pixelSize)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The size is fixed from pixelSize once; setSymbol never changes it.
    setFixedSize(sizeHint());
    Theme::repaintOnAppearanceChange(this);
}

void GoalSymbolView::setSymbol(const QString& symbol, const AdaptiveColor& color)
{
    m_symbol = symbol;
    m_color = color;
    update();
}

void GoalSymbolView::setRotation(qreal degrees)
{
    if (degrees != m_rotation) {
        m_rotation = degrees;
        update();
    }
}

QSize GoalSymbolView::sizeHint() const
{
    // The pixel size is rounded up and padded; for example, 9.5 gives 10 + 2 = 12.
    const int side = int(std::ceil(m_pixelSize)) + 2;
    return QSize(side, side);
}

void GoalSymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(QRectF(rect()).center() - QPointF(m_pixelSize / 2, m_pixelSize / 2),
                        QSizeF(m_pixelSize, m_pixelSize));
    // Translating to the centre, rotating and translating back turns the symbol in place.
    if (m_rotation != 0) {
        painter.translate(square.center());
        painter.rotate(m_rotation);
        painter.translate(-square.center());
    }
    // The colour is resolved at paint time, so it follows the current appearance.
    Symbols::paint(painter, square, m_symbol, m_pixelSize, Theme::resolve(m_color));
}

} // namespace lirn
