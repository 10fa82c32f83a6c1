/*
 * Builds a card showing a daily completion-rate line chart and three focus stat tiles, or an empty
 * state, chosen on each store load by hasData. refresh feeds showRates with the per-day rates and
 * date marks, and showSummary with totals from focusSummary. The static helpers hold all the
 * arithmetic, so they can be checked without widgets. Days count as active only when focus exceeds
 * distraction, and every focus figure uses focus minus distraction, clamped at zero.
 */
#include "ui/analytics/TrendsSection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "core/DayCalendar.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/ChartBlock.h"
#include "ui/analytics/LineAreaChartView.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/Separator.h"
#include "ui/components/StatTile.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kTrendsSectionChartHeight = 110;

// Distraction can exceed focus; the clamp keeps such a day from subtracting from the total.
double netFocus(const DailyFocusPoint& point)
{
    return std::max(0.0, point.focusSeconds - point.distractionSeconds);
}

StatTile::Look trendsSectionTileLook()
{
    StatTile::Look look = StatTile::Look::leading(TextStyles::plain(15, QFont::DemiBold),
                                                  TextStyles::plain(10).withColor(Theme::kSecondaryText));
    look.minimumValueScale = 1;
    look.textSpacing = 3;
    look.padding = QMargins(10, 8, 10, 8);
    look.cornerRadius = 8;
    return look;
}

} // namespace

TrendsSection::TrendsSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Trends"), QStringLiteral("chart.line.uptrend.xyaxis"), Theme::kAmber, parent)
    , m_context(context)
{
    m_empty = new AnalyticsEmptyState(QStringLiteral("chart.line.uptrend.xyaxis"),
                                      tr("Use the app for a few days to see trends emerge"));
    // Fixed-height chart with its values on the trailing side, drawn in green with a light area
    // fill.
    m_chart = new LineAreaChartView(kTrendsSectionChartHeight, AxisChartView::ValueSide::trailing,
                                    LineAreaChartView::Look{Theme::kGreen, 2, 0.18, 0});
    m_content = new QWidget;
    auto* column = BoxLayouts::column(m_content, {}, 16);
    column->addWidget(chartBlock(tr("Habit completion rate"), m_chart));
    column->addWidget(new Separator(Separator::Look::faint()));
    column->addWidget(buildTileRow());
    setContent({m_content, m_empty});
    refreshNowAndOnLoad(m_context.analyticsStore, [this] { refresh(); });
}

// True if any day has a completion or any day has more focus than distraction; days with only
// distraction count as no data.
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
    // With no habits the rate is 0 rather than a division by zero.
    if (point.totalHabits < 1) {
        return 0;
    }
    // 3 of 4 habits gives 75; a count above the total, say 5 of 4, is capped at 100.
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
            // The first active day sets the best day; later ones replace it only if strictly
            // larger, so with no active day it stays empty.
            if (!summary.bestDaySeconds || net > *summary.bestDaySeconds) {
                summary.bestDaySeconds = net;
            }
        }
    }
    return summary;
}

QList<double> TrendsSection::completionRates(const QList<HabitCompletionPoint>& points)
{
    QList<double> rates;
    rates.reserve(points.size());
    for (const HabitCompletionPoint& point : points) {
        rates << completionRate(point);
    }
    return rates;
}

// Sets how many daily points apart the axis date marks are: every day for a week, weekly for a
// month, fortnightly for a quarter, every 30 days for a year.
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
    // Reached only for a value outside the four listed ranges.
    return 1;
}

void TrendsSection::refresh()
{
    const AnalyticsStore* store = m_context.analyticsStore;
    // Content may be shown on focus data alone, so the completion points can still be empty when
    // showRates runs.
    const bool content = store && hasData(store->dailyCompletionPoints(), store->dailyFocusPoints());
    if (content) {
        showRates(*store);
        showSummary(focusSummary(store->dailyFocusPoints()));
    }
    m_content->setVisible(content);
    m_empty->setVisible(!content);
}

bool TrendsSection::showsContent() const
{
    return !m_content->isHidden();
}

QList<QPair<QString, QString>> TrendsSection::tileTexts() const
{
    QList<QPair<QString, QString>> texts;
    // When the empty state shows, no tile texts are reported even though the tiles still hold old
    // values.
    if (!showsContent()) {
        return texts;
    }
    for (const StatTile* tile : m_tiles) {
        if (!tile->isHidden()) {
            texts.append({tile->value(), tile->label()});
        }
    }
    return texts;
}

void TrendsSection::showRates(const AnalyticsStore& store)
{
    const QList<HabitCompletionPoint>& points = store.dailyCompletionPoints();
    // With no completion points the axis starts at today and has zero points.
    const QDate firstDay =
        points.isEmpty() ? DayCalendar::today() : DayCalendar::localDay(points.first().date);
    m_chart->setSeries(
        completionRates(points),
        ChartAxis::dateMarks(firstDay, int(points.size()), markStride(store.timeRange()), false),
        ChartAxis::percentMarks(100));
}

QWidget* TrendsSection::buildTileRow()
{
    auto* row = new QWidget;
    auto* layout = BoxLayouts::row(row, {}, 8);
    // The tile order here must match the order of values built in showSummary.
    for (const QString& label : {tr("Total focus"), tr("Active days"), tr("Best day")}) {
        auto* tile = new StatTile(QString(), label, trendsSectionTileLook());
        m_tiles << tile;
        layout->addWidget(tile, 1);
    }
    return row;
}

void TrendsSection::showSummary(const FocusSummary& summary)
{
    // In the tiles' order; the best day only when there is one.
    QStringList values{formatFocusDuration(summary.totalSeconds), QString::number(summary.activeDays)};
    if (summary.bestDaySeconds) {
        values << formatFocusDuration(*summary.bestDaySeconds);
    }
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setVisible(i < values.size());
        if (i < values.size()) {
            m_tiles[i]->setValue(values[i]);
        }
    }
}

} // namespace lirn
