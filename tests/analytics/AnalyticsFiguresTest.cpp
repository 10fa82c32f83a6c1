#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsPalette.h"
#include "analytics/AnalyticsTimeRange.h"
#include "analytics/DailyFocusPoint.h"
#include "analytics/DailyScore.h"
#include "analytics/StreakLengths.h"
#include "analytics/WeeklySummaryData.h"
#include "model/HabitColor.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lirn;
using lirn::test::localTime;

TEST(AnalyticsTimeRange, RawValuesInPickerOrder)
{
    QStringList raw;
    for (const AnalyticsTimeRange range : AnalyticsTimeRange::allCases()) {
        raw << range.rawValue();
        EXPECT_EQ(AnalyticsTimeRange::fromRawValue(range.rawValue()), range);
        EXPECT_EQ(range.id(), range.rawValue());
    }
    EXPECT_EQ(raw, QStringList({"7D", "30D", "3M", "1Y"}));
    for (const char* other : {"7d", "1y", "", "7D ", "week"}) {
        EXPECT_FALSE(AnalyticsTimeRange::fromRawValue(QString::fromUtf8(other))) << other;
    }
}

TEST(AnalyticsTimeRange, StartsAtALocalMidnight)
{
    // Wednesday 12 March 2025, just after midnight, three days after New York's clocks went forward.
    const lirn::test::ScopedFakeClock clock(localTime(2025, 3, 12, 0, 0, 30));
    const struct
    {
        AnalyticsTimeRange range;
        QDateTime start;
        int days;
    } cases[] = {
        {AnalyticsTimeRange::week, localTime(2025, 3, 6), 7},
        {AnalyticsTimeRange::month, localTime(2025, 2, 11), 30},
        {AnalyticsTimeRange::quarter, localTime(2024, 12, 13), 90},
        {AnalyticsTimeRange::year, localTime(2024, 3, 13), 365},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.range.startDate(), c.start) << c.range.rawValue().toStdString();
        EXPECT_EQ(c.range.dayCount(), c.days);
    }
    // The week's start lies before the change: five hours behind UTC, not four as now.
    EXPECT_EQ(AnalyticsTimeRange(AnalyticsTimeRange::week).startDate(), lirn::test::utcTime(2025, 3, 6, 5));
}

TEST(DailyScore, LabelAndColourBands)
{
    const AdaptiveColor blue = lirn::color(HabitColor::blue);
    const struct
    {
        int score;
        const char* label;
        AdaptiveColor color;
    } cases[] = {
        {100, "Exceptional", analyticsPalette::kGreen},
        {90, "Exceptional", analyticsPalette::kGreen},
        {89, "Strong day", analyticsPalette::kGreen},
        {80, "Strong day", analyticsPalette::kGreen},
        {79, "Strong day", blue},
        {70, "Strong day", blue},
        {69, "Building", blue},
        {55, "Building", blue},
        {54, "Building", analyticsPalette::kAmber},
        {50, "Building", analyticsPalette::kAmber},
        {49, "Getting started", analyticsPalette::kAmber},
        {30, "Getting started", analyticsPalette::kAmber},
        {29, "Getting started", analyticsPalette::kSecondaryGrey},
        {25, "Getting started", analyticsPalette::kSecondaryGrey},
        {24, "Start your day", analyticsPalette::kSecondaryGrey},
        {0, "Start your day", analyticsPalette::kSecondaryGrey},
        {-1, "Start your day", analyticsPalette::kSecondaryGrey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DailyScore::label(c.score), QString::fromUtf8(c.label)) << c.score;
        EXPECT_EQ(DailyScore::color(c.score), c.color) << c.score;
    }
    EXPECT_EQ(analyticsPalette::kGreen.dark, (Rgba{0.133, 0.773, 0.369, 1}));
    EXPECT_EQ(analyticsPalette::kAmber.light, (Rgba{0.71, 0.447, 0.059, 1}));
}

TEST(DailyScore, ComputesTheThreeParts)
{
    const struct
    {
        const char* name;
        qint64 habits, habitsDone;
        double focusSeconds;
        qint64 goalMinutes, tasksDone, tasksScheduled;
        int score;
        double habitsPoints, focusPoints, tasksPoints;
    } cases[] = {
        {"nothing at all", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"two of three habits, truncated", 3, 2, 0, 0, 0, 0, 26, 80.0 / 3, 0, 0},
        {"90 minutes against the default goal", 0, 0, 5400, 0, 0, 0, 20, 0, 20, 0},
        {"a goal at or below 0 is the default", 0, 0, 5400, -5, 0, 0, 20, 0, 20, 0},
        {"90 minutes against a goal of 30", 0, 0, 5400, 30, 0, 0, 40, 0, 40, 0},
        {"seven unscheduled tasks", 0, 0, 0, 0, 7, 0, 20, 0, 0, 20},
        {"one unscheduled task", 0, 0, 0, 0, 1, 0, 4, 0, 0, 4},
        {"one of two scheduled", 0, 0, 0, 0, 1, 2, 10, 0, 0, 10},
        {"five done, two scheduled", 0, 0, 0, 0, 5, 2, 20, 0, 0, 20},
        {"a perfect day", 4, 4, 10800, 0, 3, 3, 100, 40, 40, 20},
        {"no habits at all caps the day at 60", 0, 0, 99999, 0, 9, 0, 60, 0, 40, 20},
    };
    for (const auto& c : cases) {
        const DailyScore score = DailyScore::compute(c.habits, c.habitsDone, c.focusSeconds, c.goalMinutes,
                                                     c.tasksDone, c.tasksScheduled);
        EXPECT_EQ(score.score, c.score) << c.name;
        EXPECT_DOUBLE_EQ(score.habitsPoints, c.habitsPoints) << c.name;
        EXPECT_DOUBLE_EQ(score.focusPoints, c.focusPoints) << c.name;
        EXPECT_DOUBLE_EQ(score.tasksPoints, c.tasksPoints) << c.name;
    }
}

TEST(WeeklySummaryData, InsightTakesTheFirstRuleThatHolds)
{
    const struct
    {
        double thisFocus, lastFocus, thisRate, lastRate;
        qint64 thisTasks, lastTasks;
        const char* insight;
    } cases[] = {
        {7200, 0, 0, 0, 0, 0, "You focused 2.0h more than last week"},
        {0, 2700, 0, 0, 0, 0, "Focus time is down - 45m less than last week"},
        {1801, 0, 1, 0, 5, 0, "You focused 30m more than last week"},
        {0, 1801, 1, 0, 5, 0, "Focus time is down - 30m less than last week"},
        {1800, 0, 0.5, 0.3, 0, 0, "Habit consistency improved this week"},
        {0, 1800, 0.5, 0.3, 0, 0, "Habit consistency improved this week"},
        {0, 0, 0.9, 0.85, 0, 0, "Excellent habit consistency this week"},
        {0, 0, 0.4, 0.35, 0, 0, "Keep building your routine"},
        {0, 0, 0.8, 0.8, 3, 2, "More productive on tasks than last week"},
        {0, 0, 0.8, 0.8, 2, 2, "Keep building your routine"},
    };
    for (const auto& c : cases) {
        const WeeklySummaryData summary{c.thisFocus, c.lastFocus, c.thisRate,
                                        c.lastRate,  c.thisTasks, c.lastTasks};
        EXPECT_EQ(summary.insight(), QString::fromUtf8(c.insight)) << c.insight;
    }
}

TEST(AnalyticsFormat, Hours)
{
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {
        {3600, "1.0h"},   {5400, "1.5h"},
        {2700, "45m"},    {59, "0m"},
        {0, "0m"},        {-5, "0m"},
        {3599.9, "59m"},  {std::nan(""), "0m"},
        {36000, "10.0h"}, {-std::numeric_limits<double>::infinity(), "0m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatHours(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    }
}

TEST(AnalyticsFormat, FocusDuration)
{
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0m"},
        {59, "0m"},
        {60, "1m"},
        {2700, "45m"},
        {3599, "59m"},
        {3600, "1h"},
        {3660, "1h 1m"},
        {5400, "1h 30m"},
        {7200, "2h"},
        {90000, "25h"},
        {-60, "0m"},
        {std::nan(""), "0m"},
        {std::numeric_limits<double>::infinity(), "0m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFocusDuration(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    }
}

namespace {

QList<DailyFocusPoint> pointsOfNetValues(const QList<double>& values)
{
    QList<DailyFocusPoint> points;
    for (qsizetype i = 0; i < values.size(); ++i) {
        points.append(DailyFocusPoint{QUuid::createUuid(), localTime(2025, 6, 1).addDays(i), values[i] + 10,
                                      10, i + 1});
    }
    return points;
}

} // namespace

TEST(RollingAverage, TrailingMeanOfNetFocus)
{
    EXPECT_TRUE(rollingAverage({}, 7).isEmpty());

    const QList<DailyFocusPoint> three = pointsOfNetValues({70, 0, 140});
    const QList<DailyFocusPoint> averaged = rollingAverage(three, 7);
    ASSERT_EQ(averaged.size(), 3);
    const double expected[] = {70, 35, 70};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(averaged[i].focusSeconds, expected[i]) << i;
        EXPECT_EQ(averaged[i].distractionSeconds, 0);
        EXPECT_EQ(averaged[i].date, three[i].date);
        EXPECT_EQ(averaged[i].sessionCount, three[i].sessionCount);
        EXPECT_NE(averaged[i].id, three[i].id);
    }

    // The eighth of ten points averages points 2 to 8.
    const QList<DailyFocusPoint> ten =
        rollingAverage(pointsOfNetValues({1000, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 7);
    EXPECT_DOUBLE_EQ(ten[7].focusSeconds, (1 + 2 + 3 + 4 + 5 + 6 + 7) / 7.0);
    EXPECT_DOUBLE_EQ(ten[6].focusSeconds, (1000 + 1 + 2 + 3 + 4 + 5 + 6) / 7.0);
}

TEST(RollingAverage, DistractionBeyondFocusCountsAsNothing)
{
    QList<DailyFocusPoint> points = pointsOfNetValues({100, 100});
    points[1].distractionSeconds = points[1].focusSeconds + 500;
    const QList<DailyFocusPoint> averaged = rollingAverage(points, 7);
    EXPECT_DOUBLE_EQ(averaged[1].focusSeconds, 50);
}

TEST(StreakLengths, CurrentAndLongestRuns)
{
    const qint64 today = QDate(2025, 6, 18).toJulianDay();
    const struct
    {
        const char* name;
        std::vector<qint64> daysBefore; // days before today, in any order
        qint64 current, longest;
    } cases[] = {
        {"nothing", {}, 0, 0},
        {"today, yesterday and the day before", {2, 1, 0}, 3, 3},
        {"yesterday and the day before", {2, 1}, 2, 2},
        {"two and three days ago", {3, 2}, 0, 2},
        {"five days ending ten days ago, then today and yesterday", {14, 13, 12, 11, 10, 1, 0}, 2, 5},
        {"a day after today does not end the streak", {-1, 0, 1}, 2, 3},
        {"only days after today", {-2, -1}, 0, 2},
        {"today alone", {0}, 1, 1},
        {"a gap of one day", {0, 2, 3, 4}, 1, 3},
    };
    for (const auto& c : cases) {
        std::vector<qint64> days;
        for (const qint64 before : c.daysBefore) {
            days.push_back(today - before);
        }
        std::sort(days.begin(), days.end());
        const StreakLengths lengths = StreakLengths::of(days, today);
        EXPECT_EQ(lengths.current, c.current) << c.name;
        EXPECT_EQ(lengths.longest, c.longest) << c.name;
    }
}
