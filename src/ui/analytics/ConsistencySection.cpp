#include "ui/analytics/ConsistencySection.h"

#include "analytics/AnalyticsStore.h"
#include "ui/analytics/AnalyticsDivider.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/ChartBlock.h"
#include "ui/components/Theme.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChartView>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace lirn {

namespace {

constexpr int kChartHeight = 90;

QBarCategoryAxis* categoryAxis(const QStringList& labels, qreal labelPixelSize)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(labels);
    AnalyticsChartStyle::styleCategoryAxis(axis, labelPixelSize);
    return axis;
}

} // namespace

ConsistencySection::ConsistencySection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Consistency"), QStringLiteral("checkmark.circle.fill"), Theme::kGreen, parent)
    , m_context(context)
{
    if (m_context.analyticsStore) {
        connect(m_context.analyticsStore, &AnalyticsStore::loadCompleted, this, &ConsistencySection::refresh);
    }
    Theme::onAppearanceChange(this, [this] { refresh(); });
    refresh();
}

bool ConsistencySection::hasData(const QList<HabitCompletionPoint>& points)
{
    return std::any_of(points.begin(), points.end(),
                       [](const HabitCompletionPoint& point) { return point.completionCount >= 1; });
}

QStringList ConsistencySection::weekdayNames()
{
    const QLocale locale;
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

AxisMarks ConsistencySection::rateMarks()
{
    return AxisMarks{
        0, 1, {0, 0.5, 1}, {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")}};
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
    return AnalyticsChartStyle::automaticMarks(
        hours, [](double value) { return QString::number(qint64(std::trunc(value))) + QLatin1Char('h'); });
}

void ConsistencySection::refresh()
{
    const AnalyticsStore* store = m_context.analyticsStore;
    if (!store || !hasData(store->dailyCompletionPoints())) {
        setContent(new AnalyticsEmptyState(QStringLiteral("checkmark.circle"),
                                           tr("Complete habits regularly to see your consistency patterns")));
        return;
    }
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(weekdaySection());
    layout->addWidget(new AnalyticsDivider);
    layout->addWidget(weeklySection());
    setContent(column);
}

QWidget* ConsistencySection::weekdaySection()
{
    const QList<WeekdayPattern>& patterns = m_context.analyticsStore->weekdayPatterns();
    QStringList names;
    const QStringList allNames = weekdayNames();
    for (const WeekdayPattern& pattern : patterns) {
        names << allNames.value(pattern.weekday - 1);
    }
    QChart* chart = AnalyticsChartStyle::barChart(
        weekdayRates(patterns), AnalyticsChartStyle::verticalGradient(Theme::resolve(Theme::kGreen), 1, 0.45),
        categoryAxis(names, 9), AnalyticsChartStyle::valueAxis(rateMarks()));
    m_weekdayChart = chart;
    return chartBlock(tr("Completion by weekday"), AnalyticsChartStyle::chartView(chart, kChartHeight));
}

QWidget* ConsistencySection::weeklySection()
{
    const QList<WeeklyFocusPoint>& points = m_context.analyticsStore->weeklyFocusPoints();
    m_weeklyChart = nullptr;
    if (points.isEmpty()) {
        return chartBlock(
            tr("Weekly focus hours"),
            new AnalyticsEmptyState(QStringLiteral("timer"), tr("No focus sessions recorded yet")));
    }
    QStringList labels;
    for (const WeeklyFocusPoint& point : points) {
        labels << point.label;
    }
    const QList<double> hours = weeklyHours(points);
    QChart* chart = AnalyticsChartStyle::barChart(
        hours, AnalyticsChartStyle::verticalGradient(Theme::resolve(color(HabitColor::blue)), 1, 0.45),
        categoryAxis(labels, 8), AnalyticsChartStyle::valueAxis(hourMarks(hours)));
    m_weeklyChart = chart;
    return chartBlock(tr("Weekly focus hours"), AnalyticsChartStyle::chartView(chart, kChartHeight));
}

} // namespace lirn
