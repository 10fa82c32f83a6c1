#pragma once

#include <QList>
#include <QPointF>

namespace lirn {

// The smooth curve through the points as a polyline: a centripetal Catmull–Rom spline (alpha 0.5),
// which passes through every point and neither loops nor cusps between close points. Each segment
// between neighbours gets samplesPerSegment steps; the ends are extended by mirroring their
// neighbour. Fewer than three points come back unchanged.
QList<QPointF> centripetalCatmullRom(const QList<QPointF>& points, int samplesPerSegment);

} // namespace lirn
