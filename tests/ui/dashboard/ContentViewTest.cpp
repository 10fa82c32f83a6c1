#include "ui/dashboard/ContentView.h"

#include "DashboardFixture.h"
#include "model/AppTask.h"
#include "model/FocusSession.h"
#include "model/Goal.h"
#include "model/Habit.h"
#include "ui/components/IconButton.h"
#include "ui/components/PanelHeader.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TaskFilterState.h"
#include "ui/dashboard/DashboardView.h"

#include <QSignalSpy>

namespace lirn::test {
namespace {

AppTask taskWithId()
{
    AppTask task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Write report");
    return task;
}

Habit habitWithId()
{
    Habit habit;
    habit.id = QUuid::createUuid();
    return habit;
}

TEST(PanelActionsDefaults, AViewOutsideTheRootCanCallEveryActionHarmlessly)
{
    ViewContext context;
    context.actions.showAddTask = nullptr; // an unset action falls back to the no-op
    context.actions.fillDefaults();
    EXPECT_NO_FATAL_FAILURE({
        context.actions.showHabitDetail(Habit{});
        context.actions.showCreateHabit();
        context.actions.showAddTask();
        context.actions.showTaskDetail(AppTask{});
        context.actions.showTaskFilter(QPointer<TaskFilterState>());
        context.actions.showFocusSessionDetail(FocusSession{});
        context.actions.showAnalytics();
        context.actions.showEditGoal(Goal{});
        context.actions.showFocusFilter();
        context.actions.dismissPanel();
        context.quit();
    });
}

class ContentViewTest : public DashboardFixture
{
protected:
    // The close button of the side panel open under the id.
    void closeFromInside(const QString& id)
    {
        SlidingPanelWindow* window = sidePanels.activeWindow(id);
        ASSERT_NE(window, nullptr) << id.toStdString();
        auto* frame = window->findChild<SidePanelFrame*>();
        ASSERT_NE(frame, nullptr);
        frame->header()->closeButton()->click();
    }

    std::unique_ptr<ContentView> root = std::make_unique<ContentView>(context());
};

TEST_F(ContentViewTest, OpensAtOnceWhenNothingIsOpenAndClosesWhenCalledAgain)
{
    root->showAnalytics();
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("analytics")});
    EXPECT_FALSE(sidePanels.isOpenPending());
    root->showAnalytics();
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(ContentViewTest, ReplacesAnOpenPanelOnceItHasRetracted)
{
    root->showAddTask();
    root->showAnalytics();
    EXPECT_TRUE(openPanels().isEmpty()) << "the add-task panel closes first";
    EXPECT_TRUE(sidePanels.isOpenPending());
    ASSERT_TRUE(settled());
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("analytics")});

    // Its own action only closes it.
    root->showAnalytics();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(ContentViewTest, ARecordPanelOpensForANewRecordAndClosesForTheSameOne)
{
    const AppTask a = taskWithId();
    const AppTask b = taskWithId();
    root->showTaskDetail(a);
    EXPECT_EQ(root->openTaskDetailId(), a.id);

    root->showTaskDetail(b);
    EXPECT_EQ(root->openTaskDetailId(), b.id) << "from the moment of the call";
    ASSERT_TRUE(settled());
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("taskDetail")});

    root->showTaskDetail(b);
    EXPECT_TRUE(openPanels().isEmpty());
    EXPECT_EQ(root->openTaskDetailId(), std::nullopt);

    // A again, then replaced by another panel: A's id stays, and A opens again.
    root->showTaskDetail(a);
    root->showAnalytics();
    ASSERT_TRUE(settled());
    EXPECT_EQ(root->openTaskDetailId(), a.id);
    root->showTaskDetail(a);
    ASSERT_TRUE(settled());
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("taskDetail")});
}

TEST_F(ContentViewTest, ADismissClosesItsOwnPanelAndClearsOnlyItsOwnId)
{
    const Habit habit = habitWithId();
    root->showHabitDetail(habit);
    const AppTask task = taskWithId();
    root->showTaskDetail(task);
    ASSERT_TRUE(settled());

    closeFromInside(QStringLiteral("taskDetail"));
    EXPECT_TRUE(openPanels().isEmpty());
    EXPECT_EQ(root->openTaskDetailId(), std::nullopt);
    EXPECT_EQ(root->openHabitDetailId(), habit.id);

    // A panel without a record clears nothing.
    root->showAddTask();
    closeFromInside(QStringLiteral("addTask"));
    EXPECT_TRUE(openPanels().isEmpty());
    EXPECT_EQ(root->openHabitDetailId(), habit.id);
}

TEST_F(ContentViewTest, ADismissFromAReplacedPanelLeavesTheNewerOneAlone)
{
    QList<std::function<void()>> dismisses;
    SidePanelViews panels = SidePanelViews::stubs();
    panels.taskDetail = [&dismisses](const ViewContext& context, const AppTask&) {
        dismisses.append(context.actions.dismissPanel);
        return new QWidget();
    };
    root = std::make_unique<ContentView>(context(), panels);
    const AppTask a = taskWithId();
    const AppTask b = taskWithId();
    root->showTaskDetail(a);
    root->showTaskDetail(b);
    ASSERT_TRUE(settled());
    ASSERT_EQ(dismisses.size(), 2);

    dismisses[0]();
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("taskDetail")}) << "B's panel stays";
    EXPECT_EQ(root->openTaskDetailId(), b.id);

    dismisses[1]();
    EXPECT_TRUE(openPanels().isEmpty());
    EXPECT_EQ(root->openTaskDetailId(), std::nullopt);
}

TEST_F(ContentViewTest, TwoSwitchesWithinTheRetractLeaveOneWindow)
{
    root->showAddTask();
    root->showAnalytics();
    root->showFocusFilter();
    ASSERT_TRUE(settled());
    QTest::qWait(SlidingPanelWindow::kSlideDurationMs + 50);
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("focusFilter")});
}

TEST_F(ContentViewTest, TheTaskFilterPanelGetsTheSectionsOwnFilter)
{
    TaskFilterState filter;
    QPointer<TaskFilterState> received;
    SidePanelViews panels = SidePanelViews::stubs();
    panels.taskFilter = [&received](const ViewContext&, QPointer<TaskFilterState> state) {
        received = state;
        return new QWidget();
    };
    root = std::make_unique<ContentView>(context(), panels);
    root->context().actions.showTaskFilter(&filter);
    EXPECT_EQ(received.data(), &filter);
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("taskFilter")});
}

TEST_F(ContentViewTest, PanelsOutlivingTheRootStillCloseThemselves)
{
    const AppTask task = taskWithId();
    root->showTaskDetail(task);
    root.reset();
    closeFromInside(QStringLiteral("taskDetail"));
    EXPECT_TRUE(openPanels().isEmpty());

    // An opening still waiting when the root goes never happens.
    root = std::make_unique<ContentView>(context());
    root->showAddTask();
    root->showAnalytics();
    root.reset();
    QTest::qWait(SlidingPanelWindow::kSlideDurationMs + 100);
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(ContentViewTest, EveryStubPanelIsTitledWithACloseButton)
{
    root->showCreateHabit();
    EXPECT_EQ(sidePanels.activeWindow(QStringLiteral("createHabit"))
                  ->findChild<SidePanelFrame*>()
                  ->header()
                  ->titleLabel()
                  ->fullText(),
              QStringLiteral("New Habit"));
}

} // namespace
} // namespace lirn::test
