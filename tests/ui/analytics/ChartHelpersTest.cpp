#include "ui/analytics/AnalyticsChartStyle.h"
#include "ui/analytics/CatmullRom.h"
#include "ui/analytics/HourLabel.h"

#include <QCategoryAxis>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {
namespace {

QStringList shownLabels(QCategoryAxis& axis)
{
    QStringList labels;
    for (const QString& label : axis.categoriesLabels()) {
        labels << AnalyticsChartStyle::shownLabel(label);
    }
    return labels;
}

TEST(HourLabel, NamesEveryHourOnTheTwelveHourClock)
{
    const std::pair<int, const char*> cases[] = {{0, "12am"},  {1, "1am"},  {11, "11am"},
                                                 {12, "12pm"}, {13, "1pm"}, {23, "11pm"}};
    for (const auto& [hour, label] : cases) {
        EXPECT_EQ(hourLabel(hour), QString::fromLatin1(label)) << hour;
    }
    EXPECT_EQ(weekdayColumnName(0), QStringLiteral("Sun"));
    EXPECT_EQ(weekdayColumnName(6), QStringLiteral("Sat"));
}

TEST(AutomaticTicks, CoverTheMaximumWithRoundSteps)
{
    struct Case
    {
        double max;
        QList<double> ticks;
    };
    const Case cases[] = {
        {1.5, {0, 0.5, 1, 1.5}},
        {150, {0, 50, 100, 150}},
        {59.9, {0, 20, 40, 60}},
        {3, {0, 1, 2, 3}},
        {7.2, {0, 2, 4, 6, 8}},
        {0, {0, 1}},
        {-4, {0, 1}},
        {std::numeric_limits<double>::quiet_NaN(), {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsChartStyle::automaticTicks(c.max), c.ticks) << c.max;
    }
}

TEST(DateMarks, CountTheStrideFromTheRangesFirstDay)
{
    const AxisMarks week = AnalyticsChartStyle::dateMarks(QDate(2026, 2, 4), 7, 1, true);
    EXPECT_EQ(week.values, (QList<double>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(week.labels.first(), QStringLiteral("Feb 4"));
    EXPECT_EQ(week.labels.last(), QStringLiteral("Feb 10"));
    EXPECT_DOUBLE_EQ(week.min, -0.5);
    EXPECT_DOUBLE_EQ(week.max, 6.5);

    const AxisMarks year = AnalyticsChartStyle::dateMarks(QDate(2025, 2, 11), 365, 45, false);
    EXPECT_EQ(year.values.size(), 9);
    EXPECT_DOUBLE_EQ(year.values[1], 45);
    EXPECT_EQ(year.labels[1], QStringLiteral("Mar 28"));
    EXPECT_DOUBLE_EQ(year.min, 0);
    EXPECT_DOUBLE_EQ(year.max, 364);
}

TEST(ValueAxis, ShowsRepeatedTruncatedLabelsAtTheirOwnValues)
{
    const AxisMarks marks{0, 1.5, {0, 0.5, 1, 1.5}, {"0h", "0h", "1h", "1h"}};
    std::unique_ptr<QCategoryAxis> axis(AnalyticsChartStyle::valueAxis(marks));
    EXPECT_EQ(shownLabels(*axis), (QStringList{"0h", "0h", "1h", "1h"}));
    const QStringList keys = axis->categoriesLabels();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        EXPECT_DOUBLE_EQ(axis->endValue(keys[i]), marks.values[i]) << i;
    }
    EXPECT_TRUE(axis->isGridLineVisible());
    EXPECT_EQ(axis->gridLinePen().style(), Qt::CustomDashLine);
    EXPECT_DOUBLE_EQ(axis->min(), 0);
    EXPECT_DOUBLE_EQ(axis->max(), 1.5);

    std::unique_ptr<QCategoryAxis> dates(AnalyticsChartStyle::dateAxis(marks));
    EXPECT_FALSE(dates->isGridLineVisible());
}

TEST(CentripetalCatmullRom, PassesThroughEveryPointWithoutOvershootOnALine)
{
    const QList<QPointF> points{{0, 0}, {1, 0.5}, {2, 1}, {3, 1}, {4, 0}};
    const QList<QPointF> curve = centripetalCatmullRom(points, 8);
    ASSERT_EQ(curve.size(), 4 * 8 + 1);
    for (qsizetype i = 0; i < points.size(); ++i) {
        EXPECT_EQ(curve[i * 8], points[i]) << i;
    }
    // Collinear, evenly spaced points stay on their line.
    for (int i = 1; i < 8; ++i) {
        EXPECT_NEAR(curve[i].y(), 0.5 * curve[i].x(), 1e-6) << i;
    }
    // With steps no steeper than the spacing, x keeps rising.
    for (qsizetype i = 1; i < curve.size(); ++i) {
        EXPECT_GT(curve[i].x(), curve[i - 1].x()) << i;
    }
}

TEST(CentripetalCatmullRom, LeavesShortSeriesAndRepeatedPointsAlone)
{
    const QList<QPointF> two{{0, 1}, {1, 2}};
    EXPECT_EQ(centripetalCatmullRom(two, 8), two);
    const QList<QPointF> flat{{0, 0}, {0, 0}, {1, 0}};
    for (const QPointF& point : centripetalCatmullRom(flat, 4)) {
        EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
        EXPECT_DOUBLE_EQ(point.y(), 0);
    }
}

} // namespace
} // namespace lirn::test
