/*
 * Tests the edit-goal panel. Each test adds a goal through the fixture, opens a shown
 * EditGoalSheet on it, edits the form through simulated input or direct calls, and checks the
 * stored goal and the dismissals count. Save, Complete Goal and Delete are checked, including
 * against a goal changed behind the open panel and against failed store writes. The linked-task
 * card is checked too, and it follows the task store while the panel is open.
 */
#include "ui/goals/EditGoalSheet.h"
#include "GoalsFixture.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/FilledButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalColorSwatch.h"
#include "ui/goals/GoalFormView.h"
#include "ui/goals/GoalLinkedTaskRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace lirn::test {
namespace {

class EditGoalSheetTest : public GoalsFixture
{
protected:
    // Returns a shown 400 by 800 sheet for goal, owned by the caller.
    std::unique_ptr<EditGoalSheet> sheet(const Goal& goal)
    {
        auto view = std::make_unique<EditGoalSheet>(context(), goal);
        view->resize(400, 800);
        view->show();
        return view;
    }

    static void retitle(EditGoalSheet& view, const QString& title)
    {
        QLineEdit* field = view.form()->titleField();
        // Selecting all first makes the typed text replace the current title instead of adding to
        // it.
        field->selectAll();
        QTest::keyClicks(field, title);
    }
};

TEST_F(EditGoalSheetTest, OpensFilledAndKeepsAColourOutsideThePalette)
{
    // This lowercase hex differs from the palette's uppercase entry only in letter case.
    Goal goal = addGoal("Garden", inDays(5, 0), "#ff9500");
    auto view = sheet(goal);
    GoalFormView* form = view->form();
    EXPECT_EQ(form->titleField()->text(), "Garden");
    EXPECT_EQ(form->descriptionField()->toPlainText(), "");
    EXPECT_EQ(form->datePicker()->date(), inDays(5, 0));
    // Swatches compare hexes case-sensitively, so no swatch is ringed for this goal.
    for (const GoalColorSwatch* swatch : form->swatches()) {
        EXPECT_FALSE(swatch->isRinged())
            << swatch->hex().toStdString() << ": another letter case rings nothing";
    }
    EXPECT_FALSE(view->completeButton()->isHidden());

    QTest::mouseClick(view->actionButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    // Saving with no edits keeps the lowercase hex as stored and leaves the empty description as
    // nullopt.
    const Goal saved = *find(goal.id);
    EXPECT_EQ(saved.color, "#ff9500");
    EXPECT_EQ(saved.description, std::nullopt);
    EXPECT_EQ(saved.dueDate, inDays(5, 0));
}

TEST_F(EditGoalSheetTest, SaveAppliesTheFormToTheCurrentGoal)
{
    const Goal goal = addGoal("Old title");
    addGoal("Other");
    auto view = sheet(goal);
    // Completed from its row and moved while the panel is open.
    ASSERT_TRUE(goals.modifyGoal(goal.id, [](Goal& g) {
        g.isCompleted = true;
        g.completedAt = UiTestEnvironment::now();
    }));
    // Puts the other goal first, which gives the edited goal sortOrder 1.
    goals.reorderGoals({goals.goals().first().id, goal.id});
    const qint64 sortOrder = find(goal.id)->sortOrder;
    ASSERT_EQ(sortOrder, 1);

    retitle(*view, "  New title ");
    QTest::keyClicks(view->form()->descriptionField(), "Notes");
    view->form()->chooseColor("#AF52DE");
    // Save writes only the form's fields onto the goal as it is stored now, so the completion and
    // the new order survive, and the title is trimmed.
    view->saveChanges();

    const Goal saved = *find(goal.id);
    EXPECT_EQ(saved.title, "New title");
    EXPECT_EQ(saved.description, "Notes");
    EXPECT_EQ(saved.color, "#AF52DE");
    EXPECT_TRUE(saved.isCompleted) << "Save does not reopen the goal";
    EXPECT_EQ(saved.completedAt, UiTestEnvironment::now());
    EXPECT_EQ(saved.sortOrder, sortOrder) << "nor move it back";
    EXPECT_EQ(dismissals, 1);
}

TEST_F(EditGoalSheetTest, SaveIsDisabledForABlankTitle)
{
    auto view = sheet(addGoal("Named"));
    retitle(*view, "   ");
    EXPECT_FALSE(view->actionButton()->isEnabled());
    // A direct call also refuses a blank title: the stored title is unchanged and the panel stays
    // open.
    view->saveChanges();
    EXPECT_EQ(goals.goals().first().title, "Named");
    EXPECT_EQ(dismissals, 0);
}

TEST_F(EditGoalSheetTest, CompleteGoalDropsTheEdits)
{
    const Goal goal = addGoal("Old title");
    auto view = sheet(goal);
    retitle(*view, "New title");
    // Moves the fixture clock on, so completedAt is checked against the later time and not the
    // opening time.
    clock().advance(5000);
    QTest::mouseClick(view->completeButton(), Qt::LeftButton);

    const Goal saved = *find(goal.id);
    EXPECT_TRUE(saved.isCompleted);
    EXPECT_EQ(saved.completedAt, clock().currentTime());
    EXPECT_EQ(saved.title, "Old title");
    EXPECT_EQ(dismissals, 1);
    // A sheet opened on the completed goal has no Complete Goal button at all.
    EXPECT_EQ(sheet(saved)->completeButton(), nullptr) << "a completed goal opens without Complete Goal";
}

TEST_F(EditGoalSheetTest, TheAlertNamesTheTitleAtOpeningAsPlainText)
{
    const Goal goal = addGoal("<b>Old</b> title");
    auto view = sheet(goal);
    retitle(*view, "New title");
    // The message quotes the title the goal had when the panel opened, not the retitled one, and
    // shows its markup literally because the label is plain text.
    ConfirmationDialog* alert = view->buildDeleteConfirmation();
    EXPECT_EQ(alert->title(), "Delete Goal?");
    EXPECT_EQ(alert->message(), "This will permanently delete \"<b>Old</b> title\" and cannot be undone.");
    EXPECT_EQ(alert->messageLabel()->textFormat(), Qt::PlainText);

    // Cancel deletes nothing and keeps the panel open; a second dialog's destructive button then
    // deletes the goal and closes the panel.
    alert->cancelButton()->click();
    EXPECT_TRUE(find(goal.id).has_value());
    EXPECT_EQ(dismissals, 0);

    ConfirmationDialog* again = view->buildDeleteConfirmation();
    again->destructiveButton()->click();
    EXPECT_FALSE(find(goal.id).has_value());
    EXPECT_EQ(dismissals, 1);
}

TEST_F(EditGoalSheetTest, TheTaskCardFollowsTheTaskList)
{
    const Goal goal = addGoal("Linked");
    auto empty = sheet(goal);
    // With no linked task the card is hidden.
    EXPECT_TRUE(empty->tasksBlock()->isHidden());

    addTask("One", goal.id, AppTask::Priority::low);
    addTask("Two", goal.id, std::nullopt, inDays(2));
    const AppTask three = addTask("Three", goal.id, AppTask::Priority::high);
    // Has no goal, so it is left out of the count of three.
    addTask("Elsewhere", std::nullopt);
    auto view = sheet(goal);
    EXPECT_FALSE(view->tasksBlock()->isHidden());
    EXPECT_EQ(view->tasksLabel(), "Tasks (3)");
    ASSERT_EQ(view->linkedTaskRows().size(), 3);
    // The panel opened before the tasks were added shows the card as well, so it follows the store
    // and not a snapshot.
    EXPECT_FALSE(empty->tasksBlock()->isHidden()) << "an open panel follows too";

    // Completing the high-priority task leaves it first among the rows, struck out in muted text
    // with its badge still shown.
    ASSERT_TRUE(tasks.toggleCompletion(three.id));
    const GoalLinkedTaskRow* row = view->linkedTaskRows().first();
    ASSERT_EQ(row->task().id, three.id);
    EXPECT_TRUE(row->titleLabel()->font().strikeOut());
    EXPECT_EQ(row->titleLabel()->textStyle().color, Theme::kMutedText);
    ASSERT_NE(row->priorityBadge(), nullptr) << "a completed task keeps its badge";

    const GoalLinkedTaskRow* dated = view->linkedTaskRows().at(1);
    ASSERT_NE(dated->dueLabel(), nullptr);
    // The second row is the task due in two days, its label formatted from the fixture's date; it
    // has no priority, so it has no badge.
    EXPECT_EQ(dated->dueLabel()->fullText(), "Feb 12, 2026");
    EXPECT_EQ(dated->priorityBadge(), nullptr);
}

TEST(GoalLinkedTaskRow, PriorityColours)
{
    EXPECT_EQ(GoalLinkedTaskRow::priorityColor(AppTask::Priority::low), Theme::kMutedText);
    EXPECT_EQ(GoalLinkedTaskRow::priorityColor(AppTask::Priority::medium), Theme::kAmberText);
    EXPECT_EQ(GoalLinkedTaskRow::priorityColor(AppTask::Priority::high), Theme::kDangerText);
}

TEST_F(EditGoalSheetTest, FailedWritesKeepThePanelOpen)
{
    const Goal goal = addGoal("Kept");
    auto view = sheet(goal);
    retitle(*view, "Edited");
    // From here goal updates fail; after the save, complete and delete calls below, the panel is
    // still open and the stored goal still equals the one added.
    failGoalWrites("UPDATE");

    view->saveChanges();
    EXPECT_FALSE(view->failureLabel()->isHidden());
    view->completeGoal();
    view->confirmDelete();
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(*find(goal.id), goal);
    EXPECT_EQ(view->form()->titleField()->text(), "Edited");

    // With updates allowed again, the same edited form saves and the panel closes.
    allowGoalWrites("UPDATE");
    view->saveChanges();
    EXPECT_EQ(find(goal.id)->title, "Edited");
    EXPECT_EQ(dismissals, 1);
}

} // namespace
} // namespace lirn::test
