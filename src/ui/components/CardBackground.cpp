#include "ui/components/CardBackground.h"

#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(shape, Theme::resolve(Theme::kCardFill));
    painter.setPen(QPen(Theme::resolve(Theme::kHairline), 1));
    painter.drawPath(shape);
    painter.restore();
}

} // namespace lirn
