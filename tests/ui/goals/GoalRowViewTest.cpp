/*
 * Drives GoalRowView widgets built over the fixture's in-memory stores and checks how a row
 * follows store changes, clicks and its context menu. rowFor builds, sizes and shows a row.
 * menuEntries and trigger each build a fresh context menu and read or fire its actions by text.
 * Most tests cover the check-off sequence: the row looks completed at once, fades, and writes to
 * the store only at the end. The tests advance that sequence with the fake clock and settle(), or
 * with real waits at duration scale 1.
 */
#include "ui/goals/GoalRowView.h"
#include "GoalsFixture.h"
#include "ui/components/CheckBox.h"
#include "ui/components/ProgressBar.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace lirn::test {
namespace {

class GoalRowViewTest : public GoalsFixture
{
protected:
    std::unique_ptr<GoalRowView> rowFor(const Goal& goal, bool isDragging = false)
    {
        // The row gets the fixture's context, whose edit action records into edited. isDragging is
        // passed straight through.
        auto row = std::make_unique<GoalRowView>(context(), goal, isDragging);
        // A 340 px width with the hinted height gives a known layout; the click at (200, 10) in a
        // later test falls inside it.
        row->resize(340, row->sizeHint().height());
        row->show();
        return row;
    }

    static void clickBox(GoalRowView& row) { QTest::mouseClick(row.checkBox(), Qt::LeftButton); }

    static QStringList menuEntries(GoalRowView& row)
    {
        // The caller takes the returned menu, and the unique_ptr deletes it when the helper
        // returns.
        std::unique_ptr<QMenu> menu(row.buildContextMenu(nullptr));
        QStringList entries;
        for (QAction* action : menu->actions()) {
            // Separators are recorded as a dash so the expected lists show where they fall.
            entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
        }
        return entries;
    }

    static void trigger(GoalRowView& row, const QString& entry)
    {
        // Each call builds its own menu and fires the first action whose text matches exactly.
        std::unique_ptr<QMenu> menu(row.buildContextMenu(nullptr));
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        }
        // An unknown entry fails the test but lets it continue.
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
    }
};

TEST_F(GoalRowViewTest, ProgressCountsLiveLinkedTasksAndFollowsTheTaskList)
{
    const Goal goal = addGoal("Ship the app");
    auto row = rowFor(goal);
    // The line is hidden when no tasks are linked.
    EXPECT_TRUE(row->progressLine()->isHidden()) << "no linked tasks, no progress line";

    const AppTask open = addTask("Write", goal.id);
    const AppTask done = addTask("Test", goal.id);
    const AppTask gone = addTask("Old", goal.id);
    addTask("Unrelated", std::nullopt);
    // Both changes happen after the row was built, so the row has to follow the task store's
    // updates.
    ASSERT_TRUE(tasks.toggleCompletion(done.id));
    ASSERT_TRUE(tasks.deleteTask(gone.id));

    EXPECT_FALSE(row->progressLine()->isHidden());
    // The deleted task and the unlinked task are both left out: one open plus one done gives
    // "1/2".
    EXPECT_EQ(row->countLabel()->fullText(), "1/2");
    EXPECT_DOUBLE_EQ(row->progressBar()->shownProgress(), 0.5);

    ASSERT_TRUE(tasks.toggleCompletion(open.id));
    EXPECT_EQ(row->countLabel()->fullText(), "2/2");
    EXPECT_DOUBLE_EQ(row->progressBar()->shownProgress(), 1.0);
}

TEST_F(GoalRowViewTest, HeaderShowsTheDueLabelOnlyWhileStoredOpen)
{
    const Goal open = addGoal("Read", inDays(1));
    auto openRow = rowFor(open);
    EXPECT_FALSE(openRow->dueLabel()->isHidden());
    EXPECT_EQ(openRow->dueLabel()->fullText(), "Tomorrow");
    EXPECT_EQ(openRow->checkBox()->toolTip(), "Complete goal");

    // Completed yesterday and due two days ago.
    const Goal done = addCompletedGoal("Write", inDays(-1), inDays(-2));
    auto doneRow = rowFor(done);
    // A stored completed goal shows no due label, even though the goal is overdue.
    EXPECT_TRUE(doneRow->dueLabel()->isHidden());
    EXPECT_EQ(doneRow->checkBox()->toolTip(), "Mark as active");
    EXPECT_TRUE(doneRow->titleLabel()->font().strikeOut());
    EXPECT_FALSE(openRow->titleLabel()->font().strikeOut());
}

TEST_F(GoalRowViewTest, CompletionLooksDoneAtOnceAndStoresOnlyTheCompletionLater)
{
    const Goal goal = addGoal("Learn Qt", inDays(2));
    auto row = rowFor(goal);

    // The first click changes only the row's look. The due label stays and the store is untouched,
    // as the messages below state.
    clickBox(*row);
    EXPECT_TRUE(row->looksCompleted());
    EXPECT_TRUE(row->titleLabel()->font().strikeOut());
    EXPECT_FALSE(row->dueLabel()->isHidden()) << "the due label follows the stored goal";
    EXPECT_FALSE(find(goal.id)->isCompleted) << "the store is told only at the end";

    // An edit made while the sequence runs is kept by the completion.
    ASSERT_TRUE(goals.modifyGoal(goal.id, [](Goal& g) { g.title = "Learn Qt 6"; }));
    // The spy starts after the edit, so it counts only the completion's write.
    QSignalSpy writes(&goals, &GoalStore::goalsChanged);
    clickBox(*row);
    // Moving the clock 420 ms lets the stored completedAt be matched against the advanced time;
    // settle() then runs the pending steps.
    clock().advance(420);
    settle();
    EXPECT_EQ(writes.count(), 1) << "a click while the sequence runs is ignored";

    const Goal stored = *find(goal.id);
    EXPECT_TRUE(stored.isCompleted);
    EXPECT_EQ(stored.completedAt, clock().currentTime());
    // The completion does not overwrite the title edited during the sequence.
    EXPECT_EQ(stored.title, "Learn Qt 6");
    // At the end of the sequence the row is fully faded.
    EXPECT_DOUBLE_EQ(row->rowOpacity(), 0.0);
}

TEST_F(GoalRowViewTest, CompletionWaitsForItsDelays)
{
    // Real durations, so the delays below are measured in wall-clock time.
    Animations::setDurationScale(1);
    const Goal goal = addGoal("Timed");
    auto row = rowFor(goal);
    QElapsedTimer elapsed;
    elapsed.start();
    clickBox(*row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->rowOpacity() < 1; }, 2000));
    // Lower bounds only, each 10 ms under the stated delay. A late timer still passes, but a start
    // before the delay does not.
    EXPECT_GE(elapsed.elapsed(), 250) << "the fade starts 0.26 s after the click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(goal.id)->isCompleted; }, 2000));
    EXPECT_GE(elapsed.elapsed(), 410) << "the store is told 0.42 s after the click";
}

TEST_F(GoalRowViewTest, ACompletionTheStoreRefusesReturnsTheRowToNormal)
{
    const Goal goal = addGoal("Refused");
    auto row = rowFor(goal);
    // An abort trigger makes every UPDATE on goals fail, so the completion write is refused.
    failGoalWrites("UPDATE");
    clickBox(*row);
    settle();
    EXPECT_FALSE(find(goal.id)->isCompleted);
    // After the refusal the row returns to its open look, full opacity, and no running sequence.
    EXPECT_FALSE(row->looksCompleted());
    EXPECT_DOUBLE_EQ(row->rowOpacity(), 1.0);
    EXPECT_FALSE(row->isCompletionRunning());

    // Clicking again after the trigger is dropped shows that the failed run left nothing blocking
    // a new one.
    allowGoalWrites("UPDATE");
    clickBox(*row);
    settle();
    EXPECT_TRUE(find(goal.id)->isCompleted) << "the box works again";
}

TEST_F(GoalRowViewTest, CompletionHappensEvenWhenTheRowGoesAway)
{
    const Goal goal = addGoal("Orphan");
    auto row = rowFor(goal);
    clickBox(*row);
    // Destroying the row mid-sequence still leads to a stored completion once pending events run.
    row.reset();
    settle();
    EXPECT_TRUE(find(goal.id)->isCompleted);
}

TEST_F(GoalRowViewTest, ReactivationIsImmediateAndClearsTheCompletionTime)
{
    const Goal goal = addCompletedGoal("Done", inDays(-1));
    auto row = rowFor(goal);
    // The rename happens after the row was built. The reactivation below must keep it.
    ASSERT_TRUE(goals.modifyGoal(goal.id, [](Goal& g) { g.title = "Done, renamed"; }));
    // Reactivation writes at once, with no settle() before the check.
    clickBox(*row);
    const Goal stored = *find(goal.id);
    EXPECT_FALSE(stored.isCompleted);
    EXPECT_EQ(stored.completedAt, std::nullopt);
    EXPECT_EQ(stored.title, "Done, renamed");
}

TEST_F(GoalRowViewTest, AClickEditsAnOpenGoalAndExpandsACompletedOne)
{
    const Goal open = addGoal("Open");
    auto openRow = rowFor(open);
    // Clicking an open goal's title calls the edit action once and leaves the row collapsed.
    QTest::mouseClick(openRow->titleLabel(), Qt::LeftButton);
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.first().id, open.id);
    EXPECT_FALSE(openRow->isExpanded());
    EXPECT_DOUBLE_EQ(openRow->chevron()->rotation(), 0.0);

    // Completed now, which reads as today, and due on 5 January 2025, which the details show.
    const Goal done = addCompletedGoal("Done", UiTestEnvironment::now(), localTime(2025, 1, 5));
    auto doneRow = rowFor(done);
    EXPECT_TRUE(doneRow->detailsArea()->isHidden());
    // A click on the row body of a completed goal toggles its details and turns the chevron 90
    // degrees.
    QTest::mouseClick(doneRow.get(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_TRUE(doneRow->isExpanded());
    EXPECT_FALSE(doneRow->detailsArea()->isHidden());
    EXPECT_DOUBLE_EQ(doneRow->chevron()->rotation(), 90.0);
    EXPECT_EQ(doneRow->completedLabel()->fullText(), "Completed today");
    EXPECT_EQ(doneRow->dueDateLabel()->fullText(), "Due January 5, 2025");
    // A completed row never calls the edit action.
    EXPECT_EQ(edited.size(), 1) << "a completed goal is not edited from its row";

    QTest::mouseClick(doneRow.get(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_FALSE(doneRow->isExpanded());
    EXPECT_DOUBLE_EQ(doneRow->chevron()->rotation(), 0.0);
}

TEST_F(GoalRowViewTest, ContextMenuOfAnOpenGoal)
{
    const Goal goal = addGoal("Menu");
    auto row = rowFor(goal);
    EXPECT_EQ(menuEntries(*row), QStringList({"Edit Goal", "Complete Goal", "—", "Delete Goal"}));

    trigger(*row, "Edit Goal");
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.first().id, goal.id);

    // The menu's complete entry starts the same sequence as the box: the look changes at once and
    // the store after settle().
    trigger(*row, "Complete Goal");
    EXPECT_TRUE(row->looksCompleted());
    settle();
    EXPECT_TRUE(find(goal.id)->isCompleted);
}

TEST_F(GoalRowViewTest, ContextMenuOfACompletedGoal)
{
    const Goal goal = addCompletedGoal("Menu", inDays(-1));
    auto row = rowFor(goal);
    EXPECT_EQ(menuEntries(*row), QStringList({"Mark as Active", "—", "Delete Goal"}));

    trigger(*row, "Mark as Active");
    EXPECT_FALSE(find(goal.id)->isCompleted);

    trigger(*row, "Delete Goal");
    // Delete removes the goal from the store at once.
    EXPECT_EQ(find(goal.id), std::nullopt) << "deleted at once, without asking";
}

TEST_F(GoalRowViewTest, TheDraggedCopyShowsItsCheckMarkWhole)
{
    // At scale 1 the tick animation does not finish instantly, so a partly drawn mark can be seen.
    Animations::setDurationScale(1);
    const Goal goal = addCompletedGoal("Dragged", inDays(-1));
    // A row built as a dragged copy starts with its tick fully drawn.
    EXPECT_DOUBLE_EQ(rowFor(goal, true)->checkBox()->tickProgress(), 1.0);
    EXPECT_LT(rowFor(goal, false)->checkBox()->tickProgress(), 1.0) << "a listed row draws its mark in";
}

} // namespace
} // namespace lirn::test
