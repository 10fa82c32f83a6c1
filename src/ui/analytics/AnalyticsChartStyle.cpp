/*
 * Builds and styles the Qt Charts parts of the analytics cards: the transparent view, a
 * single-series bar chart, category axes with labels at exact values, and the marks those axes
 * show. dateMarks and automaticMarks work out an AxisMarks, meaning a range plus values and
 * labels. valueAxis and dateAxis turn those marks into a QCategoryAxis through markAxis, which
 * also applies styleCategoryAxis. barChart attaches two such axes to its one bar series, and
 * chartView wraps the finished chart. Labels that markAxis pads with zero-width spaces to keep
 * them distinct are read back as written through shownLabel.
 */
#include "ui/analytics/AnalyticsChartStyle.h"

#include "ui/components/DateText.h"
#include "ui/components/Fonts.h"
#include "ui/components/Theme.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLinearGradient>

#include <cmath>

namespace lirn {

namespace {

// A category axis keeps one category per label text, but truncated labels repeat ("0h" at 0 and
// at 0.5); a zero-width space per repeat keeps them apart without changing what is drawn.
constexpr QChar kLabelSeparator(0x200B);
// Every axis that markAxis builds uses this label size, whether it is a value axis or a date axis.
constexpr qreal kLabelPixelSize = 9;

// Pairs values and labels up to the shorter of the two lists and drops the rest. For example,
// labels "0h", "0h", "1h" become "0h", "0h" plus one separator, and "1h". A third "0h" would get
// two separators.
QCategoryAxis* markAxis(const AxisMarks& marks)
{
    auto* axis = new QCategoryAxis;
    // Each label is drawn on its own value rather than centred between two category bounds, so a
    // mark is a point on the axis.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(marks.min, marks.max);
    axis->setStartValue(marks.min);
    QStringList used;
    for (qsizetype i = 0; i < marks.values.size() && i < marks.labels.size(); ++i) {
        QString label = marks.labels[i];
        // Appends one more separator on each pass until no earlier label on this axis has the same
        // text.
        while (used.contains(label)) {
            label += kLabelSeparator;
        }
        used << label;
        axis->append(label, marks.values[i]);
    }
    AnalyticsChartStyle::styleCategoryAxis(axis, kLabelPixelSize);
    return axis;
}

} // namespace

// Strips the chart of background, rounding, legend and animation, so the card behind it shows and
// each rebuilt chart appears at once in its final state.
QChartView* AnalyticsChartStyle::chartView(QChart* chart, int height, QWidget* parent)
{
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundRoundness(0);
    // Room for the top value label, centred on the top grid line, and for the last date label,
    // centred on the plot's right edge; nothing else.
    chart->setMargins(QMargins(0, 6, 12, 0));
    // The layout margins are zeroed so that only the chart margins set just above take any room.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);

    // The view is handed the chart and is the one returned, so whoever places the view in a layout
    // is also placing the chart.
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    view->setAttribute(Qt::WA_TranslucentBackground);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is fixed and the minimum width is zero, so the view takes the card's width and
    // can shrink with it.
    view->setFixedHeight(height);
    view->setMinimumWidth(0);
    return view;
}

// Puts every value in one unnamed bar set, so each value becomes one bar, with bars at 0.6 of
// their category's width. Both axes are added to the chart before the series is attached to them,
// which is the order Qt Charts requires.
QChart* AnalyticsChartStyle::barChart(const QList<double>& values, const QBrush& fill, QAbstractAxis* xAxis,
                                      QAbstractAxis* yAxis)
{
    auto* chart = new QChart;
    auto* bars = new QBarSet(QString());
    for (const double value : values) {
        bars->append(value);
    }
    bars->setBrush(fill);
    bars->setPen(Qt::NoPen);
    auto* series = new QBarSeries;
    series->append(bars);
    series->setBarWidth(0.6);
    chart->addSeries(series);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    return chart;
}

// Returns the first bar series of the chart, or nullptr when the chart holds none.
QBarSeries* AnalyticsChartStyle::barSeries(const QChart& chart)
{
    for (QAbstractSeries* series : chart.series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            return bars;
        }
    }
    return nullptr;
}

QCategoryAxis* AnalyticsChartStyle::valueAxis(const AxisMarks& marks)
{
    QCategoryAxis* axis = markAxis(marks);
    axis->setGridLineVisible(true);
    // The grid pen is cosmetic, so it stays 0.5 wide whatever the chart's transform.
    QPen grid(Theme::resolve(Theme::kHairline), 0.5);
    grid.setCosmetic(true);
    // The pattern counts in pen widths, and a cosmetic pen thinner than a pixel counts as one.
    grid.setDashPattern({4, 4});
    axis->setGridLinePen(grid);
    return axis;
}

QCategoryAxis* AnalyticsChartStyle::dateAxis(const AxisMarks& marks)
{
    return markAxis(marks);
}

void AnalyticsChartStyle::styleCategoryAxis(QAbstractAxis* axis, qreal labelPixelSize)
{
    axis->setLabelsFont(Fonts::font(labelPixelSize));
    axis->setLabelsColor(labelColor());
    axis->setLineVisible(false);
    axis->setGridLineVisible(false);
    axis->setMinorGridLineVisible(false);
    axis->setShadesVisible(false);
    axis->setTruncateLabels(false);
}

// The stride is treated as 1 when it is zero or negative, and a dayCount of zero gives no marks.
// For example, dayCount 7, stride 3 and centred bars give the range -0.5 to 6.5 with marks at 0, 3
// and 6. With dayCount 1 and bars not centred, the range is 0 to 1 so that it never collapses to a
// single point.
AxisMarks AnalyticsChartStyle::dateMarks(const QDate& firstDay, int dayCount, int stride, bool centredBars)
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

QList<double> AnalyticsChartStyle::automaticTicks(double maxValue)
{
    if (!std::isfinite(maxValue) || maxValue <= 0) {
        return {0, 1};
    }
    constexpr int kMostIntervals = 5;
    double step = std::pow(10.0, std::floor(std::log10(maxValue)) - 2);
    for (bool found = false; !found;) {
        for (const double multiple : {1.0, 2.0, 2.5, 5.0}) {
            if (maxValue / (step * multiple) <= kMostIntervals) {
                step *= multiple;
                found = true;
                break;
            }
        }
        if (!found) {
            step *= 10;
        }
    }
    QList<double> ticks;
    // Subtracting 1e-9 keeps an exact multiple from gaining an extra interval through rounding.
    // For example, 10 with step 2 gives 5 intervals, not 6.
    const int intervals = int(std::ceil(maxValue / step - 1e-9));
    for (int i = 0; i <= intervals; ++i) {
        ticks << i * step;
    }
    return ticks;
}

AxisMarks AnalyticsChartStyle::automaticMarks(const QList<double>& values,
                                              const std::function<QString(double)>& label)
{
    // An empty list is treated as a largest value of 0, which gives the ticks 0 and 1.
    // automaticTicks never returns an empty list, so first() and last() below always have an
    // element.
    const double largest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
    AxisMarks marks;
    marks.values = automaticTicks(largest);
    marks.min = marks.values.first();
    marks.max = marks.values.last();
    for (const double value : marks.values) {
        marks.labels << label(value);
    }
    return marks;
}

QBrush AnalyticsChartStyle::verticalGradient(const QColor& color, double topOpacity, double bottomOpacity)
{
    QLinearGradient gradient(0, 0, 0, 1);
    // In ObjectMode the gradient runs from 0 to 1 over each filled shape's own bounding box, so
    // every bar fades from its own top to its own bottom.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    QColor top = color;
    // The opacities scale the colour's existing alpha rather than replacing it. For example, an
    // alpha of 0.8 with a top opacity of 0.5 gives 0.4.
    top.setAlphaF(float(color.alphaF() * topOpacity));
    QColor bottom = color;
    bottom.setAlphaF(float(color.alphaF() * bottomOpacity));
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return QBrush(gradient);
}

QColor AnalyticsChartStyle::labelColor()
{
    return Theme::resolve(Theme::kSecondaryText);
}

QString AnalyticsChartStyle::shownLabel(const QString& axisLabel)
{
    // Removes every separator that markAxis added, so duplicated labels compare and display as
    // written.
    QString shown = axisLabel;
    shown.remove(kLabelSeparator);
    return shown;
}

} // namespace lirn
