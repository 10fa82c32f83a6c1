#include "ui/components/CardBackground.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

// Half a pixel in, the 1 px hairline lies wholly inside the card.
QRectF cardRect(const QRectF& rect)
{
    return rect.adjusted(0.5, 0.5, -0.5, -0.5);
}

} // namespace

void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius)
{
    paintCardFill(painter, rect, cornerRadius);
    paintCardOutline(painter, rect, cornerRadius);
}

void paintCardFill(QPainter& painter, const QRectF& rect, qreal cornerRadius)
{
    fillRoundedRect(painter, cardRect(rect), cornerRadius, Theme::resolve(Theme::kCardFill));
}

void paintCardOutline(QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color)
{
    strokeRoundedRect(painter, cardRect(rect), cornerRadius,
                      QPen(color.isValid() ? color : Theme::resolve(Theme::kHairline), 1));
}

} // namespace lirn
