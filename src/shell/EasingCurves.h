#pragma once

#include <QEasingCurve>

namespace lirn {

// Timing curves given by the control points of a cubic Bézier from (0, 0) to (1, 1).
class EasingCurves
{
public:
    static QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2);
    // The platform's standard ease-in-ease-out: (0.42, 0) and (0.58, 1).
    static QEasingCurve easeInEaseOut() { return cubic(0.42, 0, 0.58, 1); }
};

} // namespace lirn
