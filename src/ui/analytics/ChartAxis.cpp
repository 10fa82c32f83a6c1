#include "ui/analytics/ChartAxis.h"

#include "ui/components/DateText.h"

#include <cmath>

namespace lirn {

namespace {

// Steps between value marks: these times a power of ten, whole numbers only.
constexpr double kStepMantissas[] = {1, 1.5, 2, 2.5, 3, 4, 5, 6, 8};

// The whole step (in units) whose marks cover the largest value with the lowest top mark and no
// more than the axis allows; the smaller step when two reach the same top.
double wholeStep(double largest)
{
    const int mostIntervals = ChartAxis::kMostValueMarks - 1;
    double best = 0;
    double bestTop = 0;
    for (double power = 1; best == 0 || power <= best; power *= 10) {
        for (const double mantissa : kStepMantissas) {
            const double step = mantissa * power;
            if (step != std::floor(step)) {
                continue;
            }
            const double intervals = std::ceil(largest / step - 1e-9);
            if (intervals > mostIntervals) {
                continue;
            }
            const double top = intervals * step;
            if (best == 0 || top < bestTop) {
                best = step;
                bestTop = top;
            }
        }
    }
    return best;
}

// The plot's insets from the two ends that keep the first and last label whole inside: each end
// label's half width past its mark, less what the plot leaves beyond the mark anyway.
std::pair<qreal, qreal> endInsets(const AxisMarks& marks, double firstValue, qreal firstHalf,
                                  double lastValue, qreal lastHalf, qreal width)
{
    const double span = marks.max - marks.min;
    const double firstShare = span > 0 ? (firstValue - marks.min) / span : 0;
    const double lastShare = span > 0 ? (marks.max - lastValue) / span : 0;
    qreal leading = 0;
    qreal trailing = 0;
    // Each inset narrows the plot and so moves the marks; a few rounds settle it.
    for (int round = 0; round < 6; ++round) {
        const qreal plotWidth = std::max<qreal>(width - leading - trailing, 1);
        leading = std::max<qreal>(0, firstHalf - firstShare * plotWidth);
        trailing = std::max<qreal>(0, lastHalf - lastShare * plotWidth);
    }
    // Rounding left over from the rounds above.
    constexpr qreal kSlack = 0.5;
    return {leading > 0 ? leading + kSlack : 0, trailing > 0 ? trailing + kSlack : 0};
}

} // namespace

AxisMarks ChartAxis::dateMarks(const QDate& firstDay, int dayCount, int stride, bool centredBars)
{
    AxisMarks marks;
    const int last = std::max(dayCount - 1, 0);
    marks.min = centredBars ? -0.5 : 0;
    marks.max = centredBars ? last + 0.5 : std::max(last, 1);
    for (int day = 0; day <= last && dayCount > 0; day += std::max(stride, 1)) {
        marks.values << day;
        marks.labels << DateText::monthDay(firstDay.addDays(day));
    }
    return marks;
}

AxisMarks ChartAxis::categoryMarks(const QStringList& labels)
{
    AxisMarks marks;
    marks.min = -0.5;
    marks.max = double(labels.size()) - 0.5;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        marks.values << double(i);
    }
    marks.labels = labels;
    return marks;
}

AxisMarks ChartAxis::percentMarks(double whole)
{
    return AxisMarks{0,
                     whole,
                     {0, whole / 2, whole},
                     {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")}};
}

AxisMarks ChartAxis::wholeUnitMarks(double largest, double unit, const std::function<QString(double)>& label)
{
    const double units = unit > 0 ? largest / unit : 0;
    const double step = std::isfinite(units) && units > 0 ? wholeStep(units) : 1;
    const int intervals = std::isfinite(units) && units > 0 ? int(std::ceil(units / step - 1e-9)) : 1;
    AxisMarks marks;
    for (int i = 0; i <= intervals; ++i) {
        const double value = i * step * unit;
        marks.values << value;
        marks.labels << label(value);
    }
    marks.min = 0;
    marks.max = marks.values.last();
    return marks;
}

ChartAxis::HorizontalLayout
ChartAxis::layoutHorizontal(const AxisMarks& marks, const QList<qreal>& labelWidths, qreal left, qreal right)
{
    HorizontalLayout layout;
    layout.plotLeft = left;
    layout.plotRight = right;
    const qsizetype count = std::min(marks.values.size(), labelWidths.size());
    for (qsizetype every = 1; every <= std::max<qsizetype>(count, 1); ++every) {
        QList<qsizetype> shown;
        for (qsizetype i = 0; i < count; i += every) {
            shown << i;
        }
        if (shown.isEmpty()) {
            return layout;
        }
        const qsizetype first = shown.first();
        const qsizetype last = shown.last();
        const auto [leading, trailing] = endInsets(marks, marks.values[first], labelWidths[first] / 2,
                                                   marks.values[last], labelWidths[last] / 2, right - left);
        const qreal plotLeft = left + leading;
        const qreal plotRight = std::max(right - trailing, plotLeft + 1);
        QList<qreal> lefts;
        QList<qreal> widths;
        bool fits = true;
        for (const qsizetype i : shown) {
            const qreal centre = position(marks, marks.values[i], plotLeft, plotRight);
            const qreal labelLeft = centre - labelWidths[i] / 2;
            if (!lefts.isEmpty() && labelLeft < lefts.last() + widths.last() + kLabelGap) {
                fits = false;
                break;
            }
            lefts << labelLeft;
            widths << labelWidths[i];
        }
        // The first label alone always fits: the loop ends with it at the latest.
        if (fits) {
            return HorizontalLayout{plotLeft, plotRight, shown, lefts, widths};
        }
    }
    return layout;
}

qreal ChartAxis::position(const AxisMarks& marks, double value, qreal from, qreal to)
{
    const double span = marks.max - marks.min;
    if (!(span > 0)) {
        return from;
    }
    return from + qreal((value - marks.min) / span) * (to - from);
}

} // namespace lirn
