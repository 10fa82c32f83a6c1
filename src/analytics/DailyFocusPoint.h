#pragma once

#include <QDateTime>
#include <QList>
#include <QUuid>

namespace lirn {

// One local day of the focus series.
struct DailyFocusPoint
{
    QUuid id{};
    // Local midnight that starts the day.
    QDateTime date{};
    // Gross seconds of the ended sessions started that day, or a smoothed net value in the
    // rolling-average series.
    double focusSeconds = 0;
    double distractionSeconds = 0;
    qint64 sessionCount = 0;

    bool operator==(const DailyFocusPoint&) const = default;
};

// Trailing mean of each point's net focus (focus less distraction, never below 0) over the
// point and up to window - 1 points before it. Points get new ids and no distraction.
QList<DailyFocusPoint> rollingAverage(const QList<DailyFocusPoint>& points, int window);

} // namespace lirn
