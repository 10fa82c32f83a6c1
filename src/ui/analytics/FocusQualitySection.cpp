/*
 * Builds the focus-quality card once: a two-column grid of four stat tiles, a faint separator, a
 * daily bar chart block and an empty state. It then re-reads the analytics store now and after
 * each load. refresh writes new figures into the tiles made by buildTileGrid, matched by index,
 * and shows either the chart block or the empty state, never both. The chart plots each day's
 * focus minus distraction in minutes. Its date marks are spaced by the time range, and its value
 * marks sit on whole minutes or whole hours.
 */
#include "ui/analytics/FocusQualitySection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "core/DayCalendar.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/BarChartView.h"
#include "ui/analytics/ChartBlock.h"
#include "ui/components/Separator.h"
#include "ui/components/StatTile.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QGridLayout>

#include <cmath>

namespace lirn {

namespace {

constexpr int kFocusQualitySectionChartHeight = 120;

QString durationOrDash(double seconds)
{
    // Zero or negative seconds read as a dash instead of a zero duration, so the figures an empty
    // store gives (0) show "-".
    return seconds > 0 ? formatFocusDuration(seconds) : QStringLiteral("-");
}

StatTile::Look tileLook()
{
    StatTile::Look look = StatTile::Look::leading(TextStyles::plain(20, QFont::DemiBold),
                                                  TextStyles::plain(10).withColor(Theme::kSecondaryText));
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
    // The empty state sits in the same content list as the daily block, and refresh toggles one
    // against the other.
    m_empty = new AnalyticsEmptyState(QStringLiteral("timer"),
                                      tr("Start focus sessions to see your patterns here"));
    // buildDailyBlock also sets m_chart and m_bestDay, which showDailyFocus writes into later.
    m_dailyBlock = buildDailyBlock();
    setContent({buildTileGrid(), new Separator(Separator::Look::faint(2)), m_dailyBlock, m_empty});
    // Comes after every widget is built, because refresh reads m_tiles, m_dailyBlock, m_empty and,
    // through showDailyFocus, m_chart and m_bestDay.
    refreshNowAndOnLoad(m_context.analyticsStore, [this] { refresh(); });
}

// The distraction rate is truncated, not rounded: 0.129 gives "12%". The list order is the tile
// index used by buildTileGrid and refresh.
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
    // The store's four figures, passed in the order of the tiles.
    return tiles(store.averageSessionSeconds(), store.longestSessionSeconds(), store.totalSessionsInRange(),
                 store.distractionRate());
}

bool FocusQualitySection::hasData(const QList<DailyFocusPoint>& points)
{
    // True only when some day's focus exceeds its distraction, so an empty list, or days where the
    // two are equal, give false.
    return std::any_of(points.begin(), points.end(), [](const DailyFocusPoint& point) {
        return point.focusSeconds > point.distractionSeconds;
    });
}

QList<double> FocusQualitySection::netMinutes(const QList<DailyFocusPoint>& points)
{
    QList<double> minutes;
    for (const DailyFocusPoint& point : points) {
        // A negative net clamps to 0, so a day with more distraction than focus draws no bar; 1500
        // s focus and 300 s distraction give 1200 / 60 = 20 minutes.
        minutes << std::max(0.0, point.focusSeconds - point.distractionSeconds) / 60;
    }
    return minutes;
}

QString FocusQualitySection::minuteLabel(double minutes)
{
    // Both branches truncate: 119 minutes reads "1h", and 59.9 reads "59m".
    if (minutes >= 60) {
        return QString::number(qint64(std::trunc(minutes / 60))) + QLatin1Char('h');
    }
    return QString::number(qint64(std::trunc(minutes))) + QLatin1Char('m');
}

AxisMarks FocusQualitySection::minuteMarks(const QList<double>& minutes)
{
    // An empty list counts as a largest value of 0, so max_element is never called on nothing.
    const double largest = minutes.isEmpty() ? 0 : *std::max_element(minutes.begin(), minutes.end());
    // Past an hour the labels count whole hours, so the marks stand on whole hours too: marks
    // between them would repeat their hour ("1h" at 60, 80 and 100 minutes).
    return ChartAxis::wholeUnitMarks(largest, largest > 60 ? 60 : 1, &FocusQualitySection::minuteLabel);
}

int FocusQualitySection::markStride(AnalyticsTimeRange range)
{
    // The switch has no default; the return after it covers a value outside the listed ranges.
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
    const AnalyticsStore* store = m_context.analyticsStore;
    // Without a store the tiles fall back to the zero figures: "-", "-", "0" and "0%".
    const QList<Tile> values = store ? tiles(*store) : tiles(0, 0, 0, 0);
    // Bounded by both lists, so a count mismatch can never index past either one.
    for (qsizetype i = 0; i < m_tiles.size() && i < values.size(); ++i) {
        m_tiles[i]->setValue(values[i].value);
    }
    // showDailyFocus runs only when hasData holds, which guarantees a non-empty point list for its
    // points.first().
    const bool chart = store && hasData(store->dailyFocusPoints());
    if (chart) {
        showDailyFocus(*store);
    }
    m_dailyBlock->setVisible(chart);
    m_empty->setVisible(!chart);
}

bool FocusQualitySection::showsChart() const
{
    // isHidden reports the flag that refresh set, even while the card itself is off screen, where
    // isVisible would read false.
    return !m_dailyBlock->isHidden();
}

QString FocusQualitySection::bestDayText() const
{
    return showsChart() && !m_bestDay->isHidden() ? m_bestDay->fullText() : QString();
}

QWidget* FocusQualitySection::buildTileGrid()
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Tiles start from the zero figures. Later refreshes replace only the values, so the titles
    // set here stay.
    const QList<Tile> empty = tiles(0, 0, 0, 0);
    for (qsizetype i = 0; i < empty.size(); ++i) {
        auto* tile = new StatTile(empty[i].value, empty[i].title, tileLook());
        m_tiles << tile;
        // Index i goes to row i / 2, column i % 2: average and longest on the first row, sessions
        // and distraction rate on the second.
        layout->addWidget(tile, int(i / 2), int(i % 2));
    }
    // Equal stretch keeps the two tile columns the same width.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

QWidget* FocusQualitySection::buildDailyBlock()
{
    // The chart and the best-day label are kept as members for showDailyFocus. The block returned
    // is the widget refresh shows or hides.
    m_chart = new BarChartView(kFocusQualitySectionChartHeight, AxisChartView::ValueSide::leading,
                               ChartAxis::kLabelPixelSize,
                               BarChartView::Look{color(HabitColor::blue), 0.75, 0.75, 3});
    m_bestDay = new StyledLabel(QString(), TextStyles::plain(9).withColor(Theme::kSecondaryText));
    return chartBlock(tr("Daily focus"), m_chart, m_bestDay);
}

void FocusQualitySection::showDailyFocus(const AnalyticsStore& store)
{
    const QList<DailyFocusPoint>& points = store.dailyFocusPoints();
    const QList<double> minutes = netMinutes(points);
    // The first point's date, taken as a local day, anchors the date marks, with one mark slot per
    // point.
    const QDate firstDay = DayCalendar::localDay(points.first().date);
    m_chart->setSeries(
        minutes, ChartAxis::dateMarks(firstDay, int(points.size()), markStride(store.timeRange()), true),
        minuteMarks(minutes));
    const std::optional<QString>& best = store.bestFocusWeekdayName();
    m_bestDay->setText(best ? tr("Best: ") + *best : QString());
    // Hidden when the store names no best weekday, so bestDayText then returns an empty string.
    m_bestDay->setVisible(best.has_value());
}

} // namespace lirn
