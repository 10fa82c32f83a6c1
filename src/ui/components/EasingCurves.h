#pragma once

#include <QEasingCurve>

namespace lirn {

// Timing curves given by the control points of a cubic Bézier from (0, 0) to (1, 1).
class EasingCurves
{
public:
    static QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2);
    // The platform's standard curves: ease-in (0.42, 0, 1, 1), ease-out (0, 0, 0.58, 1) and
    // ease-in-ease-out (0.42, 0, 0.58, 1).
    static QEasingCurve easeIn() { return cubic(0.42, 0, 1, 1); }
    static QEasingCurve easeOut() { return cubic(0, 0, 0.58, 1); }
    static QEasingCurve easeInEaseOut() { return cubic(0.42, 0, 0.58, 1); }
    static QEasingCurve linear() { return QEasingCurve(QEasingCurve::Linear); }
};

} // namespace lirn
