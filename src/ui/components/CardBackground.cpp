#include "ui/components/CardBackground.h"

#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

QPainterPath cardShape(const QRectF& rect, qreal cornerRadius)
{
    QPainterPath shape;
    shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    return shape;
}

} // namespace

void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius)
{
    paintCardFill(painter, rect, cornerRadius);
    paintCardOutline(painter, rect, cornerRadius);
}

void paintCardFill(QPainter& painter, const QRectF& rect, qreal cornerRadius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(cardShape(rect, cornerRadius), Theme::resolve(Theme::kCardFill));
    painter.restore();
}

void paintCardOutline(QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.isValid() ? color : Theme::resolve(Theme::kHairline), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cardShape(rect, cornerRadius));
    painter.restore();
}

} // namespace lirn
