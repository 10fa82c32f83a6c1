// The shell's windows on a real X server with a window manager (run through with-xvfb.sh):
// where they appear, how they slide, and the system-wide shortcut. Screenshots of each step
// are left in LIRN_X11_ARTIFACTS_DIR.
#include "core/LogCapture.h"
#include "core/NotificationCenter.h"
#include "platform/X11GlobalShortcut.h"
#include "platform/X11WorkspaceMonitor.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/HandlePanel.h"
#include "shell/LirnPanel.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/TimerPanel.h"
#include "shell/WindowManager.h"
#include "support/TempSettings.h"
#include "support/X11Server.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace lirn;

namespace {

using test::X11Server::run;

test::X11Server::Window serverWindow(const QWidget& window)
{
    return test::X11Server::window(window);
}

bool eventually(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

using test::X11Server::StoppedWindowManager;

void screenshot(const QString& name)
{
    // Lets the last frame of a slide be painted and reach the server.
    QTest::qWait(200);
    const QString dir = QStringLiteral(LIRN_X11_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 dir + QLatin1Char('/') + name + ".png"});
}

class ShellX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a real X server";
        panel = std::make_unique<LirnPanel>();
        windows.setWindow(panel.get());
        panel->orderFront();
        windows.setupHandleWindow();
        ASSERT_TRUE(eventually([&] { return serverWindow(*panel).viewable; }));
    }

    bool settled()
    {
        return eventually([&] { return !windows.isAnimating() && !windows.isCollapsePending(); });
    }

    test::TempSettings settings;
    LogCapture log;
    WindowManager windows{&sidePanels};
    SlidingPanelWindowManager sidePanels{&windows};
    std::unique_ptr<LirnPanel> panel;
};

} // namespace

TEST_F(ShellX11Test, PanelAppearsAtTheLeftEdgeAndSlidesOutAndBack)
{
    // Xvfb has no bar at the top: the panel still ends 20 above the bottom edge.
    const QRect expanded(0, 36, 355, QGuiApplication::primaryScreen()->geometry().height() - 36 - 20);
    EXPECT_EQ(serverWindow(*panel).geometry, expanded);
    ASSERT_TRUE(eventually([&] { return serverWindow(*windows.handleWindow()).viewable; }));
    EXPECT_EQ(serverWindow(*windows.handleWindow()).geometry, QRect(355, 36, 28, 80));
    screenshot(QStringLiteral("panel-expanded"));

    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(eventually([&] { return !serverWindow(*panel).viewable; })) << "slid out of sight";
    EXPECT_EQ(serverWindow(*windows.handleWindow()).geometry, QRect(0, 36, 28, 80));
    screenshot(QStringLiteral("panel-collapsed"));

    windows.setPanelState(PanelState::expanded);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(eventually([&] { return serverWindow(*panel).viewable; }));
    EXPECT_EQ(serverWindow(*panel).geometry, expanded);
    EXPECT_EQ(serverWindow(*windows.handleWindow()).geometry, QRect(355, 36, 28, 80));
    screenshot(QStringLiteral("panel-expanded-again"));
}

TEST_F(ShellX11Test, TimerWindowSitsInTheBottomLeftCorner)
{
    platform::X11WorkspaceMonitor workspace;
    const auto timer = TimerPanel::setupTimerWindow(&workspace, {}, [] { return true; });
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(serverWindow(*timer).viewable) << "hidden until a session runs";
    // Out of the way, so that the screenshots show the timer against the desktop.
    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());

    NotificationCenter::instance().postFocusSessionChanged();
    ASSERT_TRUE(eventually([&] { return serverWindow(*timer).viewable && !timer->isAnimating(); }));
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    EXPECT_EQ(serverWindow(*timer).geometry, QRect(20, screenHeight - 20 - 44, 180, 44));
    screenshot(QStringLiteral("timer-compact"));

    NotificationCenter::instance().postTimerWindowResize(true, 230, 220);
    ASSERT_TRUE(eventually([&] { return !timer->isAnimating(); }));
    ASSERT_TRUE(eventually([&] { return serverWindow(*timer).geometry.height() == 220; }));
    EXPECT_EQ(serverWindow(*timer).geometry, QRect(20, screenHeight - 20 - 220, 230, 220));
    screenshot(QStringLiteral("timer-expanded"));

    // The overlay's own sizes: the card for three tasks, the dot, and back to the pill.
    const auto settlesAt = [&](const QSize& size) {
        return eventually(
            [&] { return !timer->isAnimating() && serverWindow(*timer).geometry.size() == size; });
    };
    NotificationCenter::instance().postTimerWindowResize(true, 230, 266);
    ASSERT_TRUE(settlesAt(QSize(230, 266)));
    EXPECT_EQ(serverWindow(*timer).geometry.topLeft(), QPoint(20, screenHeight - 20 - 266));
    NotificationCenter::instance().postTimerWindowResize(false, 28, 28);
    ASSERT_TRUE(settlesAt(QSize(28, 28)));
    EXPECT_EQ(serverWindow(*timer).geometry.topLeft(), QPoint(20, screenHeight - 20 - 28));
    screenshot(QStringLiteral("timer-dot"));
    NotificationCenter::instance().postTimerWindowResize(false, 180, 44);
    ASSERT_TRUE(settlesAt(QSize(180, 44)));
}

TEST_F(ShellX11Test, ShortcutTogglesThePanelWhileAnotherWindowHasFocus)
{
    platform::X11GlobalShortcut shortcut;
    GlobalHotkeyManager hotkey(&shortcut, &windows);
    hotkey.start();
    ASSERT_TRUE(hotkey.hasEventTap());

    QProcess other;
    const QString otherId = test::X11Server::startOtherWindow(other);
    ASSERT_FALSE(otherId.isEmpty());
    test::X11Server::activate(otherId);
    const auto activeWindow = [] {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
    };
    ASSERT_TRUE(eventually([&] { return activeWindow() == otherId; }));

    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+backslash")});
    ASSERT_TRUE(eventually([&] { return windows.currentState() == PanelState::collapsed; }));
    ASSERT_TRUE(settled());
    screenshot(QStringLiteral("shortcut-collapsed"));
    EXPECT_EQ(activeWindow(), otherId) << "the other application keeps the focus";

    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+backslash")});
    ASSERT_TRUE(eventually([&] { return windows.currentState() == PanelState::expanded; }));
    ASSERT_TRUE(settled());
    screenshot(QStringLiteral("shortcut-expanded"));
    EXPECT_EQ(activeWindow(), otherId);

    // Shift changes the shortcut, so it does not toggle.
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+shift+backslash")});
    QTest::qWait(300);
    EXPECT_EQ(windows.currentState(), PanelState::expanded);

    other.kill();
    other.waitForFinished();
}

// A popup that grabs the keyboard while the shortcut is held takes its release: the next press
// must still count as a press, not as the held key repeating.
TEST_F(ShellX11Test, ShortcutWorksAfterAPopupTookItsRelease)
{
    platform::X11GlobalShortcut shortcut;
    GlobalHotkeyManager hotkey(&shortcut, &windows);
    hotkey.start();
    ASSERT_TRUE(hotkey.hasEventTap());

    run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("super+backslash")});
    ASSERT_TRUE(eventually([&] { return windows.currentState() == PanelState::collapsed; }));
    QMenu menu;
    menu.addAction(QStringLiteral("Edit"));
    menu.popup(QPoint(600, 300));
    ASSERT_TRUE(eventually([&] { return menu.isVisible() && QApplication::activePopupWidget() == &menu; }));
    QTest::qWait(100);
    run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("super+backslash")});
    QTest::qWait(100);
    menu.close();
    ASSERT_TRUE(settled());

    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+backslash")});
    EXPECT_TRUE(eventually([&] { return windows.currentState() == PanelState::expanded; }))
        << "the shortcut still works";
}

TEST_F(ShellX11Test, WindowsStayOnEveryDesktopAndGiveWayToShowDesktop)
{
    platform::X11WorkspaceMonitor workspace;
    windows.setupDistributedObservers(workspace);
    const auto timer = TimerPanel::setupTimerWindow(&workspace, {}, [] { return true; });
    NotificationCenter::instance().postFocusSessionChanged();
    ASSERT_TRUE(eventually([&] { return serverWindow(*timer).viewable; }));
    ASSERT_TRUE(eventually([&] { return serverWindow(*windows.handleWindow()).viewable; }));

    run(QStringLiteral("xdotool"), {QStringLiteral("set_desktop"), QStringLiteral("1")});
    ASSERT_TRUE(eventually(
        [&] { return log.contains(QStringLiteral("⏱️ [SpaceChange] fired — fullscreen=false")); }));
    QTest::qWait(200);
    EXPECT_TRUE(serverWindow(*panel).viewable) << "the main panel follows to the other desktop";
    EXPECT_TRUE(serverWindow(*windows.handleWindow()).viewable);
    EXPECT_TRUE(serverWindow(*timer).viewable);
    screenshot(QStringLiteral("second-desktop"));

    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+d")});
    ASSERT_TRUE(eventually([&] { return !windows.handleWindow()->isVisible(); }))
        << "show-desktop hides the handle";
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+d")});
    ASSERT_TRUE(eventually([&] { return windows.handleWindow()->isVisible(); }));
}

// A busy window manager neither moves nor maps nor hands on a click to the windows it manages:
// openbox works through a burst of keyboard map changes (xdotool typing letters missing from the
// map) for tens of seconds. Stopping it stands for that without the wait. The handle, which it
// does not manage, still moves and takes the first click; a second press while the panel waits
// to be mapped does not send it away again; and the panel shows once the window manager runs.
TEST_F(ShellX11Test, HandleTakesItsFirstClickWhileTheWindowManagerIsBusy)
{
    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(eventually([&] { return !serverWindow(*panel).viewable; }));
    HandlePanel& handle = *windows.handleWindow();
    ASSERT_TRUE(eventually([&] { return serverWindow(handle).geometry.x() == 0; }));

    StoppedWindowManager busy;
    ASSERT_TRUE(busy.isStopped()) << "with-xvfb.sh names the window manager's process";
    const auto clickHandle = [&] {
        const QPoint centre = handle.mapToGlobal(handle.rect().center());
        run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    };
    clickHandle();
    ASSERT_TRUE(eventually([&] { return windows.currentState() == PanelState::expanded; }))
        << "the click reached the handle";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(eventually([&] { return serverWindow(handle).geometry.x() == 355; }))
        << "the handle moves beside where the panel will be";
    EXPECT_FALSE(serverWindow(*panel).viewable) << "only the window manager maps the panel";

    clickHandle();
    QTest::qWait(WindowManager::kAnimationDurationMs + 200);
    EXPECT_EQ(windows.currentState(), PanelState::expanded) << "a second press undid the first";

    busy.resume();
    EXPECT_TRUE(eventually([&] { return serverWindow(*panel).viewable; }, 15000))
        << "the panel shows once the window manager runs";
    EXPECT_EQ(serverWindow(*panel).geometry.topLeft(), QPoint(0, 36));
}
