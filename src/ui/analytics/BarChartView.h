#pragma once

#include "model/AdaptiveColor.h"
#include "ui/analytics/AxisChartView.h"

namespace lirn {

// A bar per value, centred on its category or day: each bar filled from its colour at the top
// opacity down to the bottom opacity, with rounded corners where it is wide and tall enough for
// them. Bars stand on whole device pixels, so that a year of thin bars draws each one solid. Its
// horizontal marks span -0.5 to count - 0.5.
class BarChartView : public AxisChartView
{
    Q_OBJECT

public:
    struct Look
    {
        AdaptiveColor color;
        double topOpacity = 1;
        double bottomOpacity = 1;
        qreal cornerRadius = 4;
    };

    // A bar takes this share of its slot.
    static constexpr qreal kBarShare = 0.6;

    BarChartView(int height, ValueSide valueSide, qreal categoryLabelSize, const Look& look,
                 QWidget* parent = nullptr);

    // A bar as painted, in the chart's coordinates; empty for a value of 0 or below.
    QRectF barRect(qsizetype index) const;

protected:
    void paintData(QPainter& painter) const override;

private:
    Look m_look;
};

} // namespace lirn
