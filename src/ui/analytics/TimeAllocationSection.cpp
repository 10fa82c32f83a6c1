#include "ui/analytics/TimeAllocationSection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "ui/analytics/AnalyticsChartStyle.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QVBoxLayout>

#include <cmath>

namespace lirn {

namespace {

// The legend's 8 px colour swatch.
class Swatch : public QWidget
{
public:
    explicit Swatch(const AdaptiveColor& color)
        : m_color(color)
    {
        setFixedSize(8, 8);
        Theme::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 2, 2);
        painter.fillPath(shape, Theme::resolve(m_color));
    }

private:
    AdaptiveColor m_color;
};

QWidget* legendRow(const TimeAllocationSection::LegendRow& row)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new Swatch(row.color));
    layout->addWidget(new StyledLabel(row.name, TextStyles::caption()), 1);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(1);
    auto* duration = new StyledLabel(row.duration, TextStyles::caption2().withColor(Theme::kSecondaryText));
    duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(duration);
    if (row.share) {
        AdaptiveColor faint = Theme::kSecondaryText;
        faint.dark.a *= 0.6;
        faint.light.a *= 0.6;
        auto* share = new StyledLabel(*row.share, TextStyles::plain(9).withColor(faint));
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(share);
    }
    layout->addLayout(figures);
    return widget;
}

} // namespace

TimeAllocationSection::TimeAllocationSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Time Allocation"), QStringLiteral("chart.pie.fill"), color(HabitColor::indigo),
                           parent)
    , m_context(context)
{
    if (m_context.analyticsStore) {
        connect(m_context.analyticsStore, &AnalyticsStore::loadCompleted, this,
                &TimeAllocationSection::refresh);
    }
    Theme::onAppearanceChange(this, [this] { refresh(); });
    refresh();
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
    for (const TimeAllocationSlice& slice : slices.first(std::min<qsizetype>(slices.size(), kLegendRows))) {
        LegendRow row{slice.habitName, sliceColor(slice), formatFocusDuration(slice.focusSeconds),
                      std::nullopt};
        if (sum > 0) {
            row.share =
                QString::number(qint64(std::trunc(slice.focusSeconds / sum * 100))) + QLatin1Char('%');
        }
        rows << row;
    }
    return rows;
}

QString TimeAllocationSection::moreText(const QList<TimeAllocationSlice>& slices)
{
    if (slices.size() <= kLegendRows) {
        return QString();
    }
    return tr("+ %1 more").arg(slices.size() - kLegendRows);
}

QPieSeries* TimeAllocationSection::pieSeries() const
{
    if (!m_donutChart || m_donutChart->series().isEmpty()) {
        return nullptr;
    }
    return qobject_cast<QPieSeries*>(m_donutChart->series().first());
}

void TimeAllocationSection::refresh()
{
    m_donutChart = nullptr;
    const AnalyticsStore* store = m_context.analyticsStore;
    if (!store || store->timeAllocationSlices().isEmpty()) {
        setContent(new AnalyticsEmptyState(QStringLiteral("chart.pie"),
                                           tr("Complete focus sessions to see where your time goes")));
        return;
    }
    const QList<TimeAllocationSlice>& slices = store->timeAllocationSlices();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(donut(slices), 0, Qt::AlignVCenter);
    layout->addWidget(legend(slices), 1, Qt::AlignVCenter);
    setContent(row);
}

QWidget* TimeAllocationSection::donut(const QList<TimeAllocationSlice>& slices)
{
    auto* series = new QPieSeries;
    series->setHoleSize(kHoleSize);
    series->setPieSize(1.0);
    // The gap between sectors is a border in the card's own colour.
    const QColor gap = backgroundColor();
    for (const TimeAllocationSlice& slice : slices) {
        QPieSlice* sector = series->append(slice.habitName, slice.focusSeconds);
        sector->setBrush(Theme::resolve(sliceColor(slice)));
        sector->setPen(QPen(gap, 2));
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    m_donutChart = chart;

    auto* stack = new QWidget;
    stack->setFixedSize(kDonutSide, kDonutSide);
    auto* grid = new QGridLayout(stack);
    grid->setContentsMargins(0, 0, 0, 0);
    QWidget* view = AnalyticsChartStyle::chartView(chart, kDonutSide);
    view->setFixedWidth(kDonutSide);
    grid->addWidget(view, 0, 0);

    auto* centre = new QWidget;
    centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texts = new QVBoxLayout(centre);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    texts->addStretch();
    auto* totalLabel = new StyledLabel(formatHours(total(slices)), TextStyles::plain(13, QFont::Bold));
    totalLabel->setAlignment(Qt::AlignCenter);
    auto* word = new StyledLabel(tr("total"), TextStyles::plain(9).withColor(Theme::kSecondaryText));
    word->setAlignment(Qt::AlignCenter);
    texts->addWidget(totalLabel);
    texts->addWidget(word);
    texts->addStretch();
    grid->addWidget(centre, 0, 0);
    return stack;
}

QWidget* TimeAllocationSection::legend(const QList<TimeAllocationSlice>& slices) const
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (const LegendRow& row : legendRows(slices)) {
        layout->addWidget(legendRow(row));
    }
    const QString more = moreText(slices);
    if (!more.isEmpty()) {
        layout->addWidget(new StyledLabel(more, TextStyles::caption2().withColor(Theme::kSecondaryText)));
    }
    return column;
}

} // namespace lirn
