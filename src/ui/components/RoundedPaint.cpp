#include "ui/components/RoundedPaint.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush)
{
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter.fillPath(shape, brush);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace lirn
