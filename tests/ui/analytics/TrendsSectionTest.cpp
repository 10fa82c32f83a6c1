/*
 * Tests the trends card of the analytics view in two layers. The static helpers come first: the
 * completion rate, which is held between 0 and 100, the summary of net focus, and the test of
 * whether there is any data at all. Then the card is built as a widget on the chart fixture.
 * Sessions and habit completions are loaded into it, and the test checks its empty state, its rate
 * line chart and its summary tiles.
 */
#include "ui/analytics/TrendsSection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"

#include "ui/analytics/LineAreaChartView.h"

namespace lirn::test {
namespace {

TEST(TrendsParts, RatesAreClampedToAHundredPercent)
{
    struct Case
    {
        qint64 completed, total;
        double rate;
    };
    // The first case gives 3 of 2, which is held to 100. The fourth case has a zero total, and it
    // yields 0.
    const Case cases[] = {{3, 2, 100}, {1, 2, 50}, {0, 4, 0}, {2, 0, 0}, {5, 5, 100}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TrendsSection::completionRate(HabitCompletionPoint{{}, {}, c.completed, c.total}),
                         c.rate)
            << c.completed << "/" << c.total;
    }
}

TEST(TrendsParts, FocusSummaryCountsOnlyNetFocus)
{
    using Summary = TrendsSection::FocusSummary;
    struct Case
    {
        QList<DailyFocusPoint> points;
        Summary summary;
    };
    // The middle case holds focus 600 against distraction 900, which nets below zero and so counts
    // as no focus. In the last case the net values per day are 1800-600=1200, 3600-0=3600 and
    // 300-900 (counted as nothing). That gives a total of 4800 over two active days, and the best
    // day is 3600.
    const Case cases[] = {
        {{}, Summary{0, 0, std::nullopt}},
        {{{{}, {}, 600, 900, 1}, {{}, {}, 0, 0, 0}},
         Summary{0, 0, std::nullopt}}, // distraction exceeds focus
        {{{{}, {}, 1800, 600, 1}, {{}, {}, 3600, 0, 1}, {{}, {}, 300, 900, 1}}, Summary{4800, 2, 3600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrendsSection::focusSummary(c.points), c.summary) << c.points.size();
    }
    // A default completion point, together with focus points whose focus and distraction are both
    // zero, counts as no data. A single completed habit is enough to count as data.
    EXPECT_FALSE(TrendsSection::hasData({HabitCompletionPoint{}}, {{{}, {}, 0, 0, 1}}));
    EXPECT_TRUE(TrendsSection::hasData({HabitCompletionPoint{{}, {}, 1, 1}}, {}));
}

class TrendsSectionTest : public ChartCardFixture
{};

TEST_F(TrendsSectionTest, ZeroLengthSessionsLeaveTheEmptyState)
{
    // A session of zero seconds does not count as use, so the card stays in its empty state.
    addSession(localTime(2026, 2, 9, 9), 0);
    load();
    TrendsSection card(context());
    ASSERT_NE(emptyState(card), nullptr);
    EXPECT_EQ(emptyState(card)->message(), QStringLiteral("Use the app for a few days to see trends emerge"));
}

TEST_F(TrendsSectionTest, TheLinePassesThroughEveryDaysRateOverFixedPercentMarks)
{
    const Habit read = addHabit(QStringLiteral("Read"));
    addHabit(QStringLiteral("Run"));
    complete(read, localTime(2026, 2, 9, 8));
    // The card is built, sized and shown before load(), so the chart has geometry and must take up
    // the data that arrives afterwards.
    TrendsSection card(context());
    card.resize(472, 400);
    card.show();
    load();

    ASSERT_TRUE(card.showsContent());
    LineAreaChartView* chart = card.rateChart();
    // There are two habits and one completion, so that day reads 1 of 2 = 50 and every other day
    // reads 0.
    EXPECT_EQ(chart->values(), (QList<double>{0, 0, 0, 0, 0, 50, 0}));
    const QList<QPointF>& curve = chart->curve();
    // The smoothed curve holds extra points, but it must still pass exactly through each day's
    // point, stay inside the plot and never step back in x.
    EXPECT_GT(curve.size(), 7) << "smoothed between the days";
    for (qsizetype day = 0; day < 7; ++day) {
        EXPECT_TRUE(curve.contains(chart->pointAt(day))) << day;
    }
    EXPECT_DOUBLE_EQ(chart->pointAt(5).y(), chart->yFor(50));
    const QRectF plot = chart->plotRect();
    for (qsizetype i = 0; i < curve.size(); ++i) {
        EXPECT_GE(curve[i].y(), plot.top());
        EXPECT_LE(curve[i].y(), plot.bottom());
        if (i > 0) {
            EXPECT_GE(curve[i].x(), curve[i - 1].x()) << i;
        }
    }
    EXPECT_EQ(texts(chart->verticalLabels()), (QStringList{"0%", "50%", "100%"}));
    EXPECT_GT(chart->verticalLabels().first().rect.left(), plot.right()) << "at the default, trailing edge";
    EXPECT_EQ(texts(chart->horizontalLabels()).size(), 7) << "the week labels every day";

    // Completions without focus: 0m and 0 active days, no best day.
    EXPECT_EQ(card.tileTexts(),
              (QList<QPair<QString, QString>>{{"0m", "Total focus"}, {"0", "Active days"}}));

    // The first day nets 3600-600 = 3000 s = 50m, and the second day adds 1200 s = 20m. That makes
    // 1h 10m over 2 active days, with 50m as the best day.
    addSession(localTime(2026, 2, 9, 9), 3600, 600);
    addSession(localTime(2026, 2, 10, 9), 1200);
    load(AnalyticsTimeRange::year);
    EXPECT_EQ(card.tileTexts(), (QList<QPair<QString, QString>>{
                                    {"1h 10m", "Total focus"}, {"2", "Active days"}, {"50m", "Best day"}}));
    // Loading another range updates the same chart widget in place.
    EXPECT_EQ(card.rateChart(), chart);
    const AxisMarks& dates = chart->horizontalMarks();
    EXPECT_EQ(dates.values.size(), 13);
    EXPECT_DOUBLE_EQ(dates.values[1], 30);
}

} // namespace
} // namespace lirn::test
