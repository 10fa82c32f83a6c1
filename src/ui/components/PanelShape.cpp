#include "ui/components/PanelShape.h"

#include "ui/components/RoundedCorners.h"

#include <algorithm>

namespace lirn {

QPainterPath PanelShape::path(const QSizeF& size, qreal radius, int corners)
{
    // A window's corners never meet: the radius stops at half the shorter side.
    const qreal clamped = std::clamp(radius, 0.0, std::min(size.width(), size.height()) / 2);
    return RoundedCorners{clamped, corners}.path(QRectF(QPointF(0, 0), size));
}

QRegion PanelShape::region(const QSize& size, qreal radius, int corners)
{
    if (radius <= 0 || corners == 0 || size.isEmpty()) {
        return QRegion();
    }
    return QRegion(path(QSizeF(size), radius, corners).toFillPolygon().toPolygon());
}

} // namespace lirn
