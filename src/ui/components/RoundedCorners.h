#pragma once

#include <QPainterPath>
#include <QRectF>

namespace lirn {

// A rectangle whose chosen corners are rounded. The radius is taken as given, also when it is more
// than half a side (the arcs then overlap); window masks use PanelShape, which limits it.
struct RoundedCorners
{
    enum RectCorner
    {
        topLeft = 1,
        topRight = 2,
        bottomLeft = 4,
        bottomRight = 8,
        allCorners = topLeft | topRight | bottomLeft | bottomRight,
    };

    qreal radius = 0;
    int corners = 0;

    QPainterPath path(const QRectF& rect) const;
};

} // namespace lirn
