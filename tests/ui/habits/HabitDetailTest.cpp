/*
 * Tests the habit detail panel and the figure computation behind it. HabitFigures::compute turns a
 * Habit and a HabitFigureInputs into display strings, ratios and visibility flags, and the table
 * test checks it with no widgets at all. ProgressBar::fillWidth is checked for its minimum stub.
 * The HabitDetailView tests build the view over the fixture's store through context(), then change
 * the store or press the view's buttons. They read the results back through figuresView(), the
 * calendar, the year grid, the delete confirmation and the side panels, and expect a store change
 * to refresh an already open view in place.
 */
#include "HabitsFixture.h"
#include "ui/components/FilledButton.h"
#include "ui/components/ProgressBar.h"
#include "ui/components/StyledLabel.h"
#include "ui/habits/CompactCalendarView.h"
#include "ui/habits/EditHabitSheet.h"
#include "ui/habits/HabitDetailView.h"
#include "ui/components/StatTile.h"
#include "ui/habits/HabitFigures.h"
#include "ui/habits/HabitFiguresView.h"
#include "ui/habits/HabitYearGridView.h"

#include <QAbstractButton>
#include <QPushButton>

namespace lirn::test {
namespace {

// Builds a Habit where only the three fields the figures depend on differ between cases; every
// other field keeps its default.
Habit habitWith(qint64 targetSeconds, qint64 weeklyGoal, bool autoComplete)
{
    Habit habit;
    habit.targetFocusSeconds = targetSeconds;
    habit.weeklyFrequencyGoal = weeklyGoal;
    habit.autoCompleteFromFocus = autoComplete;
    return habit;
}

TEST(HabitFigures, Table)
{
    // One row of the table: the habit, the inputs, and every figure expected back, so each case
    // can be read across in one line.
    struct Case
    {
        const char* what;
        Habit habit;
        HabitFigureInputs inputs;
        // Expected
        QString dailyTarget;
        QString weekText;
        QString percent;
        double weekRatio;
        bool showFocus;
        bool showProgress;
        double focusRatio;
        QString progressText;
        QString allTime;
    };
    // Worked numbers: 1500 of 1800 s gives a focus ratio of 0.833 and the text "25m of 30 min",
    // and 3 of 5 days gives 60%. At 2000 s the ratio stops at 1 and the text becomes "Goal
    // reached!". 6 of 5 days stops at 100%. 3599 s all time stays "59m" because hours only start
    // at 3600. 2 of 3 days shows "66%", so the percentage is truncated, not rounded. A 59 s target
    // shows "0 min/day", and a weekly goal of 0 gives 1/1, which is 100%.
    const Case cases[] = {
        {"59 s target, nothing done", habitWith(59, 5, false), HabitFigureInputs{.weeklyGoal = 5},
         "0 min/day", "0 of 5 days", "0%", 0, false, false, 0, "0m of 0 min", "0m"},
        {"1500 of 1800 s", habitWith(1800, 5, true),
         HabitFigureInputs{
             .todayFocusSeconds = 1500, .allTimeFocusSeconds = 3600, .daysThisWeek = 3, .weeklyGoal = 5},
         "30 min/day", "3 of 5 days", "60%", 0.6, true, true, 1500.0 / 1800, "25m of 30 min", "1h 0m"},
        {"goal reached", habitWith(1800, 5, true),
         HabitFigureInputs{
             .todayFocusSeconds = 2000, .allTimeFocusSeconds = 3599, .daysThisWeek = 6, .weeklyGoal = 5},
         "30 min/day", "6 of 5 days", "100%", 1, true, true, 1, "Goal reached!", "59m"},
        {"focus today without auto-complete", habitWith(1800, 3, false),
         HabitFigureInputs{.todayFocusSeconds = 60, .daysThisWeek = 2, .weeklyGoal = 3}, "30 min/day",
         "2 of 3 days", "66%", 2.0 / 3, true, false, 60.0 / 1800, "1m of 30 min", "0m"},
        {"auto-complete without focus today", habitWith(1800, 5, true), HabitFigureInputs{.weeklyGoal = 5},
         "30 min/day", "0 of 5 days", "0%", 0, true, false, 0, "0m of 30 min", "0m"},
        {"a goal of 0 divides by 1", habitWith(0, 0, false), HabitFigureInputs{.daysThisWeek = 1},
         "0 min/day", "1 of 0 days", "100%", 1, false, false, 0, "0m of 0 min", "0m"},
    };
    // Each case runs compute once and compares every field, tagging a failure with the case's
    // name. The progress bar only shows when there is focus today and auto-complete is on.
    for (const Case& c : cases) {
        const HabitFigures figures = HabitFigures::compute(c.habit, c.inputs);
        EXPECT_EQ(figures.dailyTargetChip, c.dailyTarget) << c.what;
        EXPECT_EQ(figures.weekText, c.weekText) << c.what;
        EXPECT_EQ(figures.weekPercent, c.percent) << c.what;
        EXPECT_DOUBLE_EQ(figures.weekRatio, c.weekRatio) << c.what;
        EXPECT_EQ(figures.showFocus, c.showFocus) << c.what;
        EXPECT_EQ(figures.showFocusProgress, c.showProgress) << c.what;
        EXPECT_DOUBLE_EQ(figures.focusRatio, c.focusRatio) << c.what;
        EXPECT_EQ(figures.focusProgressText, c.progressText) << c.what;
        EXPECT_EQ(figures.allTimeFocusTile, c.allTime) << c.what;
        // The daily goal tile follows the habit's auto-complete setting in every case, so no
        // separate column is needed for it.
        EXPECT_EQ(figures.showDailyGoalTile, c.habit.autoCompleteFromFocus) << c.what;
    }
}

TEST(HabitFigures, TextsOfTheChipsTilesAndMomentum)
{
    // A goal of 1800 s with 7 days a week gives the chips "7× per week" and "30 min", and 3 done
    // days give the week tile "3/7".
    const HabitFigures figures =
        HabitFigures::compute(habitWith(1800, 7, true), HabitFigureInputs{.momentum = MomentumState::slipping,
                                                                          .currentStreak = 4,
                                                                          .daysThisWeek = 3,
                                                                          .weeklyGoal = 7,
                                                                          .completions = 120});
    EXPECT_EQ(figures.weeklyGoalChip, QStringLiteral("7× per week"));
    EXPECT_EQ(figures.dailyGoalTile, QStringLiteral("30 min"));
    EXPECT_EQ(figures.streakTile, QStringLiteral("4"));
    EXPECT_EQ(figures.weekTile, QStringLiteral("3/7"));
    EXPECT_EQ(figures.completionsTile, QStringLiteral("120"));
    EXPECT_EQ(figures.momentumCaption, QStringLiteral("Falling behind recently"));
    // momentumCaptionFor is static, so the other two momentum states are checked without building
    // a whole habit.
    EXPECT_EQ(HabitFigures::momentumCaptionFor(MomentumState::building),
              QStringLiteral("Consistency is forming"));
    EXPECT_EQ(HabitFigures::momentumCaptionFor(MomentumState::high),
              QStringLiteral("Exceptional consistency"));
}

TEST(ProgressBar, AnEmptyHabitBarShowsASixPixelStub)
{
    // Arguments are width, ratio and minimum. A ratio of 0 still draws the 6 px stub, 5/6 of 300
    // gives 250, and a full ratio fills all 300.
    EXPECT_DOUBLE_EQ(ProgressBar::fillWidth(300, 0, 6), 6);
    EXPECT_DOUBLE_EQ(ProgressBar::fillWidth(300, 5.0 / 6, 6), 250);
    EXPECT_DOUBLE_EQ(ProgressBar::fillWidth(300, 1, 6), 300);
}

class HabitDetailViewTest : public HabitsFixture
{
protected:
    std::unique_ptr<HabitDetailView> detail(const Habit& shown)
    {
        return std::make_unique<HabitDetailView>(context(), shown);
    }

    // The name holds quotes and tag-like markup so that the delete dialog test can show the name
    // is not read as rich text.
    Habit habit = addHabit(QStringLiteral("Tom's \"daily\" <b>read</b>"));
};

TEST_F(HabitDetailViewTest, TheFocusBlockShowsWithFocusTodayOrAutoComplete)
{
    // The plain habit has neither auto-complete nor focus today, so the focus block starts hidden.
    EXPECT_TRUE(detail(habit)->figuresView()->focusBlock()->isHidden());

    Habit automatic = habit;
    automatic.autoCompleteFromFocus = true;
    const auto withAuto = detail(automatic);
    EXPECT_FALSE(withAuto->figuresView()->focusBlock()->isHidden());
    EXPECT_FALSE(withAuto->figuresView()->dailyGoalTile()->isHidden());
    // Auto-complete alone is enough to show the block and the daily goal tile. Without focus
    // seconds today, the progress bar stays hidden.
    EXPECT_TRUE(withAuto->figuresView()->focusProgress()->isHidden()) << "no focus today: no bar";

    // The view is built before the focus is logged. The later completion is the only thing that
    // can make it show the new focus.
    const auto shown = detail(habit);
    addFocus(habit, 1500, Clock::now().addSecs(-3600));
    store().completeToday(habit); // a completion change evaluates the panel again
    EXPECT_FALSE(shown->figuresView()->focusBlock()->isHidden());
    // This habit has no auto-complete, so the block shows only because of focus today, and the
    // auto-complete parts stay hidden.
    EXPECT_TRUE(shown->figuresView()->dailyGoalTile()->isHidden());
    EXPECT_TRUE(shown->figuresView()->autoCompleteCapsule()->isHidden());
}

TEST_F(HabitDetailViewTest, AllTimeCountsEveryMonthAndTheFiguresRefreshInPlace)
{
    // The two completions fall in different months and years, so a count limited to the displayed
    // month would not reach 2.
    completeOn(habit, QDate(2025, 11, 3));
    completeOn(habit, QDate(2026, 1, 20));
    const auto shown = detail(habit);
    EXPECT_EQ(shown->figuresView()->figures().completionsTile, QStringLiteral("2"));
    // Without a description, the detail view creates no description block at all.
    EXPECT_TRUE(shown->descriptionBlock() == nullptr);

    // Moving the calendar back a month and the year grid to another year sets up navigation state
    // that the refresh must not reset.
    shown->calendar()->changeMonth(-1);
    shown->yearGrid()->setYear(2025);
    store().completeToday(habit);
    EXPECT_EQ(shown->figuresView()->figures().completionsTile, QStringLiteral("3"));
    EXPECT_EQ(shown->figuresView()->figures().streakTile, QStringLiteral("1"));
    // January 2026 is one month back from where the calendar opened, so the refresh did not jump
    // it back to the current month.
    EXPECT_EQ(shown->calendar()->displayedMonth(), QDate(2026, 1, 1)) << "the calendar stays on its month";
    EXPECT_EQ(shown->yearGrid()->year(), 2025);
}

TEST_F(HabitDetailViewTest, TheDeleteConfirmationShowsTheNameAsPlainText)
{
    const auto shown = detail(habit);
    // Clicking delete opens a confirmation first; nothing is deleted yet.
    shown->deleteButton()->click();
    ConfirmationDialog* dialog = shown->deleteConfirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete Habit"));
    // Plain text format makes the quotes and markup in the name show literally inside the quoted
    // message.
    EXPECT_EQ(dialog->messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(
        dialog->message(),
        QStringLiteral("This will permanently delete 'Tom's \"daily\" <b>read</b>' and all its history."));
}

TEST_F(HabitDetailViewTest, CancelKeepsTheHabitAndDeleteRemovesItAndCloses)
{
    const auto shown = detail(habit);
    shown->deleteButton()->click();
    ASSERT_NE(shown->deleteConfirmation(), nullptr);
    // Cancelling must leave both the store and the fixture's dismissal counter untouched.
    shown->deleteConfirmation()->cancelButton()->click();
    EXPECT_EQ(store().habits().size(), 1);
    EXPECT_EQ(dismissals, 0);

    shown->deleteButton()->click();
    // Confirming a second time deletes the habit and dismisses the panel exactly once.
    shown->deleteConfirmation()->destructiveButton()->click();
    EXPECT_TRUE(store().habits().isEmpty());
    EXPECT_EQ(dismissals, 1);
}

TEST_F(HabitDetailViewTest, AFailedDeleteKeepsThePanelOpenAndSaysSo)
{
    // The delete is expected to go through an UPDATE of the habits table, so failing that
    // statement makes the delete fail.
    failOn(QStringLiteral("habits"), QStringLiteral("UPDATE"));
    const auto shown = detail(habit);
    // deleteHabit is called directly, skipping the confirmation, to test only the failure path.
    shown->deleteHabit();
    EXPECT_EQ(store().habits().size(), 1);
    EXPECT_EQ(dismissals, 0);
    EXPECT_FALSE(shown->failureLabel()->isHidden());
}

TEST_F(HabitDetailViewTest, EditOpensTheEditPanelForTheHabit)
{
    // A habitDetail panel is opened first, so the check below proves that edit replaces it rather
    // than stacking on it.
    sidePanels.openPanel(QStringLiteral("habitDetail"), new QWidget, 450);
    detail(habit)->editButton()->click();
    // The panel switch is awaited with eventually because it is not done by the time click()
    // returns.
    ASSERT_TRUE(eventually([this] { return openPanels() == QStringList{QStringLiteral("editHabit")}; }));
    auto* sheet = sidePanels.activeWindow(QStringLiteral("editHabit"))->findChild<EditHabitSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->habit().id, habit.id);
    // Cancelling the edit sheet closes it without reopening the detail panel, leaving no panels
    // open.
    sheet->cancelButton()->click();
    EXPECT_TRUE(openPanels().isEmpty());
}

} // namespace
} // namespace lirn::test
