/*
 * Exercises the add-task sheet, the task detail panel and the goal picker they share, all on a
 * TasksFixture store. Each fixture method builds, sizes and shows a fresh form. Tests type into
 * its fields and click its buttons, then read the result through tasks, stored() and the
 * dismissals counter. failOn makes a kind of statement on a table fail, so the forms' error paths
 * can be driven. TaskDetailPanel::hasChanges and GoalPickerView are also checked directly, without
 * a form around them.
 */
#include "TasksFixture.h"
#include "support/LayoutAudit.h"
#include "support/QtPrinters.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/FilledButton.h"
#include "ui/components/PopupSurface.h"
#include "ui/components/RoundedTextField.h"
#include "ui/components/SegmentedPicker.h"
#include "ui/components/StyledLabel.h"
#include "ui/tasks/AddTaskSheet.h"
#include "ui/tasks/GoalPickerButton.h"
#include "ui/tasks/GoalPickerView.h"
#include "ui/tasks/TaskDetailPanel.h"

#include "ui/components/CheckBox.h"
#include <QPointer>
#include <QTest>

using namespace lirn;
using namespace lirn::test;

namespace {

class AddTaskSheetTest : public TasksFixture
{
protected:
    // Returns a fresh, shown sheet owned by the caller. Several can exist at once, and all of them
    // write to the same store.
    std::unique_ptr<AddTaskSheet> sheet()
    {
        auto view = std::make_unique<AddTaskSheet>(context());
        view->resize(400, 700);
        view->show();
        return view;
    }
};

class TaskDetailPanelTest : public TasksFixture
{
protected:
    // The panel shows the task exactly as passed in. Tests change the store afterwards to see
    // whether each action follows the opened copy or the stored one.
    std::unique_ptr<TaskDetailPanel> panel(const AppTask& task)
    {
        auto view = std::make_unique<TaskDetailPanel>(context(), task);
        view->resize(400, 900);
        view->show();
        return view;
    }
};

} // namespace

// Add enables only when the title holds something other than blanks: spaces, tabs and a no-break
// space all count as blank, yet a lone line feed enables it. With a blank title, neither Return
// nor a direct save() stores a task or dismisses the sheet.
TEST_F(AddTaskSheetTest, AddTaskIsEnabledOnlyForATitleWithMoreThanSpacesAndTabs)
{
    auto view = sheet();
    struct Case
    {
        const char* typed;
        bool enabled;
    } cases[] = {{"", false},       {"   ", false}, {" \t ", false},
                 {"\u00a0", false}, {"\n", true},   {" a ", true}};
    for (const Case& c : cases) {
        view->titleField()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(view->addButton()->isEnabled(), c.enabled) << c.typed;
    }
    view->titleField()->setText(QStringLiteral("   "));
    QTest::keyClick(view->titleField(), Qt::Key_Return);
    view->save();
    EXPECT_TRUE(tasks.tasks().isEmpty());
    EXPECT_EQ(dismissals, 0);
    // Dimmed while disabled.
    EXPECT_NEAR(view->addButton()->fillColor().alphaF(), 0.4, 0.01);
}

// Only open goals are offered. Each case uses a fresh sheet with dismissals reset, and Return
// saves and dismisses once. The title is trimmed but the tag is stored as typed, so a single space
// stays a tag while an empty field stores none. Priority defaults to medium, and due date, goal
// and completion stay unset.
TEST_F(AddTaskSheetTest, SavesTheTrimmedTitleAndTheChoicesAndCloses)
{
    const Goal open = addGoal(QStringLiteral("Open goal"));
    addGoal(QStringLiteral("Done goal"), QStringLiteral("#00FF00"), true);
    auto view = sheet();
    EXPECT_EQ(view->goalPicker()->goals().size(), 1) << "completed goals are not offered";

    struct Case
    {
        const char* name;
        QString title;
        QString tag;
        bool pickGoal;
        QString storedTitle;
        std::optional<QString> storedTag;
    } cases[] = {
        {"defaults", QStringLiteral("Only a title"), QString(), false, QStringLiteral("Only a title"),
         std::nullopt},
        {"trimmed title, tag as typed", QStringLiteral("\t two words  "), QStringLiteral(" "), true,
         QStringLiteral("two words"), QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        auto form = sheet();
        dismissals = 0;
        form->titleField()->setText(c.title);
        form->tagField()->setText(c.tag);
        if (c.pickGoal) {
            form->goalPicker()->togglePicker();
            ASSERT_TRUE(form->goalPicker()->picker()) << c.name;
            // Row 0 is No Goal, so row 1 is the one open goal.
            form->goalPicker()->picker()->rows()[1]->click();
        }
        // Return from the title field is the form's default action.
        QTest::keyClick(form->titleField(), Qt::Key_Return);
        EXPECT_EQ(dismissals, 1) << c.name;
        // Both cases read first(), so the test relies on the task just saved being first in the
        // store's list.
        const AppTask saved = tasks.tasks().first();
        EXPECT_EQ(saved.title, c.storedTitle) << c.name;
        EXPECT_EQ(saved.priority, AppTask::Priority::medium) << c.name;
        EXPECT_EQ(saved.dueDate, std::nullopt) << c.name;
        EXPECT_EQ(saved.projectTag, c.storedTag) << c.name;
        EXPECT_EQ(saved.goalId, c.pickGoal ? std::optional(open.id) : std::nullopt) << c.name;
        EXPECT_FALSE(saved.isCompleted) << c.name;
    }
}

// With inserts into tasks failing, Add keeps the sheet open with the reason and the typed title.
// Escape still dismisses the sheet, and nothing was stored.
TEST_F(AddTaskSheetTest, AFailedSaveKeepsTheFormAndSaysWhy)
{
    auto view = sheet();
    failOn(QStringLiteral("tasks"), QStringLiteral("INSERT"));
    view->titleField()->setText(QStringLiteral("Keep me"));
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(view->errorLabel()->isVisible());
    EXPECT_EQ(view->errorLabel()->fullText(), QStringLiteral("Failed to create task in database"));
    EXPECT_EQ(view->titleField()->text(), QStringLiteral("Keep me"));

    QTest::keyClick(view->titleField(), Qt::Key_Escape);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(tasks.tasks().isEmpty());
}

// hasChanges compares edits with the task as opened. The title is compared exactly, so a trailing
// space counts as a change. The tag is compared trimmed and case-sensitively, so Work plus a tab
// equals " Work " but "work" does not. Turning the toggle off changes something only if the task
// had a tag, while turning it on with an empty field always counts.
TEST(TaskDetailChanges, HasChangesFollowsItsSevenRules)
{
    AppTask tagged;
    tagged.title = QStringLiteral("Title");
    tagged.priority = AppTask::Priority::low;
    tagged.projectTag = QStringLiteral(" Work ");
    AppTask untagged = tagged;
    untagged.projectTag = std::nullopt;
    using Edits = TaskDetailPanel::Edits;
    // Starts from the edits a freshly opened panel would hold and applies one change to them.
    const auto edited = [](const AppTask& task, const std::function<void(Edits&)>& change) {
        Edits edits = TaskDetailPanel::editsOf(task);
        change(edits);
        return edits;
    };
    struct Case
    {
        const char* name;
        AppTask task;
        Edits edits;
        bool expected;
    } cases[] = {
        {"as opened, tag with spaces around it", tagged, TaskDetailPanel::editsOf(tagged), false},
        {"as opened, no tag", untagged, TaskDetailPanel::editsOf(untagged), false},
        {"title with a trailing space", tagged, edited(tagged, [](Edits& e) { e.title += u' '; }), true},
        {"no priority", tagged, edited(tagged, [](Edits& e) { e.priority.reset(); }), true},
        {"a goal", tagged, edited(tagged, [](Edits& e) { e.goalId = QUuid::createUuid(); }), true},
        {"a due date", tagged, edited(tagged, [](Edits& e) { e.dueDate = QDateTime::currentDateTimeUtc(); }),
         true},
        {"toggle off with a tag", tagged, edited(tagged, [](Edits& e) { e.hasProjectTag = false; }), true},
        {"toggle off without a tag", untagged, edited(untagged, [](Edits& e) { e.hasProjectTag = false; }),
         false},
        {"toggle on, field empty", untagged, edited(untagged, [](Edits& e) { e.hasProjectTag = true; }),
         true},
        {"same tag, other spaces", tagged,
         edited(tagged, [](Edits& e) { e.projectTag = QStringLiteral("Work\t"); }), false},
        {"other tag", tagged, edited(tagged, [](Edits& e) { e.projectTag = QStringLiteral("work"); }), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TaskDetailPanel::hasChanges(c.task, c.edits), c.expected) << c.name;
    }
}

// Save shows only once something differs, and Close then reads Cancel. The save writes the edits
// onto the task as stored now, not as opened, so a completion made in between survives. The title
// is trimmed, picker index 0 stores no priority, and switching the toggle off drops the tag.
TEST_F(TaskDetailPanelTest, SaveChangesShowsOnlyWithChangesAndWritesOntoTheCurrentTask)
{
    const AppTask task =
        addTask(QStringLiteral("Old"), AppTask::Priority::high, std::nullopt, QStringLiteral("Work"));
    auto view = panel(task);
    EXPECT_FALSE(view->saveButton()->isVisible());
    EXPECT_EQ(view->closeButton()->text(), QStringLiteral("Close"));
    view->titleField()->setText(QStringLiteral("Old "));
    EXPECT_TRUE(view->saveButton()->isVisible());
    EXPECT_EQ(view->closeButton()->text(), QStringLiteral("Cancel"));

    // Completed in the section while the panel is open.
    ASSERT_TRUE(tasks.toggleCompletion(task.id));
    view->titleField()->setText(QStringLiteral("  New title "));
    view->priorityPicker()->setCurrentIndex(0);
    view->tagToggle()->setChecked(false);
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);

    EXPECT_EQ(dismissals, 1);
    const AppTask saved = *stored(task.id);
    EXPECT_EQ(saved.title, QStringLiteral("New title"));
    EXPECT_EQ(saved.priority, std::nullopt);
    EXPECT_EQ(saved.projectTag, std::nullopt);
    EXPECT_TRUE(saved.isCompleted) << "the completion made meanwhile stays";
    // The panel keeps showing the task as opened.
    EXPECT_EQ(view->statusText(), QStringLiteral("Incomplete"));
}

// A title of only spaces still counts as a change, so Save shows, yet saveChanges writes nothing
// and the panel stays open.
TEST_F(TaskDetailPanelTest, ABlankTitleSavesNothingAndKeepsThePanel)
{
    const AppTask task = addTask(QStringLiteral("Title"));
    auto view = panel(task);
    view->titleField()->setText(QStringLiteral("   "));
    ASSERT_TRUE(view->saveButton()->isVisible());
    view->saveChanges();
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(stored(task.id)->title, QStringLiteral("Title"));
}

// All three actions run under one failure on tasks UPDATE, each on a fresh panel. Every one keeps
// the panel open and shows its own reason, and the stored task ends up equal to the one added.
TEST_F(TaskDetailPanelTest, FailedActionsKeepThePanelOpenWithTheReason)
{
    const AppTask task = addTask(QStringLiteral("Stubborn"));
    struct Case
    {
        const char* name;
        std::function<void(TaskDetailPanel&)> act;
        QString reason;
    } cases[] = {
        {"save",
         [](TaskDetailPanel& p) {
             p.titleField()->setText(QStringLiteral("Edited"));
             p.saveChanges();
         },
         QStringLiteral("Failed to update task in database")},
        {"complete", [](TaskDetailPanel& p) { p.setCompletion(); },
         QStringLiteral("Failed to update task in database")},
        {"delete", [](TaskDetailPanel& p) { p.deleteTask(); },
         QStringLiteral("Failed to delete task from database")},
    };
    failOn(QStringLiteral("tasks"), QStringLiteral("UPDATE"));
    for (const Case& c : cases) {
        auto view = panel(task);
        c.act(*view);
        EXPECT_EQ(dismissals, 0) << c.name;
        EXPECT_TRUE(view->errorLabel()->isVisible()) << c.name;
        EXPECT_EQ(view->errorLabel()->fullText(), c.reason) << c.name;
    }
    EXPECT_EQ(*stored(task.id), task);
}

// Saving a task that was deleted elsewhere reports it missing and does not create it again.
TEST_F(TaskDetailPanelTest, SaveOfATaskThatHasGoneSaysSo)
{
    const AppTask task = addTask(QStringLiteral("Vanishing"));
    auto view = panel(task);
    ASSERT_TRUE(tasks.deleteTask(task.id));
    view->titleField()->setText(QStringLiteral("Edited"));
    view->saveChanges();
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(view->errorLabel()->fullText(), QStringLiteral("Task not found in current state"));
    EXPECT_TRUE(tasks.tasks().isEmpty());
}

// The button names the state it sets rather than toggling, so a change made meanwhile to that same
// state is not undone. The cases share one task: each toggles the store until it matches
// openedCompleted, opens the panel, then toggles again if completedMeanwhile differs. In case two
// the task is opened open and completed meanwhile; the label still reads Complete, and the task
// stays completed.
TEST_F(TaskDetailPanelTest, CompletionButtonBringsTheTaskToTheStateItNames)
{
    const AppTask task = addTask(QStringLiteral("Flip"));
    struct Case
    {
        const char* name;
        bool openedCompleted;
        bool completedMeanwhile;
        QString label;
        bool expected;
    } cases[] = {
        {"complete an open task", false, false, QStringLiteral("Complete"), true},
        {"complete one completed meanwhile: stays completed", false, true, QStringLiteral("Complete"), true},
        {"reopen a completed task", true, true, QStringLiteral("Incomplete"), false},
        {"reopen one reopened meanwhile: stays open", true, false, QStringLiteral("Incomplete"), false},
    };
    for (const Case& c : cases) {
        AppTask opened = *stored(task.id);
        if (opened.isCompleted != c.openedCompleted) {
            ASSERT_TRUE(tasks.toggleCompletion(task.id));
            opened = *stored(task.id);
        }
        auto view = panel(opened);
        if (stored(task.id)->isCompleted != c.completedMeanwhile) {
            ASSERT_TRUE(tasks.toggleCompletion(task.id));
        }
        dismissals = 0;
        EXPECT_EQ(view->completionButton()->text(), c.label) << c.name;
        QTest::mouseClick(view->completionButton(), Qt::LeftButton);
        EXPECT_EQ(stored(task.id)->isCompleted, c.expected) << c.name;
        EXPECT_EQ(dismissals, 1) << c.name;
    }
}

// A completed goal is not offered, so the picker reads No Goal with no row checked. Saving still
// keeps the task's goal id. The second panel, opened on the saved task, checks the keys.
TEST_F(TaskDetailPanelTest, AGoalThatIsNotOfferedReadsNoGoalAndIsKept)
{
    const Goal done = addGoal(QStringLiteral("Finished"), QStringLiteral("#00FF00"), true);
    const AppTask task = addTask(QStringLiteral("Linked"), std::nullopt, std::nullopt, std::nullopt, done.id);
    auto view = panel(task);
    EXPECT_EQ(view->goalPicker()->shownText(), QStringLiteral("No Goal"));
    view->goalPicker()->togglePicker();
    ASSERT_TRUE(view->goalPicker()->picker());
    EXPECT_EQ(view->goalPicker()->picker()->checkedRow(), std::nullopt);
    view->goalPicker()->togglePicker();
    view->titleField()->setText(QStringLiteral("Linked still"));
    view->saveChanges();
    EXPECT_EQ(stored(task.id)->goalId, done.id);
    // Escape closes; Return does not save.
    auto again = panel(*stored(task.id));
    again->titleField()->setText(QStringLiteral("Changed"));
    dismissals = 0;
    QTest::keyClick(again->titleField(), Qt::Key_Return);
    EXPECT_EQ(dismissals, 0);
    QTest::keyClick(again->titleField(), Qt::Key_Escape);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(stored(task.id)->title, QStringLiteral("Linked still"));
}

// Row 0 is No Goal, followed by one row per goal with a divider before each, so n goals give n + 1
// rows and n dividers. The checked index is the goal's position plus one: 0 for no selection, and
// none for an id not in the list.
TEST(GoalPicker, ListsNoGoalThenTheGoalsWithDividersBetween)
{
    Goal a;
    a.id = QUuid::createUuid();
    a.title = QStringLiteral("A");
    Goal b = a;
    b.id = QUuid::createUuid();
    b.title = QStringLiteral("B");
    struct Case
    {
        const char* name;
        QList<Goal> goals;
        std::optional<QUuid> selected;
        int rows;
        int dividers;
        std::optional<int> checked;
    } cases[] = {
        {"no goals", {}, std::nullopt, 1, 0, 0},
        {"one goal", {a}, a.id, 2, 1, 1},
        {"two goals, the second chosen", {a, b}, b.id, 3, 2, 2},
        {"a goal not offered marks nothing", {a}, b.id, 2, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        bool wrote = false;
        // chosen starts as a random id, so finding nullopt proves that the No Goal click wrote it.
        std::optional<QUuid> chosen = QUuid::createUuid();
        GoalPickerView view(c.selected, c.goals, [&](const std::optional<QUuid>& id) {
            wrote = true;
            chosen = id;
        });
        EXPECT_EQ(view.rows().size(), c.rows) << c.name;
        EXPECT_EQ(view.dividerCount(), c.dividers) << c.name;
        EXPECT_EQ(view.checkedRow(), c.checked) << c.name;
        view.rows().first()->click();
        EXPECT_TRUE(wrote) << c.name;
        EXPECT_EQ(chosen, std::nullopt) << c.name << ": No Goal writes none";
    }
    // The button reads No Goal for an id it does not offer, yet still reports that id as selected.
    GoalPickerButton button(b.id, {a}, nullptr);
    EXPECT_EQ(button.shownText(), QStringLiteral("No Goal"));
    EXPECT_EQ(button.selectedGoalId(), b.id);
}

// Lined up with its button, not centred under it: centred under a button near the panel's left
// edge, the list would reach onto the panel beside.
TEST(GoalPicker, OpensBelowItsButtonLinedUpWithItsLeadingEdge)
{
    Goal goal;
    goal.id = QUuid::createUuid();
    goal.title = QStringLiteral("Launch the website");
    QWidget panel;
    // With its origin at (500, 100), the panel's local and global coordinates differ, so every
    // check compares mapped global positions.
    panel.setGeometry(500, 100, 400, 600);
    GoalPickerButton button(std::nullopt, {goal}, &panel);
    button.setGeometry(20, 300, 90, 28);
    panel.show();
    button.togglePicker();
    ASSERT_NE(button.picker(), nullptr);
    const QRect list = button.picker()->geometry();
    // The list's body, as PopupSurface::bodyRect gives it from the popup's geometry, is what lines
    // up with the button.
    const QRect body = PopupSurface::bodyRect(list);
    const QRect frame(panel.mapToGlobal(QPoint(0, 0)), panel.size());
    // Within the 2 px the offscreen platform adds around every window.
    EXPECT_NEAR(body.left(), button.mapToGlobal(QPoint(0, 0)).x(), 2);
    EXPECT_LE(list.right(), frame.right());
    // Greater than the button's bottom minus one means at or below the button's bottom edge.
    EXPECT_GT(list.top(), button.mapToGlobal(QPoint(0, button.height())).y() - 1);
    EXPECT_EQ(LayoutAudit::popupsAwayFromAnchors(&panel), QStringList());
    EXPECT_FALSE(button.picker()->mask().isEmpty()) << "rounded on screen, without a compositor too";
    button.togglePicker();
}

// The list is a popup: a click on its own button closes it and must not reach the button, whose
// click would open it again at once.
TEST(GoalPicker, AClickOnItsButtonClosesTheListWithoutOpeningItAgain)
{
    QWidget panel;
    panel.setGeometry(500, 100, 400, 600);
    GoalPickerButton button(std::nullopt, {}, &panel);
    button.setGeometry(20, 300, 90, 28);
    panel.show();
    button.togglePicker();
    QPointer<GoalPickerView> list = button.picker();
    ASSERT_TRUE(list);
    // The button's centre, mapped into the list's coordinates, lies outside the list, so this
    // click closes the popup.
    const QPoint onButton = button.mapToGlobal(button.rect().center());
    QTest::mouseClick(list.data(), Qt::LeftButton, {}, list->mapFromGlobal(onButton));
    EXPECT_EQ(button.picker(), nullptr) << "closing tells the button";
    // processEvents delivers anything still queued. The picker staying null shows that the click
    // never reached the button to reopen the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(button.picker(), nullptr) << "the click did not reach the button";
}
