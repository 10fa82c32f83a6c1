#include "shell/PanelShape.h"

#include <algorithm>

namespace lirn {

QPainterPath PanelShape::path(const QSizeF& size, qreal radius, int corners)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const auto rounded = [&](Corner corner) { return (corners & corner) ? r : 0.0; };

    QPainterPath path;
    path.moveTo(rounded(TopLeft), 0);
    path.lineTo(w - rounded(TopRight), 0);
    path.arcTo(w - 2 * rounded(TopRight), 0, 2 * rounded(TopRight), 2 * rounded(TopRight), 90, -90);
    path.lineTo(w, h - rounded(BottomRight));
    path.arcTo(w - 2 * rounded(BottomRight), h - 2 * rounded(BottomRight), 2 * rounded(BottomRight),
               2 * rounded(BottomRight), 0, -90);
    path.lineTo(rounded(BottomLeft), h);
    path.arcTo(0, h - 2 * rounded(BottomLeft), 2 * rounded(BottomLeft), 2 * rounded(BottomLeft), 270, -90);
    path.lineTo(0, rounded(TopLeft));
    path.arcTo(0, 0, 2 * rounded(TopLeft), 2 * rounded(TopLeft), 180, -90);
    path.closeSubpath();
    return path;
}

QRegion PanelShape::region(const QSize& size, qreal radius, int corners)
{
    if (radius <= 0 || corners == 0 || size.isEmpty()) {
        return QRegion();
    }
    return QRegion(path(QSizeF(size), radius, corners).toFillPolygon().toPolygon());
}

} // namespace lirn
