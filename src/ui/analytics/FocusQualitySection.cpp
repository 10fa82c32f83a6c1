#include "ui/analytics/FocusQualitySection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "core/DayCalendar.h"
#include "ui/analytics/AnalyticsDivider.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/AnalyticsStatTile.h"
#include "ui/analytics/ChartBlock.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QGridLayout>

#include <cmath>

namespace lirn {

namespace {

constexpr int kChartHeight = 120;

QString durationOrDash(double seconds)
{
    return seconds > 0 ? formatFocusDuration(seconds) : QStringLiteral("-");
}

AnalyticsStatTile::Look tileLook()
{
    AnalyticsStatTile::Look look;
    look.value = TextStyles::plain(20, QFont::DemiBold);
    look.label = TextStyles::plain(10).withColor(Theme::kSecondaryText);
    look.minimumValueScale = 0.8;
    look.textSpacing = 4;
    look.padding = QMargins(12, 10, 12, 10);
    look.cornerRadius = 8;
    return look;
}

} // namespace

FocusQualitySection::FocusQualitySection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Focus Quality"), QStringLiteral("brain.head.profile"), color(HabitColor::blue),
                           parent)
    , m_context(context)
{
    if (m_context.analyticsStore) {
        connect(m_context.analyticsStore, &AnalyticsStore::loadCompleted, this,
                &FocusQualitySection::refresh);
    }
    Theme::onAppearanceChange(this, [this] { refresh(); });
    refresh();
}

QList<FocusQualitySection::Tile> FocusQualitySection::tiles(double averageSeconds, double longestSeconds,
                                                            qint64 sessions, double distractionRate)
{
    // The two duration figures cover the last 7 days whatever the range, and say so.
    return {
        {durationOrDash(averageSeconds), tr("Avg session (last 7 days)")},
        {durationOrDash(longestSeconds), tr("Longest (last 7 days)")},
        {QString::number(sessions), tr("Sessions")},
        {QString::number(qint64(std::trunc(distractionRate * 100))) + QLatin1Char('%'),
         tr("Distraction rate")},
    };
}

QList<FocusQualitySection::Tile> FocusQualitySection::tiles(const AnalyticsStore& store)
{
    return tiles(store.averageSessionSeconds(), store.longestSessionSeconds(), store.totalSessionsInRange(),
                 store.distractionRate());
}

bool FocusQualitySection::hasData(const QList<DailyFocusPoint>& points)
{
    return std::any_of(points.begin(), points.end(), [](const DailyFocusPoint& point) {
        return point.focusSeconds > point.distractionSeconds;
    });
}

QList<double> FocusQualitySection::netMinutes(const QList<DailyFocusPoint>& points)
{
    QList<double> minutes;
    for (const DailyFocusPoint& point : points) {
        minutes << std::max(0.0, point.focusSeconds - point.distractionSeconds) / 60;
    }
    return minutes;
}

QString FocusQualitySection::minuteLabel(double minutes)
{
    if (minutes >= 60) {
        return QString::number(qint64(std::trunc(minutes / 60))) + QLatin1Char('h');
    }
    return QString::number(qint64(std::trunc(minutes))) + QLatin1Char('m');
}

AxisMarks FocusQualitySection::minuteMarks(const QList<double>& minutes)
{
    const double largest = minutes.isEmpty() ? 0 : *std::max_element(minutes.begin(), minutes.end());
    if (!(largest > 60)) {
        return AnalyticsChartStyle::automaticMarks(minutes, &FocusQualitySection::minuteLabel);
    }
    // Past an hour the labels count whole hours, so the marks stand on whole hours too: marks
    // between them would repeat their hour ("1h" at 60, 80 and 100 minutes).
    const int hours = int(std::ceil(largest / 60));
    int step = 1;
    while (hours > 5 * step) {
        step = step == 1 ? 2 : step == 2 ? 5 : step * 2;
    }
    AxisMarks marks;
    for (int hour = 0; hour < hours + step; hour += step) {
        marks.values << hour * 60.0;
        marks.labels << minuteLabel(hour * 60.0);
    }
    marks.min = 0;
    marks.max = marks.values.last();
    return marks;
}

int FocusQualitySection::markStride(AnalyticsTimeRange range)
{
    switch (range) {
    case AnalyticsTimeRange::week:
        return 1;
    case AnalyticsTimeRange::month:
        return 6;
    case AnalyticsTimeRange::quarter:
        return 14;
    case AnalyticsTimeRange::year:
        return 45;
    }
    return 1;
}

void FocusQualitySection::refresh()
{
    m_dailyChart = nullptr;
    m_bestDayText.clear();
    const AnalyticsStore* store = m_context.analyticsStore;
    if (!store) {
        return;
    }
    QWidget* lower = hasData(store->dailyFocusPoints())
                         ? dailyFocusBlock(*store)
                         : new AnalyticsEmptyState(QStringLiteral("timer"),
                                                   tr("Start focus sessions to see your patterns here"));
    setContent({tileGrid(*store), new AnalyticsDivider(2), lower});
}

QWidget* FocusQualitySection::tileGrid(const AnalyticsStore& store) const
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QList<Tile> all = tiles(store);
    for (qsizetype i = 0; i < all.size(); ++i) {
        layout->addWidget(new AnalyticsStatTile(all[i].value, all[i].title, tileLook()), int(i / 2),
                          int(i % 2));
    }
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

QWidget* FocusQualitySection::dailyFocusBlock(const AnalyticsStore& store)
{
    const QList<DailyFocusPoint>& points = store.dailyFocusPoints();
    const QList<double> minutes = netMinutes(points);
    const QDate firstDay = DayCalendar::localDay(points.first().date);
    QChart* chart =
        AnalyticsChartStyle::barChart(minutes, QBrush(Theme::resolve(color(HabitColor::blue), 0.75)),
                                      AnalyticsChartStyle::dateAxis(AnalyticsChartStyle::dateMarks(
                                          firstDay, int(points.size()), markStride(store.timeRange()), true)),
                                      AnalyticsChartStyle::valueAxis(minuteMarks(minutes)));
    m_dailyChart = chart;

    StyledLabel* best = nullptr;
    if (store.bestFocusWeekdayName()) {
        m_bestDayText = tr("Best: ") + *store.bestFocusWeekdayName();
        best = new StyledLabel(m_bestDayText, TextStyles::plain(9).withColor(Theme::kSecondaryText));
    }
    return chartBlock(tr("Daily focus"), AnalyticsChartStyle::chartView(chart, kChartHeight), best);
}

} // namespace lirn
