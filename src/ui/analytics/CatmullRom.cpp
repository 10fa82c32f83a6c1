/*
 * Samples a centripetal Catmull–Rom spline one segment at a time. Each segment from p1 to p2 is
 * evaluated with the Barry–Goldman pyramid of lerps over knot intervals taken from the square root
 * of point distances. The two outer segments borrow a phantom neighbour that mirrors the inner
 * point across the end.
 */
#include "ui/analytics/CatmullRom.h"

#include <QLineF>

#include <cmath>

namespace lirn {

namespace {

// The knot interval of the centripetal parameterisation; coincident points still advance.
double knotStep(const QPointF& a, const QPointF& b)
{
    // The square root of the distance gives alpha 0.5. The 1e-6 floor keeps each knot interval
    // above zero, so lerp never divides by zero for repeated points.
    return std::max(std::sqrt(QLineF(a, b).length()), 1e-6);
}

QPointF lerp(const QPointF& a, const QPointF& b, double t0, double t1, double t)
{
    return (t1 - t) / (t1 - t0) * a + (t - t0) / (t1 - t0) * b;
}

// Barry and Goldman's pyramid for the segment from p1 to p2.
QPointF segmentPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double share)
{
    const double t0 = 0;
    const double t1 = t0 + knotStep(p0, p1);
    const double t2 = t1 + knotStep(p1, p2);
    const double t3 = t2 + knotStep(p2, p3);
    // A share of 0 lands on t1, which is p1, and a share of 1 lands on t2, which is p2.
    const double t = t1 + share * (t2 - t1);
    const QPointF a1 = lerp(p0, p1, t0, t1, t);
    const QPointF a2 = lerp(p1, p2, t1, t2, t);
    const QPointF a3 = lerp(p2, p3, t2, t3, t);
    const QPointF b1 = lerp(a1, a2, t0, t2, t);
    const QPointF b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}

} // namespace

QList<QPointF> centripetalCatmullRom(const QList<QPointF>& points, int samplesPerSegment)
{
    if (points.size() < 3 || samplesPerSegment < 1) {
        return points;
    }
    QList<QPointF> curve;
    // For example, 4 points at 5 samples give 3 segments of 5 points plus the final point, which
    // is 16.
    curve.reserve((points.size() - 1) * samplesPerSegment + 1);
    const qsizetype last = points.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        // The mirrored neighbour is p1 - (p2 - p1), so the first segment leaves p1 along the line
        // from p2.
        const QPointF p0 = i > 0 ? points[i - 1] : 2 * p1 - p2;
        const QPointF p3 = i + 2 <= last ? points[i + 2] : 2 * p2 - p1;
        // Each segment adds its start point and samplesPerSegment - 1 inner points. The shared end
        // point is added only once, after the loop.
        curve << p1;
        for (int step = 1; step < samplesPerSegment; ++step) {
            curve << segmentPoint(p0, p1, p2, p3, double(step) / samplesPerSegment);
        }
    }
    curve << points[last];
    return curve;
}

} // namespace lirn
