#include "ui/analytics/FocusQualitySection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"
#include "ui/analytics/AnalyticsStatTile.h"
#include "ui/analytics/ShrinkingLabel.h"
#include "ui/components/StyledLabel.h"

#include <QBarSeries>
#include <QBarSet>

namespace lirn::test {
namespace {

using Tile = FocusQualitySection::Tile;

TEST(FocusQualityParts, TilesReadDashesTruncatedRatesAndTheSevenDayWindow)
{
    struct Case
    {
        double average, longest;
        qint64 sessions;
        double rate;
        QStringList values;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {"-", "-", "0", "0%"}},
        {30, 30, 1, 0.999, {"0m", "0m", "1", "99%"}},
        {1500, 5400, 12, 0.257, {"25m", "1h 30m", "12", "25%"}},
        {0, 0, 3, 1.0, {"-", "-", "3", "100%"}}, // sessions in the range, none in the last 7 days
    };
    for (const Case& c : cases) {
        QStringList values;
        for (const Tile& tile : FocusQualitySection::tiles(c.average, c.longest, c.sessions, c.rate)) {
            values << tile.value;
        }
        EXPECT_EQ(values, c.values) << c.average << " " << c.rate;
    }
    QStringList titles;
    for (const Tile& tile : FocusQualitySection::tiles(0, 0, 0, 0)) {
        titles << tile.title;
    }
    EXPECT_EQ(titles, (QStringList{"Avg session (last 7 days)", "Longest (last 7 days)", "Sessions",
                                   "Distraction rate"}));
}

TEST(FocusQualityParts, MinuteLabelsSwitchToWholeHoursAtSixty)
{
    const std::pair<double, const char*> cases[] = {{0, "0m"},  {30, "30m"}, {59.9, "59m"},
                                                    {60, "1h"}, {150, "2h"}, {179, "2h"}};
    for (const auto& [minutes, label] : cases) {
        EXPECT_EQ(FocusQualitySection::minuteLabel(minutes), QString::fromLatin1(label)) << minutes;
    }
}

TEST(FocusQualityParts, MarksPastAnHourStandOnWholeHours)
{
    struct Case
    {
        double largest;
        QStringList labels;
    };
    const Case cases[] = {
        {45, {"0m", "10m", "20m", "30m", "40m", "50m"}},
        {60, {"0m", "20m", "40m", "1h"}},
        {95, {"0m", "1h", "2h"}},
        {400, {"0m", "2h", "4h", "6h", "8h"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusQualitySection::minuteMarks({0, c.largest}).labels, c.labels) << c.largest;
    }
}

TEST(FocusQualityParts, NetMinutesNeverGoBelowZero)
{
    const QList<DailyFocusPoint> points{{{}, {}, 1800, 600, 1}, {{}, {}, 300, 900, 1}, {{}, {}, 0, 0, 0}};
    EXPECT_EQ(FocusQualitySection::netMinutes(points), (QList<double>{20, 0, 0}));
    EXPECT_TRUE(FocusQualitySection::hasData(points));
    EXPECT_FALSE(FocusQualitySection::hasData(points.mid(1)));
}

class FocusQualitySectionTest : public ChartCardFixture
{
protected:
    QStringList tileValues(const FocusQualitySection& card) const
    {
        QStringList values;
        for (const AnalyticsStatTile* tile : card.findChildren<AnalyticsStatTile*>()) {
            values << tile->valueLabel()->text();
        }
        return values;
    }
};

TEST_F(FocusQualitySectionTest, WithoutNetFocusTheTilesStayAndTheChartGivesWayToTheEmptyState)
{
    FocusQualitySection card(context());
    load();
    EXPECT_EQ(tileValues(card), (QStringList{"-", "-", "0", "0%"}));
    EXPECT_EQ(card.dailyChart(), nullptr);
    EXPECT_TRUE(card.bestDayText().isEmpty());
    const QList<AnalyticsEmptyState*> empties = card.findChildren<AnalyticsEmptyState*>();
    ASSERT_EQ(empties.size(), 1);
    EXPECT_EQ(empties.first()->message(), QStringLiteral("Start focus sessions to see your patterns here"));

    addSession(localTime(2026, 2, 9, 9), 1200, 1200); // all of it distracted
    load();
    EXPECT_EQ(tileValues(card), (QStringList{"20m", "20m", "1", "100%"}));
    EXPECT_EQ(card.dailyChart(), nullptr);
    EXPECT_EQ(card.findChildren<AnalyticsEmptyState*>().size(), 1);
}

TEST_F(FocusQualitySectionTest, ChartsEveryDaysNetMinutesWithTheRangesStride)
{
    addSession(localTime(2026, 2, 9, 9), 5400, 1800);
    addSession(localTime(2026, 2, 10, 8), 1800);
    FocusQualitySection card(context());
    load();
    QChart* chart = card.dailyChart();
    ASSERT_NE(chart, nullptr);
    QBarSet* bars = AnalyticsChartStyle::barSeries(*chart)->barSets().first();
    ASSERT_EQ(bars->count(), 7);
    EXPECT_DOUBLE_EQ(bars->at(5), 60);
    EXPECT_DOUBLE_EQ(bars->at(6), 30);
    EXPECT_EQ(shownLabels(axis(chart, Qt::Horizontal)),
              (QStringList{"Feb 4", "Feb 5", "Feb 6", "Feb 7", "Feb 8", "Feb 9", "Feb 10"}));
    EXPECT_EQ(shownLabels(axis(chart, Qt::Vertical)), (QStringList{"0m", "20m", "40m", "1h"}));
    EXPECT_FALSE(card.bestDayText().isEmpty());
    EXPECT_TRUE(card.bestDayText().startsWith(QStringLiteral("Best: ")));

    struct Case
    {
        AnalyticsTimeRange range;
        int stride;
        qsizetype days;
    };
    for (const Case& c : {Case{AnalyticsTimeRange::month, 6, 30}, Case{AnalyticsTimeRange::quarter, 14, 90},
                          Case{AnalyticsTimeRange::year, 45, 365}}) {
        load(c.range);
        ASSERT_NE(card.dailyChart(), nullptr);
        auto* dates = qobject_cast<QCategoryAxis*>(axis(card.dailyChart(), Qt::Horizontal));
        ASSERT_NE(dates, nullptr);
        EXPECT_EQ(AnalyticsChartStyle::barSeries(*card.dailyChart())->barSets().first()->count(), c.days);
        const QStringList keys = dates->categoriesLabels();
        ASSERT_GE(keys.size(), 2);
        EXPECT_DOUBLE_EQ(dates->endValue(keys[1]) - dates->endValue(keys[0]), c.stride)
            << c.range.rawValue().toStdString();
        EXPECT_EQ(keys.size(), (c.days - 1) / c.stride + 1);
    }
}

} // namespace
} // namespace lirn::test
