#include "ui/analytics/TrendsSection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "core/DayCalendar.h"
#include "ui/analytics/AnalyticsDivider.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/AnalyticsStatTile.h"
#include "ui/analytics/CatmullRom.h"
#include "ui/analytics/ChartBlock.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kChartHeight = 110;

double netFocus(const DailyFocusPoint& point)
{
    return std::max(0.0, point.focusSeconds - point.distractionSeconds);
}

AnalyticsStatTile::Look tileLook()
{
    AnalyticsStatTile::Look look;
    look.value = TextStyles::plain(15, QFont::DemiBold);
    look.label = TextStyles::plain(10).withColor(Theme::kSecondaryText);
    look.minimumValueScale = 1;
    look.textSpacing = 3;
    look.padding = QMargins(10, 8, 10, 8);
    look.cornerRadius = 8;
    return look;
}

AxisMarks percentMarks()
{
    return AxisMarks{
        0, 100, {0, 50, 100}, {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")}};
}

} // namespace

TrendsSection::TrendsSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Trends"), QStringLiteral("chart.line.uptrend.xyaxis"), Theme::kAmber, parent)
    , m_context(context)
{
    if (m_context.analyticsStore) {
        connect(m_context.analyticsStore, &AnalyticsStore::loadCompleted, this, &TrendsSection::refresh);
    }
    Theme::onAppearanceChange(this, [this] { refresh(); });
    refresh();
}

bool TrendsSection::hasData(const QList<HabitCompletionPoint>& completions,
                            const QList<DailyFocusPoint>& focus)
{
    return std::any_of(completions.begin(), completions.end(),
                       [](const HabitCompletionPoint& point) { return point.completionCount > 0; }) ||
           std::any_of(focus.begin(), focus.end(), [](const DailyFocusPoint& point) {
               return point.focusSeconds > point.distractionSeconds;
           });
}

double TrendsSection::completionRate(const HabitCompletionPoint& point)
{
    if (point.totalHabits < 1) {
        return 0;
    }
    return std::min(double(point.completionCount) / double(point.totalHabits), 1.0) * 100;
}

TrendsSection::FocusSummary TrendsSection::focusSummary(const QList<DailyFocusPoint>& points)
{
    FocusSummary summary;
    for (const DailyFocusPoint& point : points) {
        const double net = netFocus(point);
        summary.totalSeconds += net;
        if (point.focusSeconds > point.distractionSeconds) {
            ++summary.activeDays;
            if (!summary.bestDaySeconds || net > *summary.bestDaySeconds) {
                summary.bestDaySeconds = net;
            }
        }
    }
    return summary;
}

QList<QPointF> TrendsSection::ratePoints(const QList<HabitCompletionPoint>& points)
{
    // The spline is drawn on screen, so it is shaped in about the plot's pixels: a day is the
    // plot's width shared out, a percent a hundredth of its height.
    const double dayWidth = kPlotWidth / double(std::max<qsizetype>(points.size() - 1, 1));
    const double percentHeight = kPlotHeight / 100.0;
    QList<QPointF> rates;
    for (qsizetype day = 0; day < points.size(); ++day) {
        rates << QPointF(double(day) * dayWidth, completionRate(points[day]) * percentHeight);
    }
    QList<QPointF> curve = centripetalCatmullRom(rates, kSamplesPerDay);
    double lastX = 0;
    for (QPointF& point : curve) {
        // A steep step over narrow days can bend the curve back a little; the area needs the
        // days in order, and the scale is fixed at 0 to 100.
        lastX = std::max(lastX, point.x() / dayWidth);
        point = QPointF(lastX, std::clamp(point.y() / percentHeight, 0.0, 100.0));
    }
    return curve;
}

int TrendsSection::markStride(AnalyticsTimeRange range)
{
    switch (range) {
    case AnalyticsTimeRange::week:
        return 1;
    case AnalyticsTimeRange::month:
        return 7;
    case AnalyticsTimeRange::quarter:
        return 14;
    case AnalyticsTimeRange::year:
        return 30;
    }
    return 1;
}

void TrendsSection::refresh()
{
    m_rateChart = nullptr;
    m_tileTexts.clear();
    const AnalyticsStore* store = m_context.analyticsStore;
    if (!store || !hasData(store->dailyCompletionPoints(), store->dailyFocusPoints())) {
        setContent(new AnalyticsEmptyState(QStringLiteral("chart.line.uptrend.xyaxis"),
                                           tr("Use the app for a few days to see trends emerge")));
        return;
    }
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(completionBlock(*store));
    layout->addWidget(new AnalyticsDivider);
    layout->addWidget(tileRow(focusSummary(store->dailyFocusPoints())));
    setContent(column);
}

QWidget* TrendsSection::completionBlock(const AnalyticsStore& store)
{
    const QList<HabitCompletionPoint>& points = store.dailyCompletionPoints();
    const QColor green = Theme::resolve(Theme::kGreen);
    auto* chart = new QChart;

    // The area's upper edge and the line are fed the same samples, so they coincide.
    const QList<QPointF> curve = ratePoints(points);
    auto* upper = new QLineSeries(chart);
    auto* lower = new QLineSeries(chart);
    for (const QPointF& point : curve) {
        upper->append(point);
        lower->append(point.x(), 0);
    }
    auto* area = new QAreaSeries(upper, lower);
    area->setBrush(AnalyticsChartStyle::verticalGradient(green, 0.18, 0));
    area->setPen(Qt::NoPen);
    auto* line = new QLineSeries;
    line->append(curve);
    QPen pen(green, 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    line->setPen(pen);
    chart->addSeries(area);
    chart->addSeries(line);

    const QDate firstDay =
        points.isEmpty() ? DayCalendar::today() : DayCalendar::localDay(points.first().date);
    QAbstractAxis* xAxis = AnalyticsChartStyle::dateAxis(
        AnalyticsChartStyle::dateMarks(firstDay, int(points.size()), markStride(store.timeRange()), false));
    QAbstractAxis* yAxis = AnalyticsChartStyle::valueAxis(percentMarks());
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(area), static_cast<QAbstractSeries*>(line)}) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    m_rateChart = chart;
    return chartBlock(tr("Habit completion rate"), AnalyticsChartStyle::chartView(chart, kChartHeight));
}

QWidget* TrendsSection::tileRow(const FocusSummary& summary)
{
    m_tileTexts = {{formatFocusDuration(summary.totalSeconds), tr("Total focus")},
                   {QString::number(summary.activeDays), tr("Active days")}};
    if (summary.bestDaySeconds) {
        m_tileTexts.append({formatFocusDuration(*summary.bestDaySeconds), tr("Best day")});
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const auto& [value, label] : m_tileTexts) {
        layout->addWidget(new AnalyticsStatTile(value, label, tileLook()), 1);
    }
    return row;
}

} // namespace lirn
