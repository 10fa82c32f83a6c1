// The floating timer window: shown while a session runs, sized by its view, kept in the corner.
#include "shell/TimerPanel.h"
#include "core/LogCapture.h"
#include "core/NotificationCenter.h"
#include "shell/MainScreen.h"
#include "support/FakeWorkspaceMonitor.h"
#include "support/TempSettings.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace lirn;

namespace {

class TimerPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainScreen::setSource([this] { return screen; });
        timer = TimerPanel::setupTimerWindow(&workspace, {}, [this] { return running; });
        ASSERT_NE(timer, nullptr);
        log.clear();
    }
    void TearDown() override { MainScreen::setSource({}); }

    bool settled()
    {
        return QTest::qWaitFor([this] { return !timer->isAnimating(); }, 3000);
    }
    // Lets a reposition dispatched to the event loop start.
    bool repositioned()
    {
        QTest::qWait(0);
        return settled();
    }

    test::TempSettings settings;
    LogCapture log;
    test::FakeWorkspaceMonitor workspace;
    std::optional<MainScreen> screen = MainScreen{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)};
    bool running = false;
    std::unique_ptr<TimerPanel> timer;
};

} // namespace

TEST_F(TimerPanelTest, StartsHiddenAsTheCompactPillInTheCorner)
{
    EXPECT_FALSE(timer->isVisible());
    EXPECT_EQ(timer->frame(), QRect(20, 836, 180, 44));
    EXPECT_EQ(timer->cornerRadius(), 22);
    EXPECT_NE(timer->content(), nullptr);
}

TEST(TimerPanelSetup, LogsItsPlacementAndCreation)
{
    LogCapture log;
    MainScreen::setSource([] { return MainScreen{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 752)}; });
    const auto timer = TimerPanel::setupTimerWindow(nullptr);
    EXPECT_EQ(
        log.lines(),
        (QStringList{QStringLiteral("⏱️ [TimerY] fullscreen=false visibleFrame.minY=48.0 → y=68.0"),
                     QStringLiteral("⏱️ Timer window created")}));

    MainScreen::setSource([] { return std::optional<MainScreen>(); });
    EXPECT_EQ(TimerPanel::setupTimerWindow(nullptr), nullptr) << "no timer window without a screen";
    MainScreen::setSource({});
}

TEST_F(TimerPanelTest, SessionChangesShowAndHideTheWindow)
{
    struct Case
    {
        const char* name;
        bool running;
        std::optional<bool> showOverlay;
        bool visible;
    };
    const Case cases[] = {
        {"running, setting absent", true, std::nullopt, true}, {"running, setting on", true, true, true},
        {"running, setting off", true, false, false},          {"stopped", false, true, false},
        {"stopped, setting off", false, false, false},
    };
    for (const Case& c : cases) {
        timer->orderOut();
        running = c.running;
        if (c.showOverlay) {
            settings->setValue(QString::fromLatin1(TimerPanel::kShowTimerOverlayKey), *c.showOverlay);
        } else {
            settings->remove(QString::fromLatin1(TimerPanel::kShowTimerOverlayKey));
        }
        NotificationCenter::instance().postFocusSessionChanged();
        EXPECT_EQ(timer->isVisible(), c.visible) << c.name;
    }
}

TEST_F(TimerPanelTest, EverySessionStartsWithNewContentAsThePill)
{
    running = true;
    NotificationCenter::instance().postTimerWindowResize(true, 230, 220);
    ASSERT_TRUE(settled());
    QPointer<QWidget> first = timer->content();

    NotificationCenter::instance().postFocusSessionChanged();
    ASSERT_TRUE(settled());

    EXPECT_TRUE(first.isNull()) << "the old view is gone";
    EXPECT_NE(timer->content(), nullptr);
    EXPECT_EQ(timer->frame(), QRect(20, 836, 180, 44));
    EXPECT_EQ(timer->cornerRadius(), 22);
}

TEST_F(TimerPanelTest, ResizeRequestsGrowTheWindowFromItsCorner)
{
    const double none = std::nan("");
    struct Case
    {
        const char* name;
        bool expanded;
        double width;
        double height;
        QRect frame;
        qreal radius;
    };
    const Case cases[] = {
        {"expanded, no size", true, none, none, QRect(20, 660, 230, 220), 16},
        {"expanded card", true, 230, 300, QRect(20, 580, 230, 300), 16},
        {"dot", false, 12, 12, QRect(20, 868, 12, 12), 6},
        {"pill", false, 180, 44, QRect(20, 836, 180, 44), 22},
    };
    for (const Case& c : cases) {
        NotificationCenter::instance().postTimerWindowResize(c.expanded, c.width, c.height);
        ASSERT_TRUE(settled()) << c.name;
        EXPECT_EQ(timer->frame(), c.frame) << c.name;
        EXPECT_EQ(timer->cornerRadius(), c.radius) << c.name;
    }
}

TEST_F(TimerPanelTest, FullScreenPlacesTheWindowNearTheScreenBottom)
{
    workspace.fullScreen = true;
    NotificationCenter::instance().postTimerWindowResize(false, 180, 44);
    ASSERT_TRUE(settled());
    EXPECT_EQ(timer->frame(), QRect(20, 852, 180, 44));
    EXPECT_TRUE(
        log.contains(QStringLiteral("⏱️ [TimerY] fullscreen=true visibleFrame.minY=0.0 → y=4.0")));

    // Leaving full screen is a space change that moves it back up.
    workspace.fullScreen = false;
    log.clear();
    workspace.switchSpace();
    ASSERT_TRUE(repositioned());
    EXPECT_EQ(log.lines().first(), QStringLiteral("⏱️ [SpaceChange] fired — fullscreen=false"));
    EXPECT_TRUE(log.contains(QStringLiteral("⏱️ [Reposition] current=4.0 new=20.0")));
    EXPECT_EQ(timer->frame(), QRect(20, 836, 180, 44));
}

TEST_F(TimerPanelTest, ScreenChangesMoveTheWindowOnlyWhenItMatters)
{
    screen->visibleFrame = QRect(0, 25, 1440, 874);
    timer->handleScreenParametersChange();
    EXPECT_TRUE(log.contains(QStringLiteral("⏱️ [ScreenParams] fired")));
    EXPECT_TRUE(log.contains(QStringLiteral("⏱️ [Reposition] current=20.0 new=21.0")));
    QTest::qWait(0);
    EXPECT_FALSE(timer->isAnimating()) << "one point is no move";
    EXPECT_EQ(timer->frame(), QRect(20, 836, 180, 44));

    // A task bar grows at the bottom: the window keeps its size and moves above it.
    screen->visibleFrame = QRect(0, 25, 1440, 815);
    timer->handleScreenParametersChange();
    ASSERT_TRUE(repositioned());
    EXPECT_EQ(timer->frame(), QRect(20, 776, 180, 44));

    screen.reset();
    log.clear();
    timer->repositionTimerWindow();
    NotificationCenter::instance().postTimerWindowResize(true, 230, 220);
    EXPECT_FALSE(timer->isAnimating()) << "nothing moves without a screen";
    EXPECT_TRUE(log.lines().isEmpty());
}
