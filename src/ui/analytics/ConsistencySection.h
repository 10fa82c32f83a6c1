#pragma once

#include "analytics/HabitCompletionPoint.h"
#include "analytics/WeekdayPattern.h"
#include "analytics/WeeklyFocusPoint.h"
#include "ui/analytics/AnalyticsChartStyle.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

#include <QChart>
#include <QPointer>

namespace lirn {

// The "Consistency" card: habit completion by weekday over the range, and the net focus hours of
// the most recent weeks with sessions. Redrawn once per analytics load.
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
    // 0, 0.5 and 1 reading "0%", "50%" and "100%".
    static AxisMarks rateMarks();
    static QList<double> weeklyHours(const QList<WeeklyFocusPoint>& points);
    // Automatic marks over the hours, each truncated to whole hours ("0h", "1h"); 0 to 1 when every
    // week is empty.
    static AxisMarks hourMarks(const QList<double>& hours);

    void refresh();
    // The charts shown now; null while the card shows an empty state instead.
    QChart* weekdayChart() const { return m_weekdayChart.data(); }
    QChart* weeklyChart() const { return m_weeklyChart.data(); }

private:
    QWidget* weekdaySection();
    QWidget* weeklySection();

    ViewContext m_context;
    QPointer<QChart> m_weekdayChart;
    QPointer<QChart> m_weeklyChart;
};

} // namespace lirn
