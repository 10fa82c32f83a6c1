/*
 * Unit tests for the pure chart helpers: hour and weekday names, value marks in whole units, date
 * marks stepped from a range's first day, horizontal label thinning, and the centripetal
 * Catmull-Rom curve. Each test runs a table of cases through one static function and checks the
 * marks, layout or points it returns, with no widget or database involved. The layout test builds
 * its own AxisMarks, so it relies only on ChartAxis::layoutHorizontal and ChartAxis::position
 * agreeing on where a mark sits.
 */
#include "ui/analytics/CatmullRom.h"
#include "ui/analytics/ChartAxis.h"
#include "ui/analytics/HourLabel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lirn::test {
namespace {

TEST(HourLabel, NamesEveryHourOnTheTwelveHourClock)
{
    // Covers both ends of each half-day and the turns at midnight and noon, where 0 and 12 both
    // read as 12.
    const std::pair<int, const char*> cases[] = {{0, "12am"},  {1, "1am"},  {11, "11am"},
                                                 {12, "12pm"}, {13, "1pm"}, {23, "11pm"}};
    for (const auto& [hour, label] : cases) {
        EXPECT_EQ(hourLabel(hour), QString::fromLatin1(label)) << hour;
    }
    // Column 0 is Sunday and column 6 is Saturday.
    EXPECT_EQ(weekdayColumnName(0), QStringLiteral("Sun"));
    EXPECT_EQ(weekdayColumnName(6), QStringLiteral("Sat"));
}

TEST(WholeUnitMarks, AtMostFourRoundMarksCoveringTheLargestValue)
{
    // Labels truncate toward zero, so marks such as 1 and 1.5 would both read 1h; the set check
    // below catches such a repeat.
    const auto hours = [](double value) { return QString::number(qint64(std::trunc(value))) + 'h'; };
    struct Case
    {
        double largest;
        double unit;
        QList<double> values;
    };
    // Each case gives the largest value, the unit and the marks expected. For 7.2, steps of 1
    // would need nine marks, so the step grows to 4 and the top mark 8 covers 7.2. With unit 60,
    // 130 steps by 60 up to 180. Zero, negative, NaN and infinite inputs all fall back to a 0 to 1
    // axis.
    const Case cases[] = {
        {0.4, 1, {0, 1}},
        {2.4, 1, {0, 1, 2, 3}},
        {3, 1, {0, 1, 2, 3}},
        {7.2, 1, {0, 4, 8}},
        {11, 1, {0, 4, 8, 12}},
        {45, 1, {0, 15, 30, 45}},
        {130, 60, {0, 60, 120, 180}},
        {1000, 1, {0, 500, 1000}},
        {1100, 1, {0, 400, 800, 1200}},
        {0, 1, {0, 1}},
        {-4, 1, {0, 1}},
        {std::numeric_limits<double>::quiet_NaN(), 1, {0, 1}},
        {std::numeric_limits<double>::infinity(), 1, {0, 1}},
    };
    for (const Case& c : cases) {
        const AxisMarks marks = ChartAxis::wholeUnitMarks(c.largest, c.unit, hours);
        EXPECT_EQ(marks.values, c.values) << c.largest;
        EXPECT_DOUBLE_EQ(marks.min, 0);
        // The axis top is the last mark, not the largest value, so the largest value never reaches
        // past the axis.
        EXPECT_DOUBLE_EQ(marks.max, c.values.last());
        EXPECT_LE(marks.values.size(), ChartAxis::kMostValueMarks);
        // Whole units: the truncated labels never repeat.
        EXPECT_EQ(QSet<QString>(marks.labels.begin(), marks.labels.end()).size(), marks.labels.size())
            << c.largest;
    }
}

TEST(DateMarks, CountTheStrideFromTheRangesFirstDay)
{
    // A week of daily marks at indices 0 to 6 from Feb 4, padded by half a day on each side (-0.5
    // to 6.5) when the last argument is true.
    const AxisMarks week = ChartAxis::dateMarks(QDate(2026, 2, 4), 7, 1, true);
    EXPECT_EQ(week.values, (QList<double>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(week.labels.first(), QStringLiteral("Feb 4"));
    EXPECT_EQ(week.labels.last(), QStringLiteral("Feb 10"));
    EXPECT_DOUBLE_EQ(week.min, -0.5);
    EXPECT_DOUBLE_EQ(week.max, 6.5);

    // Stepping by 45 days from Feb 11, index 45 is Mar 28, and nine marks cover indices 0 to 360;
    // without padding the axis spans exactly 0 to 364.
    const AxisMarks year = ChartAxis::dateMarks(QDate(2025, 2, 11), 365, 45, false);
    EXPECT_EQ(year.values.size(), 9);
    EXPECT_DOUBLE_EQ(year.values[1], 45);
    EXPECT_EQ(year.labels[1], QStringLiteral("Mar 28"));
    EXPECT_DOUBLE_EQ(year.min, 0);
    EXPECT_DOUBLE_EQ(year.max, 364);
}

TEST(HorizontalLayout, ThinsCrowdedLabelsAndKeepsTheEndsWhole)
{
    struct Case
    {
        int marks;
        qreal labelWidth;
        qreal available;
        QList<qsizetype> shown;
    };
    // Wider labels thin the marks to every second or third one, keeping the first; a single mark
    // stays shown.
    const Case cases[] = {
        {7, 30, 400, {0, 1, 2, 3, 4, 5, 6}},
        {13, 33, 400, {0, 2, 4, 6, 8, 10, 12}}, // every other one
        {13, 60, 400, {0, 3, 6, 9, 12}},        // every third
        {13, 300, 400, {0}},                    // the first alone
        {1, 30, 400, {0}},
    };
    for (const Case& c : cases) {
        AxisMarks marks;
        marks.min = 0;
        // max is held at 1 or more, so a single mark still gives a nonzero range.
        marks.max = std::max(c.marks - 1, 1);
        for (int i = 0; i < c.marks; ++i) {
            marks.values << i;
            marks.labels << QString::number(i);
        }
        const QList<qreal> widths(c.marks, c.labelWidth);
        const ChartAxis::HorizontalLayout layout =
            ChartAxis::layoutHorizontal(marks, widths, 10, 10 + c.available);
        EXPECT_EQ(layout.shown, c.shown) << c.marks << " × " << c.labelWidth;
        ASSERT_EQ(layout.lefts.size(), layout.shown.size());
        EXPECT_GE(layout.lefts.first(), 10) << "the first label whole";
        EXPECT_LE(layout.lefts.last() + layout.widths.last(), 10 + c.available) << "the last label whole";
        for (qsizetype i = 1; i < layout.lefts.size(); ++i) {
            // Neighbouring shown labels keep at least kLabelGap between them.
            EXPECT_GE(layout.lefts[i], layout.lefts[i - 1] + layout.widths[i - 1] + ChartAxis::kLabelGap);
        }
        // Each label stays centred on its mark.
        for (qsizetype i = 0; i < layout.shown.size(); ++i) {
            // Centring is measured against the plot edges the layout returns, not the span it was
            // given.
            EXPECT_NEAR(
                layout.lefts[i] + layout.widths[i] / 2,
                ChartAxis::position(marks, marks.values[layout.shown[i]], layout.plotLeft, layout.plotRight),
                1e-9);
        }
    }
}

TEST(CentripetalCatmullRom, PassesThroughEveryPointWithoutOvershootOnALine)
{
    const QList<QPointF> points{{0, 0}, {1, 0.5}, {2, 1}, {3, 1}, {4, 0}};
    // Eight steps per segment: five points make four segments, 32 steps plus the final point, and
    // input point i lands at index i × 8.
    const QList<QPointF> curve = centripetalCatmullRom(points, 8);
    ASSERT_EQ(curve.size(), 4 * 8 + 1);
    for (qsizetype i = 0; i < points.size(); ++i) {
        EXPECT_EQ(curve[i * 8], points[i]) << i;
    }
    // Collinear, evenly spaced points stay on their line.
    for (int i = 1; i < 8; ++i) {
        // The first three points lie on y = 0.5x, so the first segment's inner samples must stay
        // on that line.
        EXPECT_NEAR(curve[i].y(), 0.5 * curve[i].x(), 1e-6) << i;
    }
    // With steps no steeper than the spacing, x keeps rising.
    for (qsizetype i = 1; i < curve.size(); ++i) {
        // Rising x shows the curve never loops back between points.
        EXPECT_GT(curve[i].x(), curve[i - 1].x()) << i;
    }
}

TEST(CentripetalCatmullRom, LeavesShortSeriesAndRepeatedPointsAlone)
{
    const QList<QPointF> two{{0, 1}, {1, 2}};
    // Two points give no segment to bend, so they come back unchanged.
    EXPECT_EQ(centripetalCatmullRom(two, 8), two);
    // A repeated point makes a zero-length chord; every sample must still be finite and stay on y
    // = 0.
    const QList<QPointF> flat{{0, 0}, {0, 0}, {1, 0}};
    for (const QPointF& point : centripetalCatmullRom(flat, 4)) {
        EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
        EXPECT_DOUBLE_EQ(point.y(), 0);
    }
}

} // namespace
} // namespace lirn::test
