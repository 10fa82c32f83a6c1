#include "ui/analytics/TrendsSection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"

#include <QAreaSeries>
#include <QLineSeries>

namespace lirn::test {
namespace {

TEST(TrendsParts, RatesAreClampedToAHundredPercent)
{
    struct Case
    {
        qint64 completed, total;
        double rate;
    };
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
    const Case cases[] = {
        {{}, Summary{0, 0, std::nullopt}},
        {{{{}, {}, 600, 900, 1}, {{}, {}, 0, 0, 0}},
         Summary{0, 0, std::nullopt}}, // distraction exceeds focus
        {{{{}, {}, 1800, 600, 1}, {{}, {}, 3600, 0, 1}, {{}, {}, 300, 900, 1}}, Summary{4800, 2, 3600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrendsSection::focusSummary(c.points), c.summary) << c.points.size();
    }
    EXPECT_FALSE(TrendsSection::hasData({HabitCompletionPoint{}}, {{{}, {}, 0, 0, 1}}));
    EXPECT_TRUE(TrendsSection::hasData({HabitCompletionPoint{{}, {}, 1, 1}}, {}));
}

class TrendsSectionTest : public ChartCardFixture
{};

TEST_F(TrendsSectionTest, ZeroLengthSessionsLeaveTheEmptyState)
{
    addSession(localTime(2026, 2, 9, 9), 0);
    load();
    TrendsSection card(context());
    ASSERT_NE(emptyState(card), nullptr);
    EXPECT_EQ(emptyState(card)->message(), QStringLiteral("Use the app for a few days to see trends emerge"));
}

TEST_F(TrendsSectionTest, LineAndAreaShareTheSmoothedRatesOverFixedPercentMarks)
{
    const Habit read = addHabit(QStringLiteral("Read"));
    addHabit(QStringLiteral("Run"));
    complete(read, localTime(2026, 2, 9, 8));
    TrendsSection card(context());
    load();

    QChart* chart = card.rateChart();
    ASSERT_NE(chart, nullptr);
    QAreaSeries* area = nullptr;
    QLineSeries* line = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        area = area ? area : qobject_cast<QAreaSeries*>(series);
        if (series->type() == QAbstractSeries::SeriesTypeLine) {
            line = static_cast<QLineSeries*>(series);
        }
    }
    ASSERT_TRUE(area && line);
    const QList<QPointF> points = line->points();
    ASSERT_EQ(points.size(), 6 * TrendsSection::kSamplesPerDay + 1);
    EXPECT_EQ(area->upperSeries()->points(), points);
    const QList<double> rates{0, 0, 0, 0, 0, 50, 0};
    for (qsizetype day = 0; day < rates.size(); ++day) {
        EXPECT_DOUBLE_EQ(points[day * TrendsSection::kSamplesPerDay].y(), rates[day]) << day;
    }
    for (const QPointF& point : points) {
        EXPECT_GE(point.y(), 0);
        EXPECT_LE(point.y(), 100);
    }
    EXPECT_EQ(line->pen().width(), 2);
    EXPECT_EQ(line->pen().capStyle(), Qt::RoundCap);
    EXPECT_EQ(shownLabels(axis(chart, Qt::Vertical)), (QStringList{"0%", "50%", "100%"}));
    EXPECT_EQ(shownLabels(axis(chart, Qt::Horizontal)).size(), 7) << "the week labels every day";

    // Completions without focus: 0m and 0 active days, no best day.
    EXPECT_EQ(card.tileTexts(),
              (QList<QPair<QString, QString>>{{"0m", "Total focus"}, {"0", "Active days"}}));

    addSession(localTime(2026, 2, 9, 9), 3600, 600);
    addSession(localTime(2026, 2, 10, 9), 1200);
    load(AnalyticsTimeRange::year);
    EXPECT_EQ(card.tileTexts(), (QList<QPair<QString, QString>>{
                                    {"1h 10m", "Total focus"}, {"2", "Active days"}, {"50m", "Best day"}}));
    auto* dates = qobject_cast<QCategoryAxis*>(axis(card.rateChart(), Qt::Horizontal));
    ASSERT_NE(dates, nullptr);
    const QStringList keys = dates->categoriesLabels();
    EXPECT_EQ(keys.size(), 13);
    EXPECT_DOUBLE_EQ(dates->endValue(keys[1]), 30);
}

} // namespace
} // namespace lirn::test
