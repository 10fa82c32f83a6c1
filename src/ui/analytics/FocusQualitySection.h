#pragma once

#include "analytics/AnalyticsTimeRange.h"
#include "analytics/DailyFocusPoint.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/ChartAxis.h"
#include "ui/components/ViewContext.h"

namespace lirn {

class AnalyticsEmptyState;
class StatTile;
class AnalyticsStore;
class BarChartView;
class StyledLabel;

// The "Focus Quality" card: four figure tiles (average and longest session of the last 7 days,
// sessions and distraction rate of the range) and the net focus minutes of every day of the range
// with the best weekday. Built once; each analytics load hands the tiles and the chart new figures.
class FocusQualitySection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    struct Tile
    {
        QString value;
        QString title;
        bool operator==(const Tile&) const = default;
    };

    explicit FocusQualitySection(const ViewContext& context, QWidget* parent = nullptr);

    // Avg session, Longest, Sessions, Distraction rate: the grid's reading order.
    static QList<Tile> tiles(double averageSeconds, double longestSeconds, qint64 sessions,
                             double distractionRate);
    static QList<Tile> tiles(const AnalyticsStore& store);
    // A day of the range with positive net focus.
    static bool hasData(const QList<DailyFocusPoint>& points);
    static QList<double> netMinutes(const QList<DailyFocusPoint>& points);
    // "30m", "59m" below an hour, whole hours from 60 on ("1h", "2h").
    static QString minuteLabel(double minutes);
    // At most four marks, on whole minutes up to an hour and on whole hours past it.
    static AxisMarks minuteMarks(const QList<double>& minutes);
    // Days between date marks: 1, 6, 14 or 45.
    static int markStride(AnalyticsTimeRange range);

    void refresh();
    BarChartView* dailyChart() const { return m_chart; }
    // Whether the daily-focus block shows (else its empty state does).
    bool showsChart() const;
    // "Best: Tuesday", or empty when the store names no best day or the chart is not shown.
    QString bestDayText() const;

private:
    QWidget* buildTileGrid();
    QWidget* buildDailyBlock();
    void showDailyFocus(const AnalyticsStore& store);

    ViewContext m_context;
    QList<StatTile*> m_tiles;
    QWidget* m_dailyBlock = nullptr;
    BarChartView* m_chart = nullptr;
    StyledLabel* m_bestDay = nullptr;
    AnalyticsEmptyState* m_empty = nullptr;
};

} // namespace lirn
