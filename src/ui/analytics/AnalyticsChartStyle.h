#pragma once

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractAxis;
class QBarSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QWidget;

namespace lirn {

// Where an axis puts its marks and what each reads: the range, the mark values in ascending order
// and one label per mark.
struct AxisMarks
{
    double min = 0;
    double max = 1;
    QList<double> values;
    QStringList labels;

    bool operator==(const AxisMarks&) const = default;
};

// The one look of every chart of the analytics cards: a transparent plot without margins or legend,
// antialiased; value axes with a dashed hairline grid, date and category axes without grid; 9 px
// labels in the secondary text colour.
class AnalyticsChartStyle
{
public:
    // A chart in the cards' look, shown by a transparent view of the given height that owns it.
    static QChartView* chartView(QChart* chart, int height, QWidget* parent = nullptr);

    // One bar per value in the fill, on the two axes (the chart takes them).
    static QChart* barChart(const QList<double>& values, const QBrush& fill, QAbstractAxis* xAxis,
                            QAbstractAxis* yAxis);
    static QBarSeries* barSeries(const QChart& chart);

    // An axis that shows exactly these marks: a label on each value, and for a value axis a dashed
    // grid line 0.5 px wide, 4 on and 4 off, in the line grey.
    static QCategoryAxis* valueAxis(const AxisMarks& marks);
    // The same marks as labels only, without grid (the date axis).
    static QCategoryAxis* dateAxis(const AxisMarks& marks);
    // Category labels, no grid and no ticks.
    static void styleCategoryAxis(QAbstractAxis* axis, qreal labelPixelSize);

    // Marks every `stride` days counted from the range's first day (index 0 of the series), each
    // reading the abbreviated month and the day ("Mar 5"). The range spans from -0.5 to
    // dayCount - 0.5 for bars centred on their day, from 0 to dayCount - 1 otherwise.
    static AxisMarks dateMarks(const QDate& firstDay, int dayCount, int stride, bool centredBars);
    // Up to about five evenly spaced round values from 0 that cover maxValue (0, 0.5, 1, 1.5 ...);
    // a maximum of 0 or below, or not a number, gives 0 and 1.
    static QList<double> automaticTicks(double maxValue);

    // automaticTicks over the largest value, each mark labelled by the function.
    static AxisMarks automaticMarks(const QList<double>& values, const std::function<QString(double)>& label);

    // A vertical gradient over each filled shape: the colour at the given opacity at the top and
    // at the other at the bottom.
    static QBrush verticalGradient(const QColor& color, double topOpacity, double bottomOpacity);

    static QColor labelColor();
    // The label as written, without what keeps equal labels apart on one axis.
    static QString shownLabel(const QString& axisLabel);
};

} // namespace lirn
