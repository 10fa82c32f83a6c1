#pragma once

#include "core/LogCapture.h"
#include "shell/LirnPanel.h"
#include "shell/MainScreen.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/WindowManager.h"
#include "support/TempSettings.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace lirn::test {

// A 1440 × 900 screen with a 25-point bar at the top, a window manager and side-panel
// manager that know each other, and a main panel.
class ShellFixture : public ::testing::Test
{
protected:
    static MainScreen laptopScreen() { return MainScreen{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}; }

    void SetUp() override
    {
        MainScreen::setSource([this] { return screen; });
        panel = std::make_unique<LirnPanel>();
        windows.setWindow(panel.get());
        panel->orderFront();
        // Shown for the user once the window system has exposed it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override { MainScreen::setSource({}); }

    // Waits for a condition the event loop brings about; false when it never came.
    static bool eventually(const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    bool settled()
    {
        return eventually([this] {
            return !windows.isAnimating() && !windows.isCollapsePending() && !sidePanels.isOpenPending();
        });
    }

    void openSidePanel(const QString& id) { sidePanels.openPanel(id, new QLabel(id), 410); }

    TempSettings settings;
    LogCapture log;
    std::optional<MainScreen> screen = laptopScreen();
    WindowManager windows{&sidePanels};
    SlidingPanelWindowManager sidePanels{&windows};
    std::unique_ptr<LirnPanel> panel;
};

} // namespace lirn::test
