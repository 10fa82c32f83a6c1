/*
 * Exercises FocusQualitySection in two layers: its static helpers, which turn averages, session
 * counts, distraction rates and daily points into tile texts, minute labels, axis marks and net
 * minutes, and the card itself, built on ChartCardFixture, whose load() feeds it the sessions
 * added through the fixture. The card tests follow the helpers' results into the widget. The tiles
 * are read back through their StatTile children, then the bar chart's values, labels and date
 * marks, and finally the painted pixels of a year of bars.
 */
#include "ui/analytics/FocusQualitySection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"
#include "ui/analytics/BarChartView.h"
#include "ui/components/StatTile.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"

namespace lirn::test {
namespace {

using Tile = FocusQualitySection::Tile;

// Average and longest are in seconds and truncate to whole minutes, so 30 s reads "0m" and 5400 s
// reads "1h 30m". A zero average or longest reads "-" even when the session count is not zero, and
// the rate truncates, so 0.999 reads "99%".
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

// Below sixty the label drops the fraction, so 59.9 gives "59m"; from sixty it counts whole hours,
// truncating, so 150 and 179 both give "2h".
TEST(FocusQualityParts, MinuteLabelsSwitchToWholeHoursAtSixty)
{
    const std::pair<double, const char*> cases[] = {{0, "0m"},  {30, "30m"}, {59.9, "59m"},
                                                    {60, "1h"}, {150, "2h"}, {179, "2h"}};
    for (const auto& [minutes, label] : cases) {
        EXPECT_EQ(FocusQualitySection::minuteLabel(minutes), QString::fromLatin1(label)) << minutes;
    }
}

// The step follows the largest value: 45 gives quarter hours, 59.9 and 60 both get a 20-minute
// step ending at "1h", while 95 and 400 step by one and by four whole hours.
TEST(FocusQualityParts, MarksPastAnHourStandOnWholeHours)
{
    struct Case
    {
        double largest;
        QStringList labels;
    };
    const Case cases[] = {
        {45, {"0m", "15m", "30m", "45m"}}, {59.9, {"0m", "20m", "40m", "1h"}},
        {60, {"0m", "20m", "40m", "1h"}},  {95, {"0m", "1h", "2h"}},
        {400, {"0m", "4h", "8h"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusQualitySection::minuteMarks({0, c.largest}).labels, c.labels) << c.largest;
    }
}

TEST(FocusQualityParts, NetMinutesNeverGoBelowZero)
{
    // netMinutes takes the third field less the fourth and divides by sixty, so 1800 and 600 give
    // 20; 300 less 900 would be negative and is held at 0. Without the first point no day has net
    // focus, so hasData is false even though the second point still counts a session.
    const QList<DailyFocusPoint> points{{{}, {}, 1800, 600, 1}, {{}, {}, 300, 900, 1}, {{}, {}, 0, 0, 0}};
    EXPECT_EQ(FocusQualitySection::netMinutes(points), (QList<double>{20, 0, 0}));
    EXPECT_TRUE(FocusQualitySection::hasData(points));
    EXPECT_FALSE(FocusQualitySection::hasData(points.mid(1)));
}

class FocusQualitySectionTest : public ChartCardFixture
{
protected:
    // Reads the tiles in child order, which the assertions compare position by position with the
    // order tiles() returns.
    QStringList tileValues(const FocusQualitySection& card) const
    {
        QStringList values;
        for (const StatTile* tile : card.findChildren<StatTile*>()) {
            values << tile->value();
        }
        return values;
    }
};

// The tiles show as soon as there is any session, but the chart needs a day with positive net
// minutes. A 1200-second session with all 1200 seconds distracted gives 100% and still no chart;
// only the second, undistracted session brings the chart in and hides the empty state.
TEST_F(FocusQualitySectionTest, WithoutNetFocusTheTilesStayAndTheChartGivesWayToTheEmptyState)
{
    FocusQualitySection card(context());
    load();
    EXPECT_EQ(tileValues(card), (QStringList{"-", "-", "0", "0%"}));
    EXPECT_FALSE(card.showsChart());
    EXPECT_TRUE(card.bestDayText().isEmpty());
    EXPECT_EQ(shownEmptyMessages(card), QStringList{"Start focus sessions to see your patterns here"});

    addSession(localTime(2026, 2, 9, 9), 1200, 1200); // all of it distracted
    load();
    EXPECT_EQ(tileValues(card), (QStringList{"20m", "20m", "1", "100%"}));
    EXPECT_FALSE(card.showsChart());

    addSession(localTime(2026, 2, 10, 8), 1800);
    load();
    EXPECT_TRUE(card.showsChart());
    EXPECT_TRUE(card.findChildren<AnalyticsEmptyState*>().first()->isHidden());
}

// The two sessions land on the last two of the week's seven days. 5400 s less 1800 distracted
// gives 60 net minutes and 1800 s gives 30, so the largest value is 60 and the vertical marks run
// from 0m to 1h.
TEST_F(FocusQualitySectionTest, ChartsEveryDaysNetMinutesWithTheRangesStride)
{
    addSession(localTime(2026, 2, 9, 9), 5400, 1800);
    addSession(localTime(2026, 2, 10, 8), 1800);
    FocusQualitySection card(context());
    card.resize(472, 400);
    card.show();
    load();
    BarChartView* chart = card.dailyChart();
    ASSERT_TRUE(card.showsChart());
    ASSERT_EQ(chart->values().size(), 7);
    EXPECT_DOUBLE_EQ(chart->values()[5], 60);
    EXPECT_DOUBLE_EQ(chart->values()[6], 30);
    EXPECT_EQ(texts(chart->horizontalLabels()),
              (QStringList{"Feb 4", "Feb 5", "Feb 6", "Feb 7", "Feb 8", "Feb 9", "Feb 10"}));
    EXPECT_EQ(texts(chart->verticalLabels()), (QStringList{"0m", "20m", "40m", "1h"}));
    EXPECT_LT(chart->verticalLabels().first().rect.right(), chart->plotRect().left())
        << "on the leading edge";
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
        EXPECT_EQ(card.dailyChart(), chart) << "the same chart takes the new days";
        EXPECT_EQ(chart->values().size(), c.days);
        const AxisMarks& dates = chart->horizontalMarks();
        ASSERT_GE(dates.values.size(), 2);
        EXPECT_DOUBLE_EQ(dates.values[1] - dates.values[0], c.stride) << c.range.rawValue().toStdString();
        // With a mark every stride days from the first day, the count is (days - 1) / stride + 1.
        // That gives 29 / 6 + 1 = 5 for a month, 89 / 14 + 1 = 7 for a quarter and 364 / 45 + 1 =
        // 9 for a year.
        EXPECT_EQ(dates.values.size(), (c.days - 1) / c.stride + 1);
    }
}

// A year of thin bars: each one solid, the same colour from bar to bar, at its snapped pixels.
TEST_F(FocusQualitySectionTest, AYearOfBarsDrawsEveryBarSolid)
{
    QList<FocusSession> sessions;
    for (int day = 0; day < 365; day += 2) {
        // A session every other day for a year, 183 in all, with lengths cycling through seven
        // values so that neighbouring bars differ in height.
        sessions << endedSession(localTime(2026, 2, 10, 9).addDays(-day), 1800 + (day % 7) * 600);
    }
    addSessions(sessions);
    FocusQualitySection card(context());
    load(AnalyticsTimeRange::year);
    card.resize(472, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    BarChartView* chart = card.dailyChart();
    ASSERT_TRUE(card.showsChart());
    const QImage image = card.grab().toImage();
    // The expected bar colour is the blue habit colour blended with the card's background at 0.75.
    const QColor expected =
        Theme::blend(card.backgroundColor(), Theme::resolve(color(HabitColor::blue)), 0.75);
    int probed = 0;
    for (qsizetype i = 0; i < chart->values().size(); ++i) {
        const QRectF bar = chart->barRect(i);
        // Bars under 4 pixels tall are left out of the probing.
        if (bar.height() < 4) {
            continue;
        }
        ASSERT_GE(bar.width(), 1) << i;
        for (const qreal share : {0.2, 0.5, 0.8}) {
            // The pixel holding that point of the bar.
            const QPoint probe =
                chart->mapTo(&card, QPoint(int(std::floor(bar.center().x() - 0.5)),
                                           int(std::floor(bar.top() + bar.height() * share))));
            const QColor pixel = image.pixelColor(probe);
            EXPECT_NEAR(pixel.red(), expected.red(), 2) << i;
            EXPECT_NEAR(pixel.green(), expected.green(), 2) << i;
            EXPECT_NEAR(pixel.blue(), expected.blue(), 2) << i;
            ++probed;
        }
    }
    // Each checked bar gets three probes, so more than 450 probes means over 150 bars were tall
    // enough to check.
    EXPECT_GT(probed, 3 * 150);
}

} // namespace
} // namespace lirn::test
