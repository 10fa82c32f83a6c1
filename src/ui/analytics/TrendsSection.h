#pragma once

#include "analytics/AnalyticsTimeRange.h"
#include "analytics/DailyFocusPoint.h"
#include "analytics/HabitCompletionPoint.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/ChartAxis.h"
#include "ui/components/ViewContext.h"

#include <optional>

namespace lirn {

class AnalyticsEmptyState;
class StatTile;
class AnalyticsStore;
class LineAreaChartView;

// The "Trends" card: the daily habit completion rate of the range as a smoothed line over a fading
// area, and the range's focus in three tiles. Built once; each analytics load hands the chart and the
// tiles new figures.
class TrendsSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    struct FocusSummary
    {
        double totalSeconds = 0;
        qint64 activeDays = 0;
        // Net seconds of the best active day; none without an active day.
        std::optional<double> bestDaySeconds;
        bool operator==(const FocusSummary&) const = default;
    };

    explicit TrendsSection(const ViewContext& context, QWidget* parent = nullptr);

    static bool hasData(const QList<HabitCompletionPoint>& completions, const QList<DailyFocusPoint>& focus);
    // Percent of the day's habits completed, never above 100.
    static double completionRate(const HabitCompletionPoint& point);
    static FocusSummary focusSummary(const QList<DailyFocusPoint>& points);
    static QList<double> completionRates(const QList<HabitCompletionPoint>& points);
    // Days between date marks: 1, 7, 14 or 30.
    static int markStride(AnalyticsTimeRange range);

    void refresh();
    LineAreaChartView* rateChart() const { return m_chart; }
    // Whether the chart and tiles show, or the empty state does.
    bool showsContent() const;
    // The tiles' values and labels as shown, left to right (none while the empty state shows).
    QList<QPair<QString, QString>> tileTexts() const;

private:
    QWidget* buildTileRow();
    void showRates(const AnalyticsStore& store);
    void showSummary(const FocusSummary& summary);

    ViewContext m_context;
    QWidget* m_content = nullptr;
    AnalyticsEmptyState* m_empty = nullptr;
    LineAreaChartView* m_chart = nullptr;
    QList<StatTile*> m_tiles;
};

} // namespace lirn
