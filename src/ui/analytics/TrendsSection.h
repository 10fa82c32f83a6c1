#pragma once

#include "analytics/AnalyticsTimeRange.h"
#include "analytics/DailyFocusPoint.h"
#include "analytics/HabitCompletionPoint.h"
#include "ui/analytics/AnalyticsChartStyle.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

#include <QChart>
#include <QPointer>

#include <optional>

namespace lirn {

// The "Trends" card: the daily habit completion rate of the range as a smoothed line over a fading
// area, and the range's focus in three tiles. Redrawn once per analytics load.
class TrendsSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    // Line segments between two days are drawn from this many samples of the spline.
    static constexpr int kSamplesPerDay = 8;
    // About the plot's size in the panel, in pixels.
    static constexpr double kPlotWidth = 410;
    static constexpr double kPlotHeight = 95;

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
    // The smoothed rate line: x is the day's index in the range, y the rate.
    static QList<QPointF> ratePoints(const QList<HabitCompletionPoint>& points);
    // Days between date marks: 1, 7, 14 or 30.
    static int markStride(AnalyticsTimeRange range);

    void refresh();
    QChart* rateChart() const { return m_rateChart.data(); }
    // The tiles' values and labels as shown, left to right.
    QList<QPair<QString, QString>> tileTexts() const { return m_tileTexts; }

private:
    QWidget* completionBlock(const AnalyticsStore& store);
    QWidget* tileRow(const FocusSummary& summary);

    ViewContext m_context;
    QPointer<QChart> m_rateChart;
    QList<QPair<QString, QString>> m_tileTexts;
};

} // namespace lirn
