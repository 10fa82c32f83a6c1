#include "DashboardFixture.h"
#include "core/Clock.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "ui/components/StatTile.h"
#include "ui/components/TaskFilterState.h"
#include "ui/dashboard/AccessibilityBanner.h"
#include "ui/dashboard/OnboardingTipCallout.h"
#include "ui/dashboard/StatsBarView.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace lirn::test {
namespace {

TEST(FormatHoursMinutes, DropsSecondsAndWritesHoursFromOneOn)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0m"},       {59, "0m"},      {60, "1m"},       {3599, "59m"},
        {3600, "1h 0m"}, {3660, "1h 1m"}, {5400, "1h 30m"}, {36000 + 59, "10h 0m"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(formatHoursMinutes(seconds), QString::fromUtf8(text)) << seconds;
    }
}

class StatsBarTest : public DashboardFixture
{};

TEST_F(StatsBarTest, TheCardsFollowTheStores)
{
    StatsBarView bar(context());
    EXPECT_EQ(bar.focusCard()->value(), QStringLiteral("0m"));
    EXPECT_EQ(bar.tasksCard()->value(), QStringLiteral("0"));
    EXPECT_EQ(bar.habitsCard()->value(), QStringLiteral("0/0"));

    TaskStore& tasks = session->taskStore();
    tasks.addTask(QStringLiteral("One"), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    tasks.addTask(QStringLiteral("Two"), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(bar.tasksCard()->value(), QStringLiteral("2"));
    tasks.toggleCompletion(tasks.tasks().first().id);
    EXPECT_EQ(bar.tasksCard()->value(), QStringLiteral("1"));

    HabitStore& habits = session->habitStore();
    for (const char* name : {"Read", "Run", "Write"}) {
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = QString::fromLatin1(name);
        habit.createdAt = habit.updatedAt = Clock::now();
        ASSERT_TRUE(habits.createHabit(habit));
    }
    ASSERT_EQ(habits.habits().size(), 3);
    EXPECT_EQ(bar.habitsCard()->value(), QStringLiteral("0/3"));
    habits.completeToday(habits.habits().first());
    EXPECT_EQ(bar.habitsCard()->value(), QStringLiteral("1/3"));
}

TEST(AccessibilityBannerReason, OnlyWaylandOrARefusedGrabNeedTheBanner)
{
    using Reason = AccessibilityBanner::Reason;
    struct Case
    {
        bool wayland, running, refused;
        Reason expected;
    };
    const Case cases[] = {
        {false, true, false, Reason::none},   {false, false, true, Reason::taken},
        {false, false, false, Reason::none},  {true, false, false, Reason::wayland},
        {true, true, false, Reason::wayland},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessibilityBanner::reasonFor(c.wayland, c.running, c.refused), c.expected)
            << c.wayland << c.running << c.refused;
    }
    EXPECT_EQ(AccessibilityBanner::textFor(Reason::taken, QStringLiteral("Ctrl+Alt+L")),
              QStringLiteral("Ctrl+Alt+L is taken by another program; choose another in Settings."));
}

TEST(TipPlacement, RightAlignedBelowTheAnchorWithTheArrowOverItsCentre)
{
    struct Case
    {
        QRectF anchor;
        qreal width;
        QPointF origin;
        qreal arrow;
    };
    const Case cases[] = {
        // At the far right of a 300-wide host: right edges line up, arrow over the centre.
        {QRectF(214, 10, 86, 26), 220, QPointF(80, 44), (257.0 - 80) / 220},
        // Near the left edge: starts at 0, arrow follows the centre.
        {QRectF(40, 10, 86, 26), 220, QPointF(0, 44), 83.0 / 220},
        // Centre left of 10 %: held at 10 %.
        {QRectF(0, 0, 20, 10), 220, QPointF(0, 18), 0.1},
        // Right-aligned, the centre lies past 90 %: held at 90 %.
        {QRectF(200, 0, 2, 10), 220, QPointF(0, 18), 0.9},
        // No width: 75 %.
        {QRectF(10, 0, 20, 10), 0, QPointF(30, 18), 0.75},
    };
    for (const Case& c : cases) {
        const auto placement = TipPlacement::below(c.anchor, c.width);
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->origin, c.origin);
        EXPECT_NEAR(placement->arrowFraction, c.arrow, 1e-9);
    }
    EXPECT_FALSE(TipPlacement::below(std::nullopt, 220));
    EXPECT_EQ(
        TipPlacement::arrowFractionFor(QRectF(std::numeric_limits<qreal>::quiet_NaN(), 0, 1, 1), 0, 220),
        0.9);
}

TEST(OnboardingTipAnchor, TheLastSetAnchorWins)
{
    const QRectF a(0, 0, 10, 10);
    const QRectF b(5, 5, 10, 10);
    EXPECT_EQ(OnboardingTipAnchorKey::reduce(a, b), b);
    EXPECT_EQ(OnboardingTipAnchorKey::reduce(a, std::nullopt), a);
    EXPECT_EQ(OnboardingTipAnchorKey::reduce(std::nullopt, std::nullopt), std::nullopt);
}

TEST(CalloutShapePath, TheArrowTipsAtTheFractionAndItsBaseStaysOutOfTheCorners)
{
    const QRectF rect(0, 0, 220, 80);
    const QPainterPath middle = CalloutShape{0.5, 10, 14, 8}.path(rect);
    EXPECT_EQ(middle.boundingRect(), rect);
    EXPECT_TRUE(middle.contains(QPointF(110, 2))) << "inside the arrow near its tip";
    EXPECT_FALSE(middle.contains(QPointF(90, 2))) << "beside the arrow";
    EXPECT_FALSE(middle.contains(QPointF(1, 9))) << "outside the rounded top-left corner";

    // At the very left the base is kept 2 points clear of the corner.
    const QPainterPath left = CalloutShape{0.0, 10, 14, 8}.path(rect);
    EXPECT_EQ(left.elementAt(1).x, 12.0);
    EXPECT_EQ(left.elementAt(2).x, 0.0);
}

TEST(TaskFilterStateSignals, EmitOnlyOnARealChange)
{
    TaskFilterState filter;
    QSignalSpy changed(&filter, &TaskFilterState::changed);
    QSignalSpy day(&filter, &TaskFilterState::dayChanged);
    filter.setDay(QDate(2026, 2, 10));
    filter.setDay(QDate(2026, 2, 10));
    filter.setShowCompleted(false);
    filter.setTag(QStringLiteral("work"));
    filter.setGoalId(QUuid::createUuid());
    EXPECT_EQ(day.count(), 1);
    EXPECT_EQ(changed.count(), 3);
}

} // namespace
} // namespace lirn::test
