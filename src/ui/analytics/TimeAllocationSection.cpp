/*
 * Builds a card that either shows a donut plus a five-row legend or an empty state, chosen on each
 * refresh from the analytics store's time allocation slices. The legend rows and the "more" label
 * are created once in buildLegend and afterwards only refilled and shown or hidden by showSlices.
 * The static helpers compute colours, totals, legend rows and overflow text without touching
 * widgets, so the widget path and the shown* accessors can be compared against them.
 */
#include "ui/analytics/TimeAllocationSection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/DonutChartView.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lirn {

// One slice in the legend: swatch, name, and its duration over its share at the trailing edge.
class TimeAllocationLegendRow : public QWidget
{
public:
    // Children are created unparented and adopted by the layout below; the share label sits under
    // the duration, both right-aligned.
    TimeAllocationLegendRow()
        : m_swatch(new RoundedFill(Theme::kTileFill, 2))
        , m_name(new StyledLabel(QString(), TextStyles::caption()))
        , m_duration(new StyledLabel(QString(), TextStyles::caption2().withColor(Theme::kSecondaryText)))
        , m_share(new StyledLabel(QString(), TextStyles::plain(9).withColor(Theme::kMutedText)))
    {
        auto* layout = BoxLayouts::row(this, {}, 8);
        m_swatch->setFixedSize(8, 8);
        layout->addWidget(m_swatch);
        layout->addWidget(m_name, 1);
        auto* figures = new QVBoxLayout;
        figures->setSpacing(1);
        m_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(m_duration);
        figures->addWidget(m_share);
        layout->addLayout(figures);
    }

    void showRow(const TimeAllocationSection::LegendRow& row)
    {
        // Keeps the data so shownLegend can report exactly what was last shown.
        m_row = row;
        m_swatch->setColor(row.color);
        m_name->setText(row.name);
        m_duration->setText(row.duration);
        m_share->setText(row.share.value_or(QString()));
        // A row with no share (zero total) hides the label instead of showing an empty line.
        m_share->setVisible(row.share.has_value());
    }

    const TimeAllocationSection::LegendRow& row() const { return m_row; }

private:
    TimeAllocationSection::LegendRow m_row;
    RoundedFill* m_swatch;
    StyledLabel* m_name;
    StyledLabel* m_duration;
    StyledLabel* m_share;
};

// The donut and legend sit side by side in m_chart; setContent holds both it and the empty state,
// and refresh decides which one is visible.
TimeAllocationSection::TimeAllocationSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Time Allocation"), QStringLiteral("chart.pie.fill"), color(HabitColor::indigo),
                           parent)
    , m_context(context)
{
    m_empty = new AnalyticsEmptyState(QStringLiteral("chart.pie"),
                                      tr("Complete focus sessions to see where your time goes"));
    m_donut = new DonutChartView;
    m_chart = new QWidget;
    auto* row = BoxLayouts::row(m_chart, {}, 20);
    row->addWidget(m_donut, 0, Qt::AlignVCenter);
    row->addWidget(buildLegend(), 1, Qt::AlignVCenter);
    setContent({m_chart, m_empty});
    // Runs refresh immediately and again whenever the store finishes a load, so the card is never
    // left with stale figures.
    refreshNowAndOnLoad(m_context.analyticsStore, [this] { refresh(); });
}

AdaptiveColor TimeAllocationSection::sliceColor(const TimeAllocationSlice& slice)
{
    // The desktop's standard grey is also what the gray habit colour is.
    return color(slice.habitColor.value_or(HabitColor::gray));
}

double TimeAllocationSection::total(const QList<TimeAllocationSlice>& slices)
{
    double sum = 0;
    for (const TimeAllocationSlice& slice : slices) {
        sum += slice.focusSeconds;
    }
    return sum;
}

QList<TimeAllocationSection::LegendRow>
TimeAllocationSection::legendRows(const QList<TimeAllocationSlice>& slices)
{
    const double sum = total(slices);
    QList<LegendRow> rows;
    // Takes the slices in the order given, at most kLegendRows of them; with 3 slices all 3 become
    // rows.
    for (const TimeAllocationSlice& slice : slices.first(std::min<qsizetype>(slices.size(), kLegendRows))) {
        LegendRow row{slice.habitName, sliceColor(slice), formatFocusDuration(slice.focusSeconds),
                      std::nullopt};
        // Guards the division: when every slice has zero seconds the share stays empty rather than
        // dividing by zero.
        if (sum > 0) {
            // Truncation, not rounding: three equal slices give 33% each, which adds up to 99%.
            row.share =
                QString::number(qint64(std::trunc(slice.focusSeconds / sum * 100))) + QLatin1Char('%');
        }
        rows << row;
    }
    return rows;
}

QString TimeAllocationSection::moreText(const QList<TimeAllocationSlice>& slices)
{
    // With 7 slices this returns "+ 2 more"; with 5 or fewer it returns an empty string, which
    // hides the label.
    if (slices.size() <= kLegendRows) {
        return QString();
    }
    return tr("+ %1 more").arg(slices.size() - kLegendRows);
}

void TimeAllocationSection::refresh()
{
    const AnalyticsStore* store = m_context.analyticsStore;
    // A missing store and an empty slice list both lead to the empty state; showSlices is never
    // called with no slices.
    const bool chart = store && !store->timeAllocationSlices().isEmpty();
    if (chart) {
        showSlices(store->timeAllocationSlices());
    }
    m_chart->setVisible(chart);
    m_empty->setVisible(!chart);
}

bool TimeAllocationSection::showsChart() const
{
    // isHidden reflects only this widget's own flag, so the answer stays correct even when the
    // card itself is not on screen.
    return !m_chart->isHidden();
}

QList<TimeAllocationSection::LegendRow> TimeAllocationSection::shownLegend() const
{
    QList<LegendRow> rows;
    // Reports only rows made visible by the last showSlices, which can be fewer than five.
    for (const TimeAllocationLegendRow* row : m_legendRows) {
        if (!row->isHidden()) {
            rows << row->row();
        }
    }
    return rows;
}

QString TimeAllocationSection::shownMoreText() const
{
    return m_more->isHidden() ? QString() : m_more->fullText();
}

QWidget* TimeAllocationSection::buildLegend()
{
    auto* column = new QWidget;
    auto* layout = BoxLayouts::column(column, {}, 6);
    // Exactly kLegendRows rows exist for the card's whole life; showSlices reuses them instead of
    // rebuilding the layout.
    for (int i = 0; i < kLegendRows; ++i) {
        auto* row = new TimeAllocationLegendRow;
        m_legendRows << row;
        layout->addWidget(row);
    }
    m_more = new StyledLabel(QString(), TextStyles::caption2().withColor(Theme::kSecondaryText));
    layout->addWidget(m_more);
    return column;
}

void TimeAllocationSection::showSlices(const QList<TimeAllocationSlice>& slices)
{
    QList<DonutChartView::Sector> sectors;
    for (const TimeAllocationSlice& slice : slices) {
        sectors << DonutChartView::Sector{slice.focusSeconds, sliceColor(slice)};
    }
    // The donut gets every slice, while the legend below lists only the first five.
    m_donut->setSectors(sectors, formatHours(total(slices)), tr("total"));

    const QList<LegendRow> rows = legendRows(slices);
    // Rows beyond the available slices are hidden and keep their old data, which shownLegend
    // ignores because it skips hidden rows.
    for (qsizetype i = 0; i < m_legendRows.size(); ++i) {
        m_legendRows[i]->setVisible(i < rows.size());
        if (i < rows.size()) {
            m_legendRows[i]->showRow(rows[i]);
        }
    }
    const QString more = moreText(slices);
    m_more->setText(more);
    m_more->setVisible(!more.isEmpty());
}

} // namespace lirn
