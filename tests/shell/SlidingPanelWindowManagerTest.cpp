// Side panels by id: opening, closing, the switch, and no panel left behind.
#include "ShellFixture.h"

#include "shell/ShellWindowsAdapter.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace lirn;
using lirn::test::ShellFixture;

namespace {

class SidePanelsTest : public ShellFixture
{
protected:
    std::function<QWidget*()> label(const QString& text)
    {
        return [text] { return new QLabel(text); };
    }
};

} // namespace

TEST_F(SidePanelsTest, OpenPlacesTheRevealedPanelBesideTheMainPanel)
{
    openSidePanel(QStringLiteral("habitDetail"));

    SlidingPanelWindow* side = sidePanels.activeWindow(QStringLiteral("habitDetail"));
    ASSERT_NE(side, nullptr);
    // 843 high main panel: 643 high, 100 above its bottom; 410 asked: 360 wide.
    EXPECT_EQ(side->frame(), QRect(351, 136, 360, 643));
    EXPECT_TRUE(side->isVisible());
    EXPECT_EQ(side->revealedWidth(), 0) << "the reveal starts from the left edge";
    EXPECT_TRUE(log.contains(QStringLiteral("✅ Opened panel: habitDetail")));
    ASSERT_TRUE(eventually([&] { return side->revealedWidth() == 360; }));
    EXPECT_EQ(side->content()->parentWidget()->size(), QSize(360, 643));
}

TEST_F(SidePanelsTest, OpenWhileCollapsedStillUsesTheExpandedFrame)
{
    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());

    openSidePanel(QStringLiteral("analytics"));

    EXPECT_EQ(sidePanels.activeWindow(QStringLiteral("analytics"))->frame().x(), 351);
}

TEST_F(SidePanelsTest, OpenWithoutTheMainPanelWarnsAndRecordsNothing)
{
    windows.setWindow(nullptr);
    openSidePanel(QStringLiteral("addGoal"));

    EXPECT_TRUE(sidePanels.activeWindowIds().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ Cannot get main window or screen for panel")));
}

TEST_F(SidePanelsTest, AnimatedCloseForgetsAtOnceAndLogsAfterTheRetract)
{
    openSidePanel(QStringLiteral("editGoal"));
    QPointer<SlidingPanelWindow> side = sidePanels.activeWindow(QStringLiteral("editGoal"));

    sidePanels.closePanel(QStringLiteral("editGoal"), true);

    EXPECT_TRUE(sidePanels.activeWindowIds().isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("✅ Closed panel: editGoal")));
    EXPECT_TRUE(side->isVisible()) << "still retracting";
    ASSERT_TRUE(eventually([&] { return log.contains(QStringLiteral("✅ Closed panel: editGoal")); }));
    ASSERT_TRUE(eventually([&] { return side.isNull(); })) << "closed panels are released";
}

TEST_F(SidePanelsTest, CloseOfAnUnknownIdIsSilent)
{
    sidePanels.closePanel(QStringLiteral("focusFilter"), true);
    sidePanels.closePanel(QStringLiteral("focusFilter"), false);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(SidePanelsTest, SwitchOpensAtOnceWhenNothingIsOpen)
{
    sidePanels.showPanel(QStringLiteral("createHabit"), 410, label(QStringLiteral("new habit")));

    EXPECT_FALSE(sidePanels.isOpenPending());
    EXPECT_EQ(sidePanels.activeWindowIds(), QStringList{QStringLiteral("createHabit")});
}

TEST_F(SidePanelsTest, SwitchRetractsTheOpenPanelBeforeOpening)
{
    openSidePanel(QStringLiteral("taskDetail"));

    sidePanels.showPanel(QStringLiteral("taskFilter"), 410, label(QStringLiteral("filter")));

    EXPECT_TRUE(sidePanels.activeWindowIds().isEmpty()) << "nothing open while the old one retracts";
    EXPECT_TRUE(sidePanels.isOpenPending());
    ASSERT_TRUE(eventually([&] { return !sidePanels.activeWindowIds().isEmpty(); }));
    EXPECT_EQ(sidePanels.activeWindowIds(), QStringList{QStringLiteral("taskFilter")});
    // The retract ends as the reveal starts; either may be logged first.
    EXPECT_TRUE(eventually([&] { return log.contains(QStringLiteral("✅ Closed panel: taskDetail")); }));
}

TEST_F(SidePanelsTest, RequestForTheOpenPanelReopensIt)
{
    sidePanels.showPanel(QStringLiteral("sessionDetail"), 410, label(QStringLiteral("one")));
    QPointer<SlidingPanelWindow> first = sidePanels.activeWindow(QStringLiteral("sessionDetail"));

    sidePanels.showPanel(QStringLiteral("sessionDetail"), 410, label(QStringLiteral("two")));
    ASSERT_TRUE(settled());

    SlidingPanelWindow* second = sidePanels.activeWindow(QStringLiteral("sessionDetail"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data()) << "a new window, no toggling";
    EXPECT_EQ(static_cast<QLabel*>(second->content())->text(), QStringLiteral("two"));
}

TEST_F(SidePanelsTest, OnlyTheLatestOfTwoQuickSwitchesOpens)
{
    openSidePanel(QStringLiteral("habitDetail"));

    sidePanels.showPanel(QStringLiteral("editHabit"), 410, label(QStringLiteral("edit")));
    sidePanels.showPanel(QStringLiteral("analytics"), 410, label(QStringLiteral("analytics")));
    ASSERT_TRUE(settled());
    QTest::qWait(SlidingPanelWindow::kSlideDurationMs + 100);

    EXPECT_EQ(sidePanels.activeWindowIds(), QStringList{QStringLiteral("analytics")});
    EXPECT_FALSE(log.contains(QStringLiteral("✅ Opened panel: editHabit")));
    const auto visible = [] {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            count += qobject_cast<SlidingPanelWindow*>(window) && window->isVisible() ? 1 : 0;
        }
        return count;
    };
    // The superseded panel slides out; on a loaded machine that may outlast the wait above.
    EXPECT_TRUE(eventually([&] { return visible() == 1; }))
        << "no side panel left on screen without an entry";
}

TEST_F(SidePanelsTest, OpeningAnOpenIdClosesTheOldWindowFirst)
{
    openSidePanel(QStringLiteral("startFocusSession"));
    QPointer<SlidingPanelWindow> first = sidePanels.activeWindow(QStringLiteral("startFocusSession"));

    openSidePanel(QStringLiteral("startFocusSession"));

    EXPECT_FALSE(first->isVisible());
    EXPECT_NE(sidePanels.activeWindow(QStringLiteral("startFocusSession")), first.data());
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("✅ Closed panel: startFocusSession"),
                                         QStringLiteral("✅ Opened panel: startFocusSession")}));
}

TEST_F(SidePanelsTest, StoresReachTheWindowsThroughTheAdapter)
{
    ShellWindowsAdapter adapter(windows, sidePanels);
    openSidePanel(QStringLiteral("addTask"));
    openSidePanel(QStringLiteral("sessionSummary"));

    EXPECT_EQ(adapter.openSidePanelIds(),
              (QStringList{QStringLiteral("addTask"), QStringLiteral("sessionSummary")}));
    adapter.closeSidePanelImmediately(QStringLiteral("addTask"));
    EXPECT_TRUE(log.contains(QStringLiteral("✅ Closed panel: addTask"))) << "closed without a retract";
    EXPECT_EQ(adapter.openSidePanelIds(), QStringList{QStringLiteral("sessionSummary")});

    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(eventually([&] { return windows.currentState() == PanelState::collapsed; }));
    ASSERT_TRUE(settled());
    adapter.expandMainPanel();
    EXPECT_EQ(windows.currentState(), PanelState::expanded);
}
