#pragma once

#include "analytics/TimeAllocationSlice.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

#include <optional>

namespace lirn {

class AnalyticsEmptyState;
class DonutChartView;
class StyledLabel;
class TimeAllocationLegendRow;

// The "Time Allocation" card: the range's focus time per habit as a donut with the total in its
// hole, and a legend of the five largest shares. Built once; each analytics load hands the donut and
// the legend new figures.
class TimeAllocationSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    static constexpr int kLegendRows = 5;

    struct LegendRow
    {
        QString name;
        AdaptiveColor color;
        QString duration;
        // "33%"; none when the total is 0.
        std::optional<QString> share;
        bool operator==(const LegendRow&) const = default;
    };

    explicit TimeAllocationSection(const ViewContext& context, QWidget* parent = nullptr);

    // The habit's colour, or the standard grey for time without a habit colour.
    static AdaptiveColor sliceColor(const TimeAllocationSlice& slice);
    // The first five slices, each share truncated to whole percent.
    static QList<LegendRow> legendRows(const QList<TimeAllocationSlice>& slices);
    // "+ 2 more" past five slices, else empty.
    static QString moreText(const QList<TimeAllocationSlice>& slices);
    static double total(const QList<TimeAllocationSlice>& slices);

    void refresh();
    DonutChartView* donut() const { return m_donut; }
    // Whether the donut and legend show, or the empty state does.
    bool showsChart() const;
    // The legend's rows as shown, and its line of further slices (empty when hidden).
    QList<LegendRow> shownLegend() const;
    QString shownMoreText() const;

private:
    QWidget* buildLegend();
    void showSlices(const QList<TimeAllocationSlice>& slices);

    ViewContext m_context;
    QWidget* m_chart = nullptr;
    AnalyticsEmptyState* m_empty = nullptr;
    DonutChartView* m_donut = nullptr;
    QList<TimeAllocationLegendRow*> m_legendRows;
    StyledLabel* m_more = nullptr;
};

} // namespace lirn
