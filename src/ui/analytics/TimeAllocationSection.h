#pragma once

#include "analytics/TimeAllocationSlice.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

#include <QChart>
#include <QPointer>

#include <optional>

class QPieSeries;

namespace lirn {

// The "Time Allocation" card: the range's focus time per habit as a donut with the total in its
// hole, and a legend of the five largest shares. Redrawn once per analytics load.
class TimeAllocationSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    static constexpr int kDonutSide = 100;
    static constexpr qreal kHoleSize = 0.56;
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
    QChart* donutChart() const { return m_donutChart.data(); }
    QPieSeries* pieSeries() const;

private:
    QWidget* donut(const QList<TimeAllocationSlice>& slices);
    QWidget* legend(const QList<TimeAllocationSlice>& slices) const;

    ViewContext m_context;
    QPointer<QChart> m_donutChart;
};

} // namespace lirn
