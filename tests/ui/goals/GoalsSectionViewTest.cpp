/*
 * Tests GoalsSectionView, the list of goal cards, against the fixture's stores. It covers the
 * switch between active and completed goals and its empty state, drag reordering within one kind,
 * cards kept per goal id as the store changes, and a checked-off goal leaving the active list
 * after its sequence. section() shows a 340 by 400 view and settles before returning. dragToEnd
 * calls the DraggableList's drag handlers directly rather than synthesising mouse moves.
 */
#include "ui/goals/GoalsSectionView.h"
#include "GoalsFixture.h"
#include "ui/components/CheckBox.h"
#include "ui/components/DraggableList.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalCardView.h"
#include "ui/goals/GoalRowView.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>

namespace lirn::test {
namespace {

class GoalsSectionViewTest : public GoalsFixture
{
protected:
    std::unique_ptr<GoalsSectionView> section()
    {
        auto view = std::make_unique<GoalsSectionView>(context());
        view->resize(340, 400);
        view->show();
        // Pending timers run before the view is returned, so tests start from a settled layout.
        settle();
        return view;
    }

    QStringList storeTitles() const
    {
        QStringList titles;
        for (const Goal& goal : goals.goals()) {
            titles << goal.title;
        }
        return titles;
    }

    // Drags the row at from below the last row and drops it there.
    static void dragToEnd(GoalsSectionView& view, int from)
    {
        DraggableList* list = view.list();
        // items() holds the keys in their shown order; the drag is identified by the key at index
        // from.
        const QString key = list->items().at(from);
        // 50 px below the layout layer's height lies beyond every row, so the drop lands after the
        // last one.
        const qreal bottom = list->layoutLayer()->height() + 50;
        list->handleDragChanged(key, from, bottom);
        // Ending the drag commits the new order to the store.
        list->handleDragEnded();
    }
};

TEST_F(GoalsSectionViewTest, SwitchesBetweenActiveAndCompletedGoals)
{
    // The only goal is completed, so the active list starts empty.
    addCompletedGoal("Done", inDays(-1));
    auto view = section();

    EXPECT_EQ(view->statusLabel()->fullText(), "Active");
    EXPECT_EQ(view->switchButton()->toolTip(), "Show completed goals");
    EXPECT_FALSE(view->emptyState()->isHidden()) << "only a completed goal: the active list is empty";
    EXPECT_EQ(view->emptyLabel()->fullText(), "No active goals");
    EXPECT_EQ(view->emptySymbol()->symbol(), "flag.checkered");

    QTest::mouseClick(view->switchButton(), Qt::LeftButton);
    EXPECT_TRUE(view->showsCompleted());
    EXPECT_EQ(view->statusLabel()->fullText(), "Completed");
    EXPECT_EQ(view->switchButton()->toolTip(), "Show active goals");
    EXPECT_TRUE(view->emptyState()->isHidden());
    EXPECT_EQ(view->list()->items().size(), 1);

    // Reopening the only completed goal empties the completed view live, and the empty-state text
    // and symbol switch to the completed wording.
    ASSERT_TRUE(goals.modifyGoal(goals.goals().first().id, [](Goal& g) { g.isCompleted = false; }));
    EXPECT_FALSE(view->emptyState()->isHidden());
    EXPECT_EQ(view->emptyLabel()->fullText(), "No completed goals");
    EXPECT_EQ(view->emptySymbol()->symbol(), "checkmark.circle");
}

TEST_F(GoalsSectionViewTest, ReorderingOneKindLeavesTheOtherInPlace)
{
    // Store order: A (open), x (done), B (open), y (done), C (open).
    for (const char* title : {"C", "y", "B", "x", "A"}) {
        // A new goal goes to the front of the store, so adding in reverse yields A, x, B, y, C.
        const Goal goal = addGoal(title);
        if (QString(title).at(0).isLower()) {
            ASSERT_TRUE(goals.modifyGoal(goal.id, [](Goal& g) { g.isCompleted = true; }));
        }
    }
    ASSERT_EQ(storeTitles(), QStringList({"A", "x", "B", "y", "C"}));
    auto view = section();

    // The active list A, B, C becomes B, C, A and refills the open goals' slots, while x and y
    // keep positions 1 and 3.
    dragToEnd(*view, 0);
    EXPECT_EQ(storeTitles(), QStringList({"B", "x", "C", "y", "A"}));

    view->setShowCompleted(true);
    // The completed list x, y becomes y, x in slots 1 and 3, and the open goals stay put.
    dragToEnd(*view, 0);
    EXPECT_EQ(storeTitles(), QStringList({"B", "y", "C", "x", "A"}));
}

TEST_F(GoalsSectionViewTest, CardsAreKeptByGoalAndFollowTheStore)
{
    // Due in 20 days, so the card has the plain hairline border.
    const Goal first = addGoal("First", inDays(20));
    const Goal second = addGoal("Second");
    auto view = section();
    GoalCardView* card = view->card(first.id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look().border, Theme::kHairline);

    ASSERT_TRUE(goals.modifyGoal(first.id, [&](Goal& g) { g.dueDate = inDays(-1); }));
    addTask("Linked", first.id);
    // Moving the due date to yesterday and linking a task updates the existing card instead of
    // replacing it.
    EXPECT_EQ(view->card(first.id), card) << "the same card, updated in place";
    EXPECT_EQ(card->look().border, Theme::kDangerRed);
    EXPECT_DOUBLE_EQ(card->look().borderOpacity, 0.3);
    EXPECT_EQ(card->row()->dueLabel()->fullText(), "Overdue by 1 day");
    EXPECT_FALSE(card->row()->progressLine()->isHidden());

    // Deleting another goal keeps this card's pointer and removes only the deleted goal's card.
    ASSERT_TRUE(goals.deleteGoal(second));
    EXPECT_EQ(view->card(first.id), card);
    EXPECT_EQ(view->card(second.id), nullptr);
    EXPECT_EQ(view->list()->items().size(), 1);
}

TEST_F(GoalsSectionViewTest, ACompletedGoalLeavesTheActiveListAfterItsCheckOff)
{
    const Goal goal = addGoal("Finish");
    auto view = section();
    GoalRowView* row = view->card(goal.id)->row();
    QTest::mouseClick(row->checkBox(), Qt::LeftButton);
    // While its check-off runs, the completed goal still occupies a list item.
    EXPECT_EQ(view->list()->items().size(), 1) << "the row stays while it animates";
    settle();
    // Once settled, the card is gone and the active list shows its empty state.
    EXPECT_EQ(view->card(goal.id), nullptr);
    EXPECT_FALSE(view->emptyState()->isHidden());

    view->setShowCompleted(true);
    GoalCardView* completed = view->card(goal.id);
    ASSERT_NE(completed, nullptr);
    // The completed view builds a new row at full opacity instead of reusing the faded one.
    EXPECT_DOUBLE_EQ(completed->row()->rowOpacity(), 1.0) << "a new row starts afresh";
}

} // namespace
} // namespace lirn::test
