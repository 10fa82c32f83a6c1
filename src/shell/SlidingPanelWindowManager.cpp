/*
 * Keeps the open side panels in a map by id and drives their lifecycle. openPanel builds a
 * SlidingPanelWindow at a frame beside the main panel, reveals it and stacks it below the main
 * panel. closePanel removes the entry first, then hides and releases the window, retracting it
 * first when animated. showPanel switches panels; when old ones must retract, it opens the new one
 * one slide duration later through a single-shot timer.
 */
#include "shell/SlidingPanelWindowManager.h"

#include "core/Log.h"
#include "shell/WindowManager.h"

namespace lirn {

namespace {

void orderOutAndRelease(SlidingPanelWindow* panel)
{
    panel->orderOut();
    Log::write(QStringLiteral("✅ Closed panel: ") + panel->id());
    // deleteLater is used because this can run inside the panel's own retract animation handler.
    panel->deleteLater();
}

} // namespace

SlidingPanelWindowManager::SlidingPanelWindowManager(WindowManager* windowManager, QObject* parent)
    : QObject(parent)
    , m_windowManager(windowManager)
{
    m_pendingOpen.setSingleShot(true);
    m_pendingOpen.setInterval(SlidingPanelWindow::kSlideDurationMs);
}

SlidingPanelWindowManager::~SlidingPanelWindowManager()
{
    // Only panels still in the map are deleted here; panels already taken out for closing release
    // themselves.
    qDeleteAll(m_activeWindows);
}

SlidingPanelWindowManager& SlidingPanelWindowManager::shared()
{
    static auto* manager = new SlidingPanelWindowManager();
    return *manager;
}

WindowManager& SlidingPanelWindowManager::windowManager()
{
    // A null window manager falls back to the shared one.
    return m_windowManager ? *m_windowManager : WindowManager::shared();
}

void SlidingPanelWindowManager::openPanel(const QString& id, QWidget* content, qreal width)
{
    ShellPanel* main = windowManager().window();
    if (!main || !MainScreen::current()) {
        Log::write(QStringLiteral("⚠️ Cannot get main window or screen for panel"));
        // The content was handed over to be owned by the panel, so it is deleted when no panel can
        // be made.
        delete content;
        return;
    }
    // A panel already open under this id would otherwise stay on screen with nobody to close it.
    closePanel(id, false);

    auto* panel = new SlidingPanelWindow(id, content);
    panel->setFrame(panelFrameFor(main->frame(), WindowManager::panelFrame(), width));
    // Inserting after closePanel keeps at most one panel per id in the map.
    m_activeWindows.insert(id, panel);

    panel->reveal();
    panel->orderBelow(main);
    // After the new panel is stacked, a visible handle window is brought to the front again.
    if (HandlePanel* handle = windowManager().handleWindow(); handle && handle->isVisible()) {
        handle->orderFront();
    }
    panel->makeKey();
    Log::write(QStringLiteral("✅ Opened panel: ") + id);
}

void SlidingPanelWindowManager::closePanel(const QString& id, bool animated)
{
    SlidingPanelWindow* panel = m_activeWindows.take(id);
    if (!panel) {
        return;
    }
    if (!animated) {
        orderOutAndRelease(panel);
        return;
    }
    // The panel is already out of the map, so this callback is the only thing that releases it.
    panel->retract([panel] { orderOutAndRelease(panel); });
}

void SlidingPanelWindowManager::showPanel(const QString& id, qreal width, std::function<QWidget*()> content)
{
    // Only the latest switch opens anything.
    cancelPendingOpen();
    // The ids are copied first, because closePanel takes entries out of the map during the loop.
    const QStringList open = activeWindowIds();
    for (const QString& openId : open) {
        closePanel(openId, true);
    }
    if (open.isEmpty()) {
        openPanel(id, content(), width);
        return;
    }
    // The content factory runs only when the timer fires. cancelPendingOpen above dropped any
    // earlier lambda, so only this switch's opening is connected.
    connect(&m_pendingOpen, &QTimer::timeout, this,
            [this, id, width, content = std::move(content)] { openPanel(id, content(), width); });
    // The interval equals kSlideDurationMs, so the new panel opens as the old ones finish
    // retracting.
    m_pendingOpen.start();
}

void SlidingPanelWindowManager::cancelPendingOpen()
{
    m_pendingOpen.stop();
    // Removes every connection from the timer to this manager, which here are only pending-open
    // lambdas.
    m_pendingOpen.disconnect(this);
}

QRect SlidingPanelWindowManager::panelFrameFor(const QRect& mainFrame, const QRect& expandedFrame,
                                               qreal width)
{
    // Example: width 400 gives a panel width of 350. A main frame at y 100 with height 800 gives
    // height 600 and top 100+800-100-600 = 200. An expanded frame at x 0 with width 300 gives x
    // 296, which tucks the panel 4 under the main panel's edge.
    const int panelWidth = int(width) - kWidthInset;
    const int panelHeight = mainFrame.height() - kHeightInset;
    // In Qt's coordinates the panel's bottom lies kBottomInset above the main panel's bottom.
    const int top = mainFrame.y() + mainFrame.height() - kBottomInset - panelHeight;
    return QRect(expandedFrame.x() + expandedFrame.width() - kOverlap, top, panelWidth, panelHeight);
}

} // namespace lirn
