#pragma once

#include "model/AdaptiveColor.h"
#include "ui/analytics/AxisChartView.h"

#include <QPolygonF>

namespace lirn {

// A smoothed line through one value per day over an area that fades towards the baseline. The
// line and the area's upper edge are one curve: a centripetal Catmull–Rom spline through the
// points, shaped in the plot's pixels whenever the data or the size changes. Its horizontal marks
// span 0 to count - 1.
class LineAreaChartView : public AxisChartView
{
    Q_OBJECT

public:
    struct Look
    {
        AdaptiveColor color;
        qreal lineWidth = 2;
        double areaTopOpacity = 0.18;
        double areaBottomOpacity = 0;
    };

    // A segment between two days gets this many samples of the spline at most (fewer where the
    // days are only a few pixels apart).
    static constexpr int kMostSamplesPerDay = 8;

    LineAreaChartView(int height, ValueSide valueSide, const Look& look, QWidget* parent = nullptr);

    // The point of a day's value in the chart's coordinates.
    QPointF pointAt(qsizetype index) const;
    // The line as drawn, in the chart's coordinates.
    const QList<QPointF>& curve() const { return m_curve; }

protected:
    void layoutData() override;
    void paintData(QPainter& painter) const override;

private:
    Look m_look;
    QList<QPointF> m_curve;
    // The line in short overlapping runs (see paintData).
    QList<QPolygonF> m_lineRuns;
    QPolygonF m_area;
};

} // namespace lirn
