#pragma once

#include "shell/HandlePanel.h"
#include "shell/MainScreen.h"
#include "shell/PanelState.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

class QParallelAnimationGroup;

namespace lirn {

namespace platform {
class WorkspaceMonitor;
}

class ShellPanel;
class SlidingPanelWindowManager;

// Owns the main panel's state and slides the panel and its handle between on screen (expanded,
// 5 points hidden beyond the left edge) and out of sight (collapsed). Main thread only.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal kPanelWidth = 360;
    static constexpr qreal kHandleWidth = 28;
    static constexpr qreal kHandleHeight = 80;
    static constexpr int kAnimationDurationMs = 250;
    static constexpr qreal kVerticalPadding = 16;
    // How long a collapse waits for open side panels to retract.
    static constexpr int kCollapseDelayMs = 350;

    // Settings key of the handle's visibility.
    static constexpr char kShowHandleKey[] = "lirn.showHandle";

    // sidePanels: the side panels closed before a collapse (the shared ones when null).
    explicit WindowManager(SlidingPanelWindowManager* sidePanels = nullptr, QObject* parent = nullptr);
    ~WindowManager() override;

    static WindowManager& shared();

    PanelState currentState() const { return m_currentState; }
    // The one entry for changing the state. Expanding while already expanded brings back a
    // window that the desktop hid or minimised.
    void setPanelState(PanelState target);
    // What the shortcut and the handle do: hides the panel the user sees, otherwise brings it
    // back, whatever it was doing (sliding, waiting for side panels, hidden by the desktop).
    void togglePanel();
    // On screen for the user: expanded or expanding, not about to collapse, and its window shown.
    bool isPanelShown() const;

    // The main panel (not owned).
    ShellPanel* window() const { return m_window; }
    void setWindow(ShellPanel* window);

    // Runs once after the next expand animation ends, then is cleared.
    void setOnExpandCompleted(std::function<void()> completion)
    {
        m_onExpandCompleted = std::move(completion);
    }
    bool hasOnExpandCompleted() const { return bool(m_onExpandCompleted); }
    // Clears the pending completion and hands it over (empty when none was pending).
    std::function<void()> takeOnExpandCompleted() { return std::exchange(m_onExpandCompleted, {}); }

    HandlePanel* handleWindow() const { return m_handleWindow.get(); }
    void setupHandleWindow();
    // The stored "lirn.showHandle", true when absent or unreadable.
    static bool isHandleEnabled();
    // Show-desktop hides the handle whatever the setting; leaving it brings an enabled
    // handle back. Bringing the panel forward ends show-desktop.
    void setupDistributedObservers(platform::WorkspaceMonitor& workspace);

    // The expanded frame of the main panel on the main screen; (0, 0, 360, 800) without one.
    static QRect panelFrame();
    // The panel's frame in a state: 36 points below the top of the screen, as tall as the
    // visible frame less 32 but ending at least 20 above its bottom, either 5 points past the
    // left edge or entirely beyond it.
    static QRect panelFrameFor(PanelState state, const MainScreen& screen);
    // The handle's frame: against the panel's right edge, flush with its top.
    static QRect handleFrameFor(const QRect& panelFrame);

    bool isAnimating() const;
    bool isCollapsePending() const { return m_delayedCollapse.isActive(); }

signals:
    void currentStateChanged(PanelState state);
    // The panel was ordered to the front for the user: an expand, or a hidden window brought back.
    void panelShown();

private:
    void animatePanel(PanelState target, ShellPanel* window, const MainScreen& screen);
    void finishAnimation(PanelState target);
    void bringForward(ShellPanel& window);
    void checkBroughtForward();
    void followMinimisedPanel();
    SlidingPanelWindowManager& sidePanels();

    PanelState m_currentState = PanelState::expanded;
    QPointer<ShellPanel> m_window;
    std::function<void()> m_onExpandCompleted;
    std::unique_ptr<HandlePanel> m_handleWindow;
    SlidingPanelWindowManager* m_sidePanels;
    QPointer<platform::WorkspaceMonitor> m_workspace;

    QTimer m_delayedCollapse;
    // Leaving show-desktop and mapping the panel again travel on two connections to the window
    // manager, which may take them in either order and hide the panel once more; a look shortly
    // after tells, and maps it again.
    QTimer m_broughtForwardCheck;
    int m_bringForwardRetries = 0;
    QPointer<QParallelAnimationGroup> m_animation;
    PanelState m_animationTarget = PanelState::expanded;
};

} // namespace lirn
