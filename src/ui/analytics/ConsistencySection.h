#pragma once

#include "analytics/HabitCompletionPoint.h"
#include "analytics/WeekdayPattern.h"
#include "analytics/WeeklyFocusPoint.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/ChartAxis.h"
#include "ui/components/ViewContext.h"

namespace lirn {

class AnalyticsEmptyState;
class BarChartView;

// The "Consistency" card: habit completion by weekday over the range, and the net focus hours of
// the most recent weeks with sessions. Built once; each analytics load hands the charts new figures.
class ConsistencySection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    explicit ConsistencySection(const ViewContext& context, QWidget* parent = nullptr);

    // At least one day of the range with a completed habit.
    static bool hasData(const QList<HabitCompletionPoint>& points);
    // The locale's short day names, Sunday first whatever day the locale starts its week on.
    static QStringList weekdayNames();
    static QList<double> weekdayRates(const QList<WeekdayPattern>& patterns);
    static QList<double> weeklyHours(const QList<WeeklyFocusPoint>& points);
    // At most four marks on whole hours, each reading its hours ("0h", "1h"); 0 and 1 when every
    // week is empty.
    static AxisMarks hourMarks(const QList<double>& hours);

    void refresh();
    BarChartView* weekdayChart() const { return m_weekdayChart; }
    BarChartView* weeklyChart() const { return m_weeklyChart; }
    // Whether the two charts show, or the card's empty state does; and within them, whether the
    // weekly chart shows, or its own empty state does.
    bool showsCharts() const;
    bool showsWeeklyChart() const;

private:
    QWidget* buildWeekdaySection();
    QWidget* buildWeeklySection();
    void showWeekdays(const AnalyticsStore& store);
    void showWeeks(const AnalyticsStore& store);

    ViewContext m_context;
    QWidget* m_charts = nullptr;
    AnalyticsEmptyState* m_empty = nullptr;
    BarChartView* m_weekdayChart = nullptr;
    BarChartView* m_weeklyChart = nullptr;
    AnalyticsEmptyState* m_noWeeks = nullptr;
};

} // namespace lirn
