/*
 * Smooths the daily focus series into its rolling-average line, one output point per input point,
 * in the same order.
 */
#include "analytics/DailyFocusPoint.h"

#include "core/UuidText.h"

#include <algorithm>

namespace lirn {

QList<DailyFocusPoint> rollingAverage(const QList<DailyFocusPoint>& points, int window)
{
    // A window of 0 or less acts as 1.
    const qsizetype span = std::max(window, 1);
    QList<DailyFocusPoint> averaged;
    averaged.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The window is shorter at the start: with window 7, point 2 averages points 0 to 2 and
        // divides by 3.
        const qsizetype first = std::max<qsizetype>(0, i - span + 1);
        double sum = 0;
        for (qsizetype j = first; j <= i; ++j) {
            sum += std::max(0.0, points[j].focusSeconds - points[j].distractionSeconds);
        }
        averaged.append(DailyFocusPoint{UuidText::create(), points[i].date, sum / double(i - first + 1), 0,
                                        points[i].sessionCount});
    }
    return averaged;
}

} // namespace lirn
