/*
 * Covers the summary cards: the weekly summary's change texts, data check and comparison rows, the
 * lifetime stats' tile texts, the goal row's look by days to its due date, and the goals card. The
 * static helpers are tested on plain values. The cards are tested through AnalyticsFixture, whose
 * analytics().load() and stores drive them, and two tests move the fake clock and then put it
 * back.
 */
#include "AnalyticsFixture.h"
#include "core/Clock.h"
#include "model/DueStatus.h"
#include "model/HabitColor.h"
#include "support/UiTestEnvironment.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/GoalProgressRow.h"
#include "ui/analytics/GoalProgressSection.h"
#include "ui/analytics/LifetimeStatsSection.h"
#include "ui/analytics/TintedPill.h"
#include "ui/analytics/WeeklySummarySection.h"
#include "ui/components/StatTile.h"
#include "ui/components/Theme.h"

namespace lirn::test {
namespace {

using Kind = WeeklySummarySection::ChangeKind;

// Percents and durations truncate toward zero, and a change too small to show reads "-". For
// percents, 0.5 gives "+0%", -0.5 gives "0%" with no sign and 0.005 gives "-". A duration in
// seconds shows as a bare number under 60, as whole minutes under an hour (2700 gives "+45m") and
// as whole hours above that (7140 gives "+1h" and -9000 gives "-2h").
TEST(WeeklySummary, ChangeTextPerKind)
{
    const struct
    {
        Kind kind;
        double change;
        const char* text;
    } cases[] = {
        {Kind::percent, 12.7, "+12%"}, {Kind::percent, -12.7, "-12%"},    {Kind::percent, 0.5, "+0%"},
        {Kind::percent, -0.5, "0%"},   {Kind::percent, 0.005, "-"},       {Kind::count, 3, "+3"},
        {Kind::count, -2, "-2"},       {Kind::count, 70, "+70"},          {Kind::count, 0, "-"},
        {Kind::duration, 30, "+30"},   {Kind::duration, -30, "-30"},      {Kind::duration, 0.5, "+0"},
        {Kind::duration, -0.5, "0"},   {Kind::duration, 45 * 60, "+45m"}, {Kind::duration, -5 * 60, "-5m"},
        {Kind::duration, 59.9, "+59"}, {Kind::duration, 60, "+1m"},       {Kind::duration, -9000, "-2h"},
        {Kind::duration, 7140, "+1h"}, {Kind::duration, -0.009, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeeklySummarySection::changeText(c.kind, c.change), QString::fromUtf8(c.text))
            << int(c.kind) << " " << c.change;
    }
}

TEST(WeeklySummary, OnlyThisWeeksFiguresMakeData)
{
    // The fields alternate this week and last week for focus seconds, habit rate and tasks, as the
    // rows test reads them. Only this week's three count, so a last week of 3600 s, 0.8 and 5
    // still gives no data.
    WeeklySummaryData lastWeekOnly{0, 3600, 0, 0.8, 0, 5};
    EXPECT_FALSE(WeeklySummarySection::hasData(lastWeekOnly));
    for (const WeeklySummaryData& week :
         {WeeklySummaryData{1, 0, 0, 0, 0, 0}, WeeklySummaryData{0, 0, 0.1, 0, 0, 0},
          WeeklySummaryData{0, 0, 0, 0, 1, 0}}) {
        EXPECT_TRUE(WeeklySummarySection::hasData(week));
    }
}

TEST(WeeklySummary, RowsCompareWithLastWeekInPillColours)
{
    // Focus this week is 2700 s, shown as "45m", against 11700 s, "3h 15m"; the change of -9000 s
    // reads "-2h" in the danger colour. Equal task counts give "-" in the secondary colour.
    const WeeklySummaryData summary{2700, 2700 + 9000, 0.5, 0.75, 3, 3};
    const QList<WeeklySummarySection::Row> rows = WeeklySummarySection::rows(summary);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0),
              (WeeklySummarySection::Row{"Focus", "45m", "-2h", Theme::kDangerText, "vs 3h 15m"}));
    EXPECT_EQ(rows.at(1), (WeeklySummarySection::Row{"Habits", "50%", "-25%", Theme::kDangerText, "vs 75%"}));
    EXPECT_EQ(rows.at(2), (WeeklySummarySection::Row{"Tasks", "3", "-", Theme::kSecondaryText, "vs 3"}));
    // A positive change takes the green text colour.
    EXPECT_EQ(WeeklySummarySection::changeColor(45 * 60), Theme::kGreenText);
    // The habit rate truncates too: 0.666 reads "66%".
    EXPECT_EQ(WeeklySummarySection::rows(WeeklySummaryData{0, 0, 0.666, 0, 0, 0}).at(1).value,
              QStringLiteral("66%"));
}

TEST(LifetimeStats, ValuesOfTheTiles)
{
    // From a thousand upward the count shows in thousands with one decimal, truncated, so 2340
    // gives "2.3k".
    const std::pair<qint64, const char*> completions[] = {
        {0, "0"}, {999, "999"}, {1000, "1.0k"}, {1500, "1.5k"}, {2340, "2.3k"}};
    for (const auto& [count, text] : completions) {
        EXPECT_EQ(LifetimeStatsSection::completionsText(count), QString::fromUtf8(text)) << count;
    }
    EXPECT_EQ(LifetimeStatsSection::bestStreakText(0), QStringLiteral("-"));
    EXPECT_EQ(LifetimeStatsSection::bestStreakText(1), QStringLiteral("1d"));
    EXPECT_EQ(LifetimeStatsSection::bestStreakText(12), QStringLiteral("12d"));

    StreakData shortRun;
    shortRun.longestStreak = 4;
    StreakData longRun;
    longRun.longestStreak = 20;
    // bestStreak takes the largest longestStreak and gives 0 for an empty list, which
    // bestStreakText shows as "-".
    EXPECT_EQ(LifetimeStatsSection::bestStreak({shortRun, longRun, shortRun}), 20);
    EXPECT_EQ(LifetimeStatsSection::bestStreak({}), 0);
}

TEST(LifetimeStats, FocusOrCompletionsMakeData)
{
    // The first argument is focus seconds and the second is completions; any focus at all, here 30
    // s, is enough.
    EXPECT_FALSE(LifetimeStatsSection::hasData(0, 0)) << "active days alone do not count";
    EXPECT_TRUE(LifetimeStatsSection::hasData(30, 0)) << "less than a minute of focus";
    EXPECT_TRUE(LifetimeStatsSection::hasData(0, 1));
}

class SummaryCardsTest : public AnalyticsFixture
{};

TEST_F(SummaryCardsTest, CardsShowTheirEmptyStatesUntilTheLoadBringsData)
{
    // Until a load, both cards hold a single child, an AnalyticsEmptyState.
    WeeklySummarySection week(context());
    LifetimeStatsSection lifetime(context());
    for (const AnalyticsSectionCard* card :
         std::initializer_list<const AnalyticsSectionCard*>{&week, &lifetime}) {
        ASSERT_EQ(card->content().size(), 1);
        EXPECT_NE(qobject_cast<AnalyticsEmptyState*>(card->content().first()), nullptr)
            << card->title().toStdString();
    }

    const Habit habit = addHabit(QStringLiteral("Read"));
    session->habitStore().completeToday(habit);
    // One habit completed today is enough for the weekly rows and the lifetime tiles, although no
    // focus has been logged, as the "0m" tile shows.
    analytics().load(session->habitStore().habits());
    EXPECT_EQ(week.findChildren<TintedPill*>().size(), 3) << "three comparison rows";
    QStringList values;
    for (const StatTile* tile : lifetime.findChildren<StatTile*>()) {
        values << tile->value();
    }
    EXPECT_EQ(values, (QStringList{"0m", "1", "1", "1d"}));
}

// Urgency against the test clock's day (Tuesday, 10 February 2026).
TEST(GoalProgressRowLook, UrgencyByDaysToTheDueDate)
{
    const QDateTime now = Clock::now();
    const struct
    {
        std::optional<int> days;
        const char* dueText;
        const char* badge;
        std::optional<double> outline;
    } cases[] = {
        {std::nullopt, nullptr, nullptr, std::nullopt},
        {10, "Due February 20, 2026", nullptr, std::nullopt},
        {5, "Due February 15, 2026", "5 days left", 0.2},
        {2, "Due February 12, 2026", "2 days left", 0.2},
        {1, "Due February 11, 2026", "Tomorrow", 0.2},
        {0, "Due February 10, 2026", "Due today", 0.2},
        {-1, "Overdue", "Overdue by 1 day", 0.3},
        {-3, "Overdue", "Overdue by 3 days", 0.3},
    };
    // A due date ten days off gets its text only. Five days or fewer, today included, add a badge
    // and a 0.2 outline, and any day past due reads "Overdue" with a 0.3 outline. The due colour
    // is the status accent only when there is an outline, the background is the status tint or
    // else the control fill, and the bar colour comes from the goal's hex colour.
    for (const auto& c : cases) {
        Goal goal;
        goal.title = QStringLiteral("Ship it");
        goal.color = QStringLiteral("#007AFF");
        if (c.days) {
            goal.dueDate = now.addDays(*c.days);
        }
        const GoalProgressRow::Look look = GoalProgressRow::look(goal, now);
        const DueStatus status = dueStatus(goal.dueDate, false, now);
        const std::string day = c.days ? std::to_string(*c.days) : "none";
        EXPECT_EQ(look.dueText, c.dueText ? std::optional(QString::fromUtf8(c.dueText)) : std::nullopt)
            << day;
        EXPECT_EQ(look.badge, c.badge ? std::optional(QString::fromUtf8(c.badge)) : std::nullopt) << day;
        EXPECT_EQ(look.outlineOpacity, c.outline) << day;
        EXPECT_EQ(look.dueColor, c.outline ? status.accentColor() : Theme::kSecondaryText) << day;
        EXPECT_EQ(look.background, status.backgroundTint().value_or(Theme::kControlFill)) << day;
        EXPECT_EQ(look.barColor, QColor(0, 0x7A, 0xFF)) << day;
    }
}

// A colour string that does not parse gives a black bar.
TEST(GoalProgressRowLook, AnUnreadableColourIsBlack)
{
    Goal goal;
    goal.color = QStringLiteral("not a colour");
    EXPECT_EQ(GoalProgressRow::look(goal, Clock::now()).barColor, QColor(Qt::black));
}

class GoalsCardTest : public AnalyticsFixture
{};

// The card is never loaded here; it follows the goal store. Completing the second goal drops it,
// while the other two keep their store order, the same list activeGoals gives.
TEST_F(GoalsCardTest, ListsOpenGoalsInStoreOrderAndFollowsTheStore)
{
    GoalProgressSection card(context());
    ASSERT_NE(qobject_cast<AnalyticsEmptyState*>(card.content().first()), nullptr);
    EXPECT_EQ(qobject_cast<AnalyticsEmptyState*>(card.content().first())->message(),
              QStringLiteral("No active goals - add one to track your progress"));

    GoalStore& goals = session->goalStore();
    for (const char* title : {"First", "Second", "Third"}) {
        ASSERT_TRUE(goals.createGoal(QString::fromUtf8(title), std::nullopt, QStringLiteral("#FF0000"),
                                     std::nullopt));
    }
    Goal done = goals.goals().at(1);
    done.isCompleted = true;
    ASSERT_TRUE(goals.updateGoal(done));
    QStringList shown;
    for (const GoalProgressRow* row : card.findChildren<GoalProgressRow*>()) {
        shown << row->goal().title;
    }
    QStringList expected;
    for (const Goal& goal : GoalProgressSection::activeGoals(goals.goals())) {
        expected << goal.title;
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_FALSE(shown.contains(QStringLiteral("Second")));
}

// The badge depends on the current day as well as on the goal. With the clock moved to the due
// day, the card shows "Due today" after a load. The clock is reset before the check so later tests
// are unaffected.
TEST_F(GoalsCardTest, TheDueStatusIsWorkedOutAgainAfterEachLoad)
{
    const QDateTime tomorrow = Clock::now().addDays(1);
    ASSERT_TRUE(session->goalStore().createGoal(QStringLiteral("Tax"), std::nullopt,
                                                QStringLiteral("#00FF00"), tomorrow));
    GoalProgressSection card(context());
    ASSERT_EQ(card.findChild<GoalProgressRow*>()->rowLook().badge, QStringLiteral("Tomorrow"));

    auto& clock = dynamic_cast<FakeClock&>(Clock::instance());
    clock.set(tomorrow);
    analytics().load({});
    clock.set(UiTestEnvironment::now());
    EXPECT_EQ(card.findChild<GoalProgressRow*>()->rowLook().badge, QStringLiteral("Due today"));
}

} // namespace
} // namespace lirn::test
