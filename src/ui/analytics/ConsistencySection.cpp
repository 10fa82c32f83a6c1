/*
 * The card builds both bar charts once, then refresh runs at once and on each analytics load.
 * refresh picks between the charts and the card's empty state using the daily completion points.
 * The weekday chart gets completion rates on a 0–100% axis. The weekly chart gets focus hours on
 * whole-hour marks and has its own empty state when there are no weeks.
 */
#include "ui/analytics/ConsistencySection.h"

#include "analytics/AnalyticsStore.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/BarChartView.h"
#include "ui/analytics/ChartBlock.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/Separator.h"
#include "ui/components/Theme.h"

#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace lirn {

namespace {

constexpr int kChartHeight = 90;

} // namespace

ConsistencySection::ConsistencySection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Consistency"), QStringLiteral("checkmark.circle.fill"), Theme::kGreen, parent)
    , m_context(context)
{
    // Both the charts and the empty state go into the content, and refresh keeps exactly one of
    // them visible.
    m_empty = new AnalyticsEmptyState(QStringLiteral("checkmark.circle"),
                                      tr("Complete habits regularly to see your consistency patterns"));
    m_charts = new QWidget;
    auto* column = BoxLayouts::column(m_charts, {}, 16);
    column->addWidget(buildWeekdaySection());
    column->addWidget(new Separator(Separator::Look::faint()));
    column->addWidget(buildWeeklySection());
    setContent({m_charts, m_empty});
    // The store may be null, and then refresh shows the empty state.
    refreshNowAndOnLoad(m_context.analyticsStore, [this] { refresh(); });
}

bool ConsistencySection::hasData(const QList<HabitCompletionPoint>& points)
{
    return std::any_of(points.begin(), points.end(),
                       [](const HabitCompletionPoint& point) { return point.completionCount >= 1; });
}

QStringList ConsistencySection::weekdayNames()
{
    const QLocale locale;
    // Index 0 holds Sunday and indices 1–6 hold Monday to Saturday, because Qt numbers Sunday 7.
    QStringList names{locale.dayName(Qt::Sunday, QLocale::ShortFormat)};
    for (int day = Qt::Monday; day <= Qt::Saturday; ++day) {
        names << locale.dayName(day, QLocale::ShortFormat);
    }
    return names;
}

QList<double> ConsistencySection::weekdayRates(const QList<WeekdayPattern>& patterns)
{
    QList<double> rates;
    for (const WeekdayPattern& pattern : patterns) {
        rates << pattern.completionRate;
    }
    return rates;
}

QList<double> ConsistencySection::weeklyHours(const QList<WeeklyFocusPoint>& points)
{
    QList<double> hours;
    for (const WeeklyFocusPoint& point : points) {
        hours << point.focusSeconds / 3600;
    }
    return hours;
}

AxisMarks ConsistencySection::hourMarks(const QList<double>& hours)
{
    // An empty list counts as 0, which gives the marks 0h and 1h. For a largest value of 5.2, the
    // step is 2 and the marks read 0h, 2h, 4h and 6h, with no more than three intervals.
    const double largest = hours.isEmpty() ? 0 : *std::max_element(hours.begin(), hours.end());
    return ChartAxis::wholeUnitMarks(largest, 1, [](double value) {
        // Marks fall on whole multiples of one hour, so truncating never merges two labels.
        return QString::number(qint64(std::trunc(value))) + QLatin1Char('h');
    });
}

void ConsistencySection::refresh()
{
    const AnalyticsStore* store = m_context.analyticsStore;
    // The daily points alone decide whether both charts show. The charts are updated only when
    // they will be visible.
    const bool charts = store && hasData(store->dailyCompletionPoints());
    if (charts) {
        showWeekdays(*store);
        showWeeks(*store);
    }
    m_charts->setVisible(charts);
    m_empty->setVisible(!charts);
}

bool ConsistencySection::showsCharts() const
{
    // isHidden reflects only an explicit hide, so the answer holds even while the card itself is
    // off screen.
    return !m_charts->isHidden();
}

bool ConsistencySection::showsWeeklyChart() const
{
    return showsCharts() && !m_weeklyChart->isHidden();
}

QWidget* ConsistencySection::buildWeekdaySection()
{
    // Value labels go on the trailing side and category labels are 9 px. Green bars fade to 45%
    // opacity at the bottom and have 4 px corners.
    m_weekdayChart = new BarChartView(kChartHeight, AxisChartView::ValueSide::trailing, 9,
                                      BarChartView::Look{Theme::kGreen, 1, 0.45, 4});
    return chartBlock(tr("Completion by weekday"), m_weekdayChart);
}

QWidget* ConsistencySection::buildWeeklySection()
{
    m_weeklyChart = new BarChartView(kChartHeight, AxisChartView::ValueSide::trailing, 8,
                                     BarChartView::Look{color(HabitColor::blue), 1, 0.45, 4});
    m_noWeeks = new AnalyticsEmptyState(QStringLiteral("timer"), tr("No focus sessions recorded yet"));
    auto* charts = new QWidget;
    // With spacing 0, the chart and its empty state share one column, and showWeeks keeps only one
    // of them visible.
    auto* stack = BoxLayouts::column(charts, {}, 0);
    stack->addWidget(m_weeklyChart);
    stack->addWidget(m_noWeeks);
    return chartBlock(tr("Weekly focus hours"), charts);
}

void ConsistencySection::showWeekdays(const AnalyticsStore& store)
{
    const QList<WeekdayPattern>& patterns = store.weekdayPatterns();
    QStringList names;
    const QStringList allNames = weekdayNames();
    for (const WeekdayPattern& pattern : patterns) {
        // A weekday of 1 reads Sunday and 7 reads Saturday. A number outside 1–7 gets an empty
        // label from QStringList::value.
        names << allNames.value(pattern.weekday - 1);
    }
    // Rates run from 0 to 1, so the value axis reads 0%, 50% and 100% at 0, 0.5 and 1. barRect
    // caps any rate above 1 at the top.
    m_weekdayChart->setSeries(weekdayRates(patterns), ChartAxis::categoryMarks(names),
                              ChartAxis::percentMarks(1));
}

void ConsistencySection::showWeeks(const AnalyticsStore& store)
{
    const QList<WeeklyFocusPoint>& points = store.weeklyFocusPoints();
    QStringList labels;
    for (const WeeklyFocusPoint& point : points) {
        labels << point.label;
    }
    const QList<double> hours = weeklyHours(points);
    // The series is set even when there are no points. The chart is then hidden in favour of the
    // empty state.
    m_weeklyChart->setSeries(hours, ChartAxis::categoryMarks(labels), hourMarks(hours));
    m_weeklyChart->setVisible(!points.isEmpty());
    m_noWeeks->setVisible(points.isEmpty());
}

} // namespace lirn
