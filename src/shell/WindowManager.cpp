#include "shell/WindowManager.h"

#include "core/Settings.h"
#include "platform/WorkspaceMonitor.h"
#include "shell/ShellPanel.h"
#include "shell/SlidingPanelWindowManager.h"
#include "ui/components/EasingCurves.h"

#include <QApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <algorithm>

namespace lirn {

namespace {

// How far the expanded panel reaches beyond the left edge, and its distance from the top.
constexpr int kHiddenEdge = 5;
constexpr int kTopInset = 36;
constexpr int kHeightInset = 32;
// The gap the panel keeps above the bottom of the visible frame (below a 24-point top bar the
// height inset above leaves the same gap).
constexpr int kBottomGap = 20;
const QRect kFallbackPanelFrame(0, 0, 360, 800);

QPropertyAnimation* frameAnimation(ShellPanel* window, const QRect& frame)
{
    auto* animation = new QPropertyAnimation(window, "frame");
    animation->setDuration(WindowManager::kAnimationDurationMs);
    animation->setEasingCurve(EasingCurves::easeInEaseOut());
    animation->setEndValue(frame);
    return animation;
}

constexpr int kBroughtForwardCheckMs = 400;
constexpr int kBringForwardRetries = 2;

} // namespace

WindowManager::WindowManager(SlidingPanelWindowManager* sidePanels, QObject* parent)
    : QObject(parent)
    , m_sidePanels(sidePanels)
{
    m_delayedCollapse.setSingleShot(true);
    m_delayedCollapse.setInterval(kCollapseDelayMs);
    m_broughtForwardCheck.setSingleShot(true);
    m_broughtForwardCheck.setInterval(kBroughtForwardCheckMs);
    connect(&m_broughtForwardCheck, &QTimer::timeout, this, &WindowManager::checkBroughtForward);
}

WindowManager::~WindowManager() = default;

WindowManager& WindowManager::shared()
{
    // Lives until the process ends; windows it owns are destroyed with it.
    static auto* manager = new WindowManager();
    return *manager;
}

void WindowManager::setWindow(ShellPanel* window)
{
    if (m_window) {
        disconnect(m_window, &ShellPanel::minimised, this, nullptr);
    }
    m_window = window;
    if (window) {
        connect(window, &ShellPanel::minimised, this, &WindowManager::followMinimisedPanel);
    }
}

void WindowManager::followMinimisedPanel()
{
    // Minimised, the panel is out of sight as a collapsed one is: the handle goes back to the
    // edge instead of staying beside nothing, and its next press brings the panel back.
    if (m_currentState == PanelState::expanded && !m_delayedCollapse.isActive()) {
        setPanelState(PanelState::collapsed);
    }
}

SlidingPanelWindowManager& WindowManager::sidePanels()
{
    return m_sidePanels ? *m_sidePanels : SlidingPanelWindowManager::shared();
}

void WindowManager::togglePanel()
{
    // An open popup would stay on screen over the desktop while the panel slides away, and holds
    // the pointer and keyboard that the panel coming back needs.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) {
            break;
        }
    }
    setPanelState(isPanelShown() ? PanelState::collapsed : PanelState::expanded);
}

bool WindowManager::isPanelShown() const
{
    // A collapse waiting for side panels to retract is already on its way out.
    if (m_currentState != PanelState::expanded || m_delayedCollapse.isActive()) {
        return false;
    }
    // Sliding in counts as shown before the window has reached the screen.
    return m_window && (isAnimating() || m_window->isShownOnScreen());
}

void WindowManager::setPanelState(PanelState target)
{
    // A request made while a collapse waits for side panels replaces it, so an expand in the
    // meantime is not undone by the late collapse.
    m_delayedCollapse.stop();
    m_delayedCollapse.disconnect(this);

    const std::optional<MainScreen> screen = MainScreen::current();
    if (!m_window || !screen) {
        return;
    }
    if (m_currentState == target) {
        // Expanded, yet the desktop may have hidden or minimised the window behind our back.
        if (target == PanelState::expanded && !m_window->isShownOnScreen()) {
            m_bringForwardRetries = kBringForwardRetries;
            bringForward(*m_window);
        }
        return;
    }
    if (target == PanelState::collapsed) {
        SlidingPanelWindowManager& panels = sidePanels();
        // A side panel still waiting to open would appear beside a panel that is sliding out.
        panels.cancelPendingOpen();
        const QStringList open = panels.activeWindowIds();
        if (!open.isEmpty()) {
            for (const QString& id : open) {
                panels.closePanel(id, true);
            }
            QPointer<ShellPanel> window = m_window;
            connect(&m_delayedCollapse, &QTimer::timeout, this, [this, window, screen] {
                if (window) {
                    animatePanel(PanelState::collapsed, window, *screen);
                }
            });
            m_delayedCollapse.start();
            return;
        }
    }
    animatePanel(target, m_window, *screen);
}

void WindowManager::animatePanel(PanelState target, ShellPanel* window, const MainScreen& screen)
{
    if (m_animation) {
        // The replaced slide ends here; an expand's completion still runs, as at its end.
        const PanelState replaced = m_animationTarget;
        m_animation->stop();
        m_animation->deleteLater();
        finishAnimation(replaced);
    }
    if (m_currentState != target) {
        m_currentState = target;
        emit currentStateChanged(target);
    }

    const QRect panel = panelFrameFor(target, screen);
    const QRect handle = handleFrameFor(panel);
    if (target == PanelState::expanded) {
        bringForward(*window);
    }

    auto* group = new QParallelAnimationGroup(this);
    group->addAnimation(frameAnimation(window, panel));
    if (m_handleWindow) {
        group->addAnimation(frameAnimation(m_handleWindow.get(), handle));
    }
    m_animation = group;
    m_animationTarget = target;
    connect(group, &QAbstractAnimation::finished, this, [this, group, target] {
        group->deleteLater();
        m_animation = nullptr;
        finishAnimation(target);
    });
    group->start();
}

void WindowManager::finishAnimation(PanelState target)
{
    if (target != PanelState::expanded || !m_onExpandCompleted) {
        return;
    }
    // Cleared first: the completion may set the next one.
    const std::function<void()> completion = std::exchange(m_onExpandCompleted, nullptr);
    completion();
}

void WindowManager::bringForward(ShellPanel& window)
{
    // Show-desktop keeps every window but the desktop hidden, ours included.
    if (m_workspace) {
        m_workspace->leaveShowingDesktop();
    }
    window.orderFront();
    if (m_handleWindow && isHandleEnabled()) {
        m_handleWindow->orderAbove(&window);
    }
    if (m_bringForwardRetries > 0) {
        m_broughtForwardCheck.start();
    }
    emit panelShown();
}

void WindowManager::checkBroughtForward()
{
    if (!m_window || m_currentState != PanelState::expanded || isAnimating() || m_window->isShownOnScreen()) {
        m_bringForwardRetries = 0;
        return;
    }
    --m_bringForwardRetries;
    bringForward(*m_window);
}

bool WindowManager::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void WindowManager::setupHandleWindow()
{
    const std::optional<MainScreen> screen = MainScreen::current();
    if (!screen || m_handleWindow) {
        return;
    }
    m_handleWindow = std::make_unique<HandlePanel>(*this);
    m_handleWindow->setFrame(handleFrameFor(panelFrameFor(m_currentState, *screen)));
    if (isHandleEnabled()) {
        m_handleWindow->orderAbove(m_window);
    }
}

void WindowManager::setupDistributedObservers(platform::WorkspaceMonitor& workspace)
{
    m_workspace = &workspace;
    connect(&workspace, &platform::WorkspaceMonitor::showingDesktopChanged, this, [this](bool showing) {
        if (!m_handleWindow) {
            return;
        }
        if (showing) {
            m_handleWindow->orderOut();
        } else if (isHandleEnabled()) {
            m_handleWindow->orderFront();
        }
    });
}

bool WindowManager::isHandleEnabled()
{
    return Settings::instance().boolValue(QString::fromLatin1(kShowHandleKey), true);
}

QRect WindowManager::panelFrame()
{
    const std::optional<MainScreen> screen = MainScreen::current();
    return screen ? panelFrameFor(PanelState::expanded, *screen) : kFallbackPanelFrame;
}

QRect WindowManager::panelFrameFor(PanelState state, const MainScreen& screen)
{
    const int width = int(kPanelWidth);
    const int x = screen.frame.x() + (state == PanelState::expanded ? -kHiddenEdge : -width);
    const int top = screen.frame.y() + kTopInset;
    // Without a bar at the top the visible frame starts at the screen's top, and a height taken
    // from it alone would run past the bottom edge.
    const int visibleBottom = screen.visibleFrame.y() + screen.visibleFrame.height();
    const int height =
        std::min(screen.visibleFrame.height() - kHeightInset, visibleBottom - kBottomGap - top);
    return QRect(x, top, width, height);
}

QRect WindowManager::handleFrameFor(const QRect& panelFrame)
{
    return QRect(panelFrame.x() + panelFrame.width(), panelFrame.y(), int(kHandleWidth), int(kHandleHeight));
}

} // namespace lirn
