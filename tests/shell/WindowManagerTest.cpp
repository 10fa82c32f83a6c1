// The main panel's state, its slide and the handle.
#include "ShellFixture.h"

#include "shell/CollapsibleHandle.h"
#include "shell/HandlePanel.h"
#include "support/FakeWorkspaceMonitor.h"

#include <QSignalSpy>

#include <QTest>
#include <functional>

using namespace lirn;
using lirn::test::ShellFixture;

namespace {

class WindowManagerTest : public ShellFixture
{
protected:
    QRect expandedFrame() const { return WindowManager::panelFrameFor(PanelState::expanded, laptopScreen()); }
    QRect collapsedFrame() const
    {
        return WindowManager::panelFrameFor(PanelState::collapsed, laptopScreen());
    }
};

} // namespace

TEST_F(WindowManagerTest, CollapseAndExpandSlideThePanelAndTheHandle)
{
    windows.setupHandleWindow();
    ASSERT_NE(windows.handleWindow(), nullptr);
    EXPECT_EQ(windows.handleWindow()->frame(), QRect(355, 36, 28, 80));
    QSignalSpy changes(&windows, &WindowManager::currentStateChanged);

    windows.setPanelState(PanelState::collapsed);
    EXPECT_EQ(windows.currentState(), PanelState::collapsed) << "the state changes when the slide starts";
    EXPECT_TRUE(windows.isAnimating());
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->frame(), collapsedFrame());
    EXPECT_EQ(windows.handleWindow()->frame(), QRect(0, 36, 28, 80));
    EXPECT_TRUE(panel->isOrderedIn()) << "collapsing orders nothing out";
    EXPECT_FALSE(panel->isVisible()) << "a frame entirely beyond the edge is not mapped";
    EXPECT_TRUE(windows.handleWindow()->isVisible()) << "the handle stays at the screen edge";

    windows.setPanelState(PanelState::expanded);
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->frame(), expandedFrame());
    EXPECT_EQ(panel->geometry(), QRect(0, 36, 355, 843)) << "the window covers the part on screen";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(windows.handleWindow()->frame(), QRect(355, 36, 28, 80));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).value<PanelState>(), PanelState::collapsed);
    EXPECT_EQ(changes.at(1).at(0).value<PanelState>(), PanelState::expanded);
}

// A minimised panel is out of sight: the handle goes back to the edge with the panel's state, and
// its press brings the panel back restored, not minimised again.
TEST_F(WindowManagerTest, MinimisedPanelCollapsesWithItsHandle)
{
    windows.setupHandleWindow();
    panel->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(windows.currentState(), PanelState::collapsed);
    ASSERT_TRUE(settled());
    EXPECT_EQ(windows.handleWindow()->frame(), QRect(0, 36, 28, 80));
    EXPECT_FALSE(panel->isVisible());

    windows.togglePanel();
    ASSERT_TRUE(settled());
    EXPECT_EQ(windows.currentState(), PanelState::expanded);
    EXPECT_TRUE(panel->isShownOnScreen());
    EXPECT_FALSE(panel->isMinimized());
    EXPECT_EQ(windows.handleWindow()->frame(), QRect(355, 36, 28, 80));
}

TEST_F(WindowManagerTest, RequestForTheCurrentStateDoesNothing)
{
    int completions = 0;
    windows.setOnExpandCompleted([&] { ++completions; });
    QSignalSpy changes(&windows, &WindowManager::currentStateChanged);

    windows.setPanelState(PanelState::expanded);

    EXPECT_FALSE(windows.isAnimating());
    EXPECT_EQ(changes.count(), 0);
    QTest::qWait(WindowManager::kAnimationDurationMs + 100);
    EXPECT_EQ(completions, 0) << "no slide, so no completion";
}

TEST_F(WindowManagerTest, ExpandCompletionRunsOnceAfterTheExpandEnds)
{
    int completions = 0;
    windows.setOnExpandCompleted([&] { ++completions; });

    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());
    EXPECT_EQ(completions, 0) << "a collapse runs nothing";

    windows.setPanelState(PanelState::expanded);
    EXPECT_EQ(completions, 0) << "not before the slide has ended";
    ASSERT_TRUE(eventually([&] { return completions > 0; }));

    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());
    windows.setPanelState(PanelState::expanded);
    ASSERT_TRUE(settled());
    EXPECT_EQ(completions, 1) << "cleared after it ran";
}

TEST_F(WindowManagerTest, NothingHappensWithoutPanelOrScreen)
{
    windows.setWindow(nullptr);
    windows.setPanelState(PanelState::collapsed);
    EXPECT_EQ(windows.currentState(), PanelState::expanded);

    windows.setWindow(panel.get());
    screen.reset();
    windows.setPanelState(PanelState::collapsed);
    EXPECT_EQ(windows.currentState(), PanelState::expanded);
    EXPECT_FALSE(windows.isAnimating());

    windows.setupHandleWindow();
    EXPECT_EQ(windows.handleWindow(), nullptr) << "no handle without a screen";
}

TEST_F(WindowManagerTest, CollapseWaitsForTwoSidePanelsToRetract)
{
    openSidePanel(QStringLiteral("habitDetail"));
    openSidePanel(QStringLiteral("analytics"));
    ASSERT_EQ(sidePanels.activeWindowIds().size(), 2);

    windows.setPanelState(PanelState::collapsed);

    EXPECT_TRUE(sidePanels.activeWindowIds().isEmpty()) << "both close at once";
    EXPECT_EQ(windows.currentState(), PanelState::expanded) << "still expanded during the wait";
    EXPECT_TRUE(windows.isCollapsePending());
    EXPECT_FALSE(windows.isAnimating());
    ASSERT_TRUE(eventually([&] {
        return log.contains(QStringLiteral("✅ Closed panel: habitDetail")) &&
               log.contains(QStringLiteral("✅ Closed panel: analytics"));
    }));
    ASSERT_TRUE(eventually([&] { return windows.currentState() == PanelState::collapsed; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->frame(), collapsedFrame());
}

TEST_F(WindowManagerTest, ExpandDuringTheCollapseWaitIsNotUndone)
{
    openSidePanel(QStringLiteral("addTask"));
    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(windows.isCollapsePending());

    windows.setPanelState(PanelState::expanded);

    EXPECT_FALSE(windows.isCollapsePending()) << "the later request replaces the waiting collapse";
    QTest::qWait(WindowManager::kCollapseDelayMs + WindowManager::kAnimationDurationMs + 100);
    EXPECT_EQ(windows.currentState(), PanelState::expanded);
    EXPECT_EQ(panel->frame(), expandedFrame());
}

TEST_F(WindowManagerTest, CollapseDropsASidePanelStillWaitingToOpen)
{
    openSidePanel(QStringLiteral("taskDetail"));
    sidePanels.showPanel(QStringLiteral("taskFilter"), 410,
                         [] { return new QLabel(QStringLiteral("filter")); });
    ASSERT_TRUE(sidePanels.isOpenPending());

    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(eventually([&] { return windows.currentState() == PanelState::collapsed; }));
    ASSERT_TRUE(settled());

    EXPECT_TRUE(sidePanels.activeWindowIds().isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("✅ Opened panel: taskFilter")));
}

TEST_F(WindowManagerTest, HandleFollowsThePanelWhileSwitchedOff)
{
    settings->setValue(QString::fromLatin1(WindowManager::kShowHandleKey), false);
    windows.setupHandleWindow();
    ASSERT_NE(windows.handleWindow(), nullptr);
    EXPECT_FALSE(windows.handleWindow()->isOrderedIn());

    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());
    windows.setPanelState(PanelState::expanded);
    ASSERT_TRUE(settled());

    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(windows.handleWindow()->isVisible()) << "an expand brings only an enabled handle";
    EXPECT_EQ(windows.handleWindow()->frame(), QRect(355, 36, 28, 80)) << "its frame still follows";
}

TEST_F(WindowManagerTest, ShowDesktopHidesTheHandleUntilItEnds)
{
    test::FakeWorkspaceMonitor workspace;
    windows.setupHandleWindow();
    windows.setupDistributedObservers(workspace);
    HandlePanel* handle = windows.handleWindow();

    workspace.setShowingDesktop(true);
    EXPECT_FALSE(handle->isVisible());
    workspace.setShowingDesktop(false);
    EXPECT_TRUE(handle->isVisible());

    settings->setValue(QString::fromLatin1(WindowManager::kShowHandleKey), false);
    workspace.setShowingDesktop(true);
    workspace.setShowingDesktop(false);
    EXPECT_FALSE(handle->isVisible()) << "a switched-off handle stays hidden";
}

TEST_F(WindowManagerTest, BringingThePanelForwardEndsShowDesktop)
{
    test::FakeWorkspaceMonitor workspace;
    windows.setupHandleWindow();
    windows.setupDistributedObservers(workspace);
    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());

    workspace.setShowingDesktop(true);
    windows.togglePanel();
    EXPECT_EQ(workspace.leaveRequests, 1) << "the desktop would keep the panel hidden";
    EXPECT_EQ(windows.currentState(), PanelState::expanded);
}

TEST_F(WindowManagerTest, HandleButtonTogglesThePanel)
{
    windows.setupHandleWindow();
    auto* button = windows.handleWindow()->findChild<CollapsibleHandle*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Collapse Panel (Super+\\)"));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(windows.currentState(), PanelState::collapsed);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Expand Panel (Super+\\)"));
    ASSERT_TRUE(settled());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(windows.currentState(), PanelState::expanded);
}

// Every state a user can leave the panel in, and two toggles from it: the first hides the panel
// the user sees (or brings back one they do not), the last leaves it on screen.
TEST_F(WindowManagerTest, ToggleAlwaysBringsThePanelBack)
{
    windows.setupHandleWindow();
    struct Case
    {
        const char* name;
        std::function<void()> leave;
        int toggles;
    };
    const Case cases[] = {
        {"expanded", [] {}, 2},
        {"collapsed",
         [&] {
             windows.setPanelState(PanelState::collapsed);
             ASSERT_TRUE(settled());
         },
         1},
        {"side panel open, toggled twice within 0.2 s", [&] { openSidePanel(QStringLiteral("habitDetail")); },
         2},
        {"mid-collapse", [&] { windows.setPanelState(PanelState::collapsed); }, 1},
        {"mid-expand",
         [&] {
             windows.setPanelState(PanelState::collapsed);
             ASSERT_TRUE(settled());
             windows.setPanelState(PanelState::expanded);
         },
         2},
        {"minimised by the window manager", [&] { panel->setWindowState(Qt::WindowMinimized); }, 1},
    };
    for (const Case& c : cases) {
        c.leave();
        for (int toggle = 0; toggle < c.toggles; ++toggle) {
            QTest::qWait(toggle == 0 ? 0 : 100);
            windows.togglePanel();
        }
        ASSERT_TRUE(settled()) << c.name;
        EXPECT_EQ(windows.currentState(), PanelState::expanded) << c.name;
        EXPECT_EQ(panel->frame(), expandedFrame()) << c.name;
        EXPECT_TRUE(panel->isShownOnScreen()) << c.name;
        EXPECT_TRUE(windows.isPanelShown()) << c.name;
        EXPECT_TRUE(windows.handleWindow()->isVisible()) << c.name;
        EXPECT_EQ(windows.handleWindow()->frame(), QRect(355, 36, 28, 80)) << c.name;
    }
}

TEST_F(WindowManagerTest, ExpandAnnouncesThePanelShown)
{
    QSignalSpy shown(&windows, &WindowManager::panelShown);
    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());
    EXPECT_EQ(shown.count(), 0);

    windows.togglePanel();
    EXPECT_EQ(shown.count(), 1);
    ASSERT_TRUE(settled());

    panel->setWindowState(Qt::WindowMinimized);
    windows.togglePanel();
    EXPECT_EQ(shown.count(), 2) << "bringing back a minimised panel shows it too";
    EXPECT_FALSE(panel->isMinimized());
}

TEST(CollapsibleHandleLook, FollowsStateAndAppearance)
{
    struct Case
    {
        PanelState state;
        Appearance appearance;
        QColor fill;
        bool pointsLeft;
        QColor chevron;
    };
    const Case cases[] = {
        {PanelState::expanded, Appearance::dark, QColor::fromRgbF(0.035f, 0.035f, 0.043f, 1.0f), true,
         QColor::fromRgbF(0.631f, 0.631f, 0.667f)},
        {PanelState::collapsed, Appearance::dark, QColor::fromRgbF(0.035f, 0.035f, 0.043f, 0.22f), false,
         QColor::fromRgbF(0.631f, 0.631f, 0.667f)},
        {PanelState::expanded, Appearance::light, QColor::fromRgbF(0.957f, 0.957f, 0.961f, 1.0f), true,
         QColor::fromRgbF(0.035f, 0.035f, 0.043f, 0.6f)},
        {PanelState::collapsed, Appearance::light, QColor::fromRgbF(0.957f, 0.957f, 0.961f, 0.22f), false,
         QColor::fromRgbF(0.035f, 0.035f, 0.043f, 0.6f)},
    };
    for (const Case& c : cases) {
        const CollapsibleHandle::Look look = CollapsibleHandle::lookFor(c.state, c.appearance);
        const QString name = QStringLiteral("%1/%2").arg(int(c.state)).arg(int(c.appearance));
        EXPECT_EQ(look.fill, c.fill) << name.toStdString();
        EXPECT_EQ(look.chevronPointsLeft, c.pointsLeft) << name.toStdString();
        EXPECT_EQ(look.chevron, c.chevron) << name.toStdString();
    }
}

// The window takes the views' shape: 16 px of the body's leading edge and three rounded corners
// cut away, the top-right corner square while the handle sits there.
TEST_F(WindowManagerTest, PanelShapeFollowsTheHandleSetting)
{
    const struct
    {
        const char* name;
        QVariant showHandle;
        bool topRightSquare;
    } cases[] = {
        {"absent", QVariant(), true},
        {"shown", true, true},
        {"hidden", false, false},
        {"unreadable", QStringLiteral("not a bool"), true},
    };
    const QRect window = panel->geometry();
    ASSERT_EQ(window, QRect(0, 36, 355, 843));
    // The body starts 5 px beyond the screen's edge, so the surface starts at x 11.
    const int left = 11;
    const int right = window.width() - 1;
    const int bottom = window.height() - 1;
    for (const auto& c : cases) {
        if (c.showHandle.isValid()) {
            settings->setValue(QString::fromLatin1(WindowManager::kShowHandleKey), c.showHandle);
        }
        panel->applyPanelCorners();
        const QRegion mask = panel->mask();
        EXPECT_EQ(panel->cornerRadius(), 30) << c.name;
        EXPECT_FALSE(mask.contains(QPoint(left - 1, 400))) << c.name << ": the leading strip";
        EXPECT_TRUE(mask.contains(QPoint(left, 400))) << c.name;
        EXPECT_TRUE(mask.contains(QPoint(left + 30, 30))) << c.name;
        EXPECT_FALSE(mask.contains(QPoint(left, 0))) << c.name << ": top-left";
        EXPECT_FALSE(mask.contains(QPoint(left, bottom))) << c.name << ": bottom-left";
        EXPECT_FALSE(mask.contains(QPoint(right, bottom))) << c.name << ": bottom-right";
        EXPECT_EQ(mask.contains(QPoint(right, 0)), c.topRightSquare) << c.name << ": top-right";
    }
}
