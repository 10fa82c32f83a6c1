/*
 * Checks the goal screen's pure display helpers against a fixed now of 10:00 on 10 February 2026.
 * The helpers cover the card colours picked from a due status, a row's due label, progress count
 * and completion and due lines, the goal form's title and description rules, and filtering goals
 * by completion. Every test builds plain Goal or AppTask values and calls the helpers directly.
 * Most tests loop over a Case table and tag each failure with the case name.
 */
#include "GoalsFixture.h"
#include "model/DueStatus.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalCardLook.h"
#include "ui/goals/GoalFormInput.h"
#include "ui/goals/GoalRowContent.h"
#include "ui/goals/GoalsSectionView.h"

namespace lirn::test {
namespace {

// Due dates at noon, days away from the test's today (10:00, 10 February 2026).
QDateTime dueIn(int days)
{
    // Local noon converted to UTC keeps the stored value in UTC while the day distance stays
    // whole. For example, dueIn(-1) is noon on 9 February, 22 hours before kNow.
    return QDateTime(QDate(2026, 2, 10).addDays(days), QTime(12, 0), Qt::LocalTime).toUTC();
}

// kNow is two hours before the due time of dueIn(0), so a goal due today is not yet past its time.
const QDateTime kNow = localTime(2026, 2, 10, 10);

TEST(GoalCardLook, FollowsTheDueStatus)
{
    // Expected background for due dates four to seven days away: the dark danger red at 4% alpha,
    // used for both appearances.
    const AdaptiveColor redTint = AdaptiveColor::fixed(Theme::kDangerRed.dark.withAlpha(0.04));
    // The table marks the thresholds. Overdue gets border opacity 0.3. Today to three days gets
    // the danger tint. Four to seven days gets the faint red tint. Eight days, no date, or a
    // completed goal gets the plain card fill and hairline at full opacity.
    struct Case
    {
        const char* name;
        std::optional<QDateTime> due;
        bool completed;
        AdaptiveColor background;
        AdaptiveColor border;
        double borderOpacity;
    } const cases[] = {
        {"overdue", dueIn(-1), false, Theme::kDangerTint, Theme::kDangerRed, 0.3},
        {"due today", dueIn(0), false, Theme::kDangerTint, Theme::kDangerRed, 0.2},
        {"tomorrow", dueIn(1), false, Theme::kDangerTint, Theme::kDangerRed, 0.2},
        {"in three days", dueIn(3), false, Theme::kDangerTint, Theme::kDangerRed, 0.2},
        {"in four days", dueIn(4), false, redTint, Theme::kDangerRed, 0.2},
        {"in seven days", dueIn(7), false, redTint, Theme::kDangerRed, 0.2},
        {"in eight days", dueIn(8), false, Theme::kCardFill, Theme::kHairline, 1},
        {"no due date", std::nullopt, false, Theme::kCardFill, Theme::kHairline, 1},
        {"completed and overdue", dueIn(-3), true, Theme::kCardFill, Theme::kHairline, 1},
    };
    for (const Case& c : cases) {
        // dueStatus and forStatus are tested together. A completed goal three days overdue still
        // gets the plain look, so completion outranks lateness.
        const GoalCardLook look = GoalCardLook::forStatus(dueStatus(c.due, c.completed, kNow));
        EXPECT_EQ(look.background, c.background) << c.name;
        EXPECT_EQ(look.border, c.border) << c.name;
        EXPECT_DOUBLE_EQ(look.borderOpacity, c.borderOpacity) << c.name;
    }
}

TEST(GoalRowContent, DueLabelOfAnOpenGoal)
{
    // The soon dates share the red text: any fainter red falls short on the card.
    const AdaptiveColor red = Theme::kDangerText;
    struct Case
    {
        const char* name;
        std::optional<QDateTime> due;
        // An empty optional means the row shows no due label at all.
        std::optional<GoalRowContent::DueLabel> label;
    } const cases[] = {
        {"due today", dueIn(0), GoalRowContent::DueLabel{"Due today", red}},
        {"a day overdue", dueIn(-1), GoalRowContent::DueLabel{"Overdue by 1 day", red}},
        {"two days overdue", dueIn(-2), GoalRowContent::DueLabel{"Overdue by 2 days", red}},
        {"tomorrow", dueIn(1), GoalRowContent::DueLabel{"Tomorrow", red}},
        {"in three days", dueIn(3), GoalRowContent::DueLabel{"3 days left", red}},
        {"in five days", dueIn(5), GoalRowContent::DueLabel{"5 days left", red}},
        {"in ten days", dueIn(10), GoalRowContent::DueLabel{"Feb 20", Theme::kMutedText}},
        {"no due date", std::nullopt, std::nullopt},
    };
    // Each case sets only the due date on a fresh Goal.
    for (const Case& c : cases) {
        Goal goal;
        goal.dueDate = c.due;
        EXPECT_EQ(GoalRowContent::dueLabel(goal, kNow), c.label) << c.name;
    }
    // Completion hides the label even on the due day, where an open goal reads "Due today".
    Goal completed;
    completed.dueDate = dueIn(0);
    completed.isCompleted = true;
    EXPECT_EQ(GoalRowContent::dueLabel(completed, kNow), std::nullopt) << "a completed goal has no label";
}

TEST(GoalRowContent, CountsLiveLinkedTasks)
{
    const QUuid goalId = QUuid::createUuid();
    // Builds a task that is optionally linked to goalId, completed, or soft-deleted by stamping
    // deletedAt with kNow.
    auto task = [&](bool linked, bool completed, bool deleted) {
        AppTask t;
        t.id = QUuid::createUuid();
        if (linked) {
            t.goalId = goalId;
        }
        t.isCompleted = completed;
        if (deleted) {
            t.deletedAt = kNow;
        }
        return t;
    };
    // Four tasks are linked and one is not. The linked, completed, deleted task drops out, which
    // leaves three live linked tasks with one done.
    const QList<AppTask> tasks{task(true, false, false), task(true, true, false), task(true, true, true),
                               task(true, false, false), task(false, true, false)};

    EXPECT_EQ(GoalRowContent::linkedTasks(tasks, goalId).size(), 3);
    const GoalRowContent::Progress progress = GoalRowContent::progress(tasks, goalId);
    // One done out of three, which countText renders as "1/3".
    EXPECT_EQ(progress, (GoalRowContent::Progress{1, 3}));
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0 / 3.0);
    EXPECT_EQ(progress.countText(), "1/3");
    // With no tasks the fraction is 0 rather than a division by a zero total.
    EXPECT_DOUBLE_EQ(GoalRowContent::progress({}, goalId).fraction(), 0.0);
}

TEST(GoalRowContent, CompletionAndDueLines)
{
    Goal goal;
    goal.dueDate = localTime(2025, 1, 5, 9);
    // Without completedAt there is no completion line, even though the due date is long past.
    EXPECT_EQ(GoalRowContent::completedLine(goal, kNow), std::nullopt);
    // The due line spells out the month and includes the year.
    EXPECT_EQ(GoalRowContent::dueLine(goal), "Due January 5, 2025");

    // The boundaries run on local days. One second after midnight counts as today. The whole of
    // the 9th, including its first minute, is yesterday. Anything earlier shows a short date, with
    // no year even for 2025.
    struct Case
    {
        QDateTime completedAt;
        const char* line;
    } const cases[] = {
        {localTime(2026, 2, 10, 0, 0, 1), "Completed today"},
        {localTime(2026, 2, 9, 23, 59), "Completed yesterday"},
        {localTime(2026, 2, 9, 0, 0), "Completed yesterday"},
        {localTime(2026, 2, 8, 23, 59), "Completed on Feb 8"},
        {localTime(2025, 3, 3, 12), "Completed on Mar 3"},
    };
    for (const Case& c : cases) {
        goal.completedAt = c.completedAt;
        EXPECT_EQ(GoalRowContent::completedLine(goal, kNow), QString::fromUtf8(c.line));
    }
    // A goal with no due date has no due line.
    EXPECT_EQ(GoalRowContent::dueLine(Goal{}), std::nullopt);
}

TEST(GoalFormInput, TrimsSpacesAndTabsButNotLineBreaks)
{
    // Leading and trailing spaces, tabs, the no-break space and the em space are stripped. A
    // trailing line break is kept, as the last case shows.
    struct Case
    {
        QString title;
        QString trimmed;
    } const cases[] = {
        {"Run a marathon", "Run a marathon"},
        {"  \tRun a marathon \t ", "Run a marathon"},
        {"   ", ""},
        {"\t", ""},
        {"", ""},
        {QString::fromUtf8("\u00a0Run\u2003"), "Run"},
        {"Run\n", "Run\n"},
    };
    for (const Case& c : cases) {
        GoalFormInput input;
        input.title = c.title;
        EXPECT_EQ(input.trimmedTitle(), c.trimmed) << c.title.toStdString();
        // isTitleBlank agrees with an empty trimmed title, so "   " and "\t" count as blank.
        EXPECT_EQ(input.isTitleBlank(), c.trimmed.isEmpty()) << c.title.toStdString();
    }
}

TEST(GoalFormInput, DescriptionIsKeptAsTypedOrDropped)
{
    GoalFormInput input;
    // An untouched form stores no description.
    EXPECT_EQ(input.storedDescription(), std::nullopt);
    input.description = "   ";
    // A whitespace-only description is stored exactly as typed, not trimmed or dropped.
    EXPECT_EQ(input.storedDescription(), "   ");
    // The default colour is the first of the seven palette entries.
    EXPECT_EQ(input.color, "#34C759");
    EXPECT_EQ(GoalFormInput::palette().first(), input.color);
    EXPECT_EQ(GoalFormInput::palette().size(), 7);
}

TEST(GoalsSectionView, VisibleGoalsKeepStoreOrderAndKind)
{
    QList<Goal> goals(4);
    for (int i = 0; i < goals.size(); ++i) {
        goals[i].title = QString::number(i);
        // Odd indices are completed, so the open view yields "0" and "2" in their original order.
        goals[i].isCompleted = i % 2 == 1;
    }
    auto titles = [](const QList<Goal>& list) {
        QStringList out;
        for (const Goal& g : list) {
            out << g.title;
        }
        return out;
    };
    EXPECT_EQ(titles(GoalsSectionView::visibleGoals(goals, false)), QStringList({"0", "2"}));
    EXPECT_EQ(titles(GoalsSectionView::visibleGoals(goals, true)), QStringList({"1", "3"}));
}

} // namespace
} // namespace lirn::test
