/*
 * Forwards the platform ShellWindows calls to the shell: expanding goes to the window manager's
 * main panel, while listing and closing go to the side panel manager.
 */
#include "shell/ShellWindowsAdapter.h"

#include "shell/SlidingPanelWindowManager.h"
#include "shell/WindowManager.h"

namespace lirn {

ShellWindowsAdapter::ShellWindowsAdapter(WindowManager& windowManager, SlidingPanelWindowManager& sidePanels)
    : m_windowManager(windowManager)
    , m_sidePanels(sidePanels)
{}

void ShellWindowsAdapter::expandMainPanel()
{
    m_windowManager.setPanelState(PanelState::expanded);
}

QStringList ShellWindowsAdapter::openSidePanelIds() const
{
    return m_sidePanels.activeWindowIds();
}

void ShellWindowsAdapter::closeSidePanelImmediately(const QString& id)
{
    // Passing false skips the retract, so the panel leaves the open list and is ordered out and
    // released at once.
    m_sidePanels.closePanel(id, false);
}

} // namespace lirn
