// The shell's window geometry as pure functions of the screen's rectangles.
#include "shell/MainScreen.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/TimerPanel.h"
#include "shell/WindowManager.h"
#include "ui/components/PanelShape.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lirn;

namespace {

const MainScreen kLaptop{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)};
// A task bar at the bottom and one on the left, on a screen right of another.
const MainScreen kDocked{QRect(1920, 0, 1280, 1024), QRect(1968, 0, 1232, 976)};
const MainScreen kBare{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)};

} // namespace

TEST(ShellGeometry, PanelFrameSitsBelowTheTopAndSlidesBeyondTheLeftEdge)
{
    struct Case
    {
        const char* name;
        MainScreen screen;
        PanelState state;
        QRect frame;
    };
    const Case cases[] = {
        {"laptop expanded", kLaptop, PanelState::expanded, QRect(-5, 36, 360, 843)},
        {"laptop collapsed", kLaptop, PanelState::collapsed, QRect(-360, 36, 360, 843)},
        // Ends 20 above the task bar instead of reaching into it.
        {"docked expanded", kDocked, PanelState::expanded, QRect(1915, 36, 360, 920)},
        {"docked collapsed", kDocked, PanelState::collapsed, QRect(1560, 36, 360, 920)},
        // Without a bar at the top the panel still ends 20 above the bottom edge.
        {"bare expanded", kBare, PanelState::expanded, QRect(-5, 36, 360, 744)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowManager::panelFrameFor(c.state, c.screen), c.frame) << c.name;
    }
}

TEST(ShellGeometry, HandleSitsAgainstThePanelsRightEdgeAtItsTop)
{
    EXPECT_EQ(WindowManager::handleFrameFor(QRect(-5, 36, 360, 843)), QRect(355, 36, 28, 80));
    EXPECT_EQ(WindowManager::handleFrameFor(QRect(-360, 36, 360, 843)), QRect(0, 36, 28, 80));
}

TEST(ShellGeometry, PanelFrameWithoutAScreenFallsBack)
{
    MainScreen::setSource([] { return std::optional<MainScreen>(); });
    EXPECT_EQ(WindowManager::panelFrame(), QRect(0, 0, 360, 800));
    MainScreen::setSource([] { return std::optional<MainScreen>(kLaptop); });
    EXPECT_EQ(WindowManager::panelFrame(), QRect(-5, 36, 360, 843));
    MainScreen::setSource({});
}

TEST(ShellGeometry, SidePanelOpensBesideTheExpandedFrame)
{
    struct Case
    {
        const char* name;
        QRect main;
        qreal width;
        QRect frame;
    };
    const QRect expanded(-5, 36, 360, 900);
    const Case cases[] = {
        // 410 wide gives 360; 900 high gives 700, ending 100 above the main panel's bottom.
        {"expanded", QRect(-5, 36, 360, 900), 410, QRect(351, 136, 360, 700)},
        {"collapsed main panel", QRect(-360, 36, 360, 900), 410, QRect(351, 136, 360, 700)},
        {"narrow", QRect(-5, 36, 360, 600), 300, QRect(351, 136, 250, 400)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlidingPanelWindowManager::panelFrameFor(c.main, expanded, c.width), c.frame) << c.name;
    }
}

TEST(ShellGeometry, TimerWindowSitsInTheBottomLeftCorner)
{
    struct Case
    {
        const char* name;
        MainScreen screen;
        bool fullScreen;
        double visibleMinY;
        double y;
        QRect compact;
    };
    const Case cases[] = {
        {"laptop", kLaptop, false, 0, 20, QRect(20, 836, 180, 44)},
        {"bottom task bar", kDocked, false, 48, 68, QRect(1988, 912, 180, 44)},
        {"full screen", kDocked, true, 48, 4, QRect(1988, 976, 180, 44)},
    };
    for (const Case& c : cases) {
        const TimerPanel::BottomEdge edge = TimerPanel::bottomEdgeFor(c.screen, c.fullScreen);
        EXPECT_EQ(edge.fullScreen, c.fullScreen) << c.name;
        EXPECT_EQ(edge.visibleFrameMinY, c.visibleMinY) << c.name;
        EXPECT_EQ(edge.y, c.y) << c.name;
        EXPECT_EQ(TimerPanel::frameFor(c.screen, edge.y, TimerPanel::kCompactSize), c.compact) << c.name;
    }
    // A taller window grows upwards from the same corner.
    EXPECT_EQ(TimerPanel::frameFor(kLaptop, 20, TimerPanel::kExpandedSize), QRect(20, 660, 230, 220));
    // Never past the top of the visible frame: 900 - 20 - 25 left above the corner.
    EXPECT_EQ(TimerPanel::frameFor(kLaptop, 20, QSize(230, 1000)), QRect(20, 25, 230, 855));
}

TEST(ShellGeometry, TimerResizeRequestsGiveSizeAndRadius)
{
    const double none = std::nan("");
    struct Case
    {
        const char* name;
        bool expanded;
        double width;
        double height;
        TimerPanel::Resize result;
    };
    const Case cases[] = {
        {"compact pill", false, 180, 44, {QSize(180, 44), 22}},
        {"expanded card", true, 230, 310, {QSize(230, 310), 16}},
        {"expanded, no size", true, none, none, {QSize(230, 220), 16}},
        {"compact, no size", false, none, none, {QSize(180, 44), 22}},
        {"dot", false, 12, 12, {QSize(12, 12), 6}},
        {"only a width", true, 300, none, {QSize(230, 220), 16}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerPanel::resizeFor(c.expanded, c.width, c.height), c.result) << c.name;
    }
}

TEST(ShellGeometry, PanelShapeRoundsOnlyTheChosenCorners)
{
    const QRegion rightRounded = PanelShape::region(QSize(100, 100), 30, PanelShape::RightCorners);
    EXPECT_TRUE(rightRounded.contains(QPoint(0, 0)));
    EXPECT_TRUE(rightRounded.contains(QPoint(0, 99)));
    EXPECT_FALSE(rightRounded.contains(QPoint(99, 0)));
    EXPECT_FALSE(rightRounded.contains(QPoint(99, 99)));
    EXPECT_TRUE(rightRounded.contains(QPoint(99, 50)));
    EXPECT_TRUE(PanelShape::region(QSize(100, 100), 0, PanelShape::AllCorners).isEmpty())
        << "no mask when square";
}

// The mask and the antialiased fill must take the same curve, or the corner shows a step where
// the fill's edge is cut: a pixel belongs to the mask exactly when its centre lies in the outline.
TEST(ShellGeometry, PanelShapeMaskFollowsTheOutlinesCurve)
{
    const struct
    {
        QSize size;
        qreal radius;
        int corners;
    } cases[] = {
        {QSize(400, 120), 30, PanelShape::RightCorners},
        {QSize(360, 90), 30, PanelShape::TopRight},
        {QSize(120, 61), 12.5, PanelShape::AllCorners},
        {QSize(40, 15), 30, PanelShape::AllCorners},
    };
    for (const auto& c : cases) {
        const QRegion mask = PanelShape::region(c.size, c.radius, c.corners);
        const QPainterPath outline = PanelShape::path(QSizeF(c.size), c.radius, c.corners);
        int mismatches = 0;
        for (int y = 0; y < c.size.height(); ++y) {
            for (int x = 0; x < c.size.width(); ++x) {
                mismatches += mask.contains(QPoint(x, y)) != outline.contains(QPointF(x + 0.5, y + 0.5));
            }
        }
        EXPECT_EQ(mismatches, 0) << c.size.width() << "x" << c.size.height() << " radius " << c.radius;
    }
}
