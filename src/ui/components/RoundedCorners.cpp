#include "ui/components/RoundedCorners.h"

namespace lirn {

QPainterPath RoundedCorners::path(const QRectF& rect) const
{
    const auto r = [this](RectCorner corner) { return (corners & corner) ? radius : 0.0; };
    const qreal minX = rect.left();
    const qreal minY = rect.top();
    const qreal maxX = rect.right();
    const qreal maxY = rect.bottom();
    // Each arc runs a quarter turn clockwise on screen; Qt counts angles counter-clockwise.
    const auto arc = [](QPainterPath& path, qreal centerX, qreal centerY, qreal radius, qreal startDegrees) {
        if (radius > 0) {
            path.arcTo(centerX - radius, centerY - radius, 2 * radius, 2 * radius, startDegrees, -90);
        }
    };

    QPainterPath path;
    path.moveTo(minX + r(topLeft), minY);
    path.lineTo(maxX - r(topRight), minY);
    arc(path, maxX - r(topRight), minY + r(topRight), r(topRight), 90);
    path.lineTo(maxX, maxY - r(bottomRight));
    arc(path, maxX - r(bottomRight), maxY - r(bottomRight), r(bottomRight), 0);
    path.lineTo(minX + r(bottomLeft), maxY);
    arc(path, minX + r(bottomLeft), maxY - r(bottomLeft), r(bottomLeft), 270);
    path.lineTo(minX, minY + r(topLeft));
    arc(path, minX + r(topLeft), minY + r(topLeft), r(topLeft), 180);
    path.closeSubpath();
    return path;
}

} // namespace lirn
