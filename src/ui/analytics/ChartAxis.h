#pragma once

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace lirn {

// Where an axis puts its marks and what each reads: the span of the axis, the mark values in
// ascending order and one label per mark.
struct AxisMarks
{
    double min = 0;
    double max = 1;
    QList<double> values;
    QStringList labels;

    bool operator==(const AxisMarks&) const = default;
};

// A label as drawn: its text and its rectangle in the chart.
struct AxisLabel
{
    QString text;
    QRectF rect;

    bool operator==(const AxisLabel&) const = default;
};

// The marks of the cards' charts and where their labels go. Labels never run into each other and
// never leave the chart: a crowded axis shows every second (third ...) label, and the plot leaves
// room at its ends for half of the first and last label.
class ChartAxis
{
public:
    static constexpr qreal kLabelPixelSize = 9;
    // Between two labels side by side.
    static constexpr qreal kLabelGap = 6;
    // A value axis on these short charts carries no more marks than this.
    static constexpr int kMostValueMarks = 4;

    // Marks every `stride` days counted from the range's first day (index 0 of the series), each
    // reading the abbreviated month and the day ("Mar 5"). The axis spans from -0.5 to
    // dayCount - 0.5 for bars centred on their day, from 0 to dayCount - 1 otherwise.
    static AxisMarks dateMarks(const QDate& firstDay, int dayCount, int stride, bool centredBars);
    // One mark per category at 0, 1, 2 ..., the axis from -0.5 to count - 0.5 (a bar per category).
    static AxisMarks categoryMarks(const QStringList& labels);
    // Marks from 0 on whole multiples of `unit` that cover `largest`, at most four and evenly
    // spaced on a round step, each labelled by the function. Labels that show whole units then
    // never repeat. A largest value of 0 or below, or not a number, gives 0 and one unit.
    static AxisMarks wholeUnitMarks(double largest, double unit, const std::function<QString(double)>& label);
    // 0, half and `whole` reading "0%", "50%" and "100%": a rate axis, whether rates run to 1 or 100.
    static AxisMarks percentMarks(double whole);

    struct HorizontalLayout
    {
        qreal plotLeft = 0;
        qreal plotRight = 0;
        // Indices of the marks whose labels are shown.
        QList<qsizetype> shown;
        // Their rectangles' left edges and widths along the axis.
        QList<qreal> lefts;
        QList<qreal> widths;
    };
    // Lays out the labels of a horizontal axis centred on their marks within [left, right]: the
    // plot spans as much of it as it can while the first and last label shown fit whole; the
    // labels shown are every k-th mark from the first, for the smallest k that keeps kLabelGap
    // between each pair.
    static HorizontalLayout layoutHorizontal(const AxisMarks& marks, const QList<qreal>& labelWidths,
                                             qreal left, qreal right);
    // Where a value lies between the two ends of a line (the axis's min at `from`, max at `to`).
    static qreal position(const AxisMarks& marks, double value, qreal from, qreal to);
};

} // namespace lirn
