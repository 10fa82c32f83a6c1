#pragma once

#include "platform/ShellWindows.h"

namespace lirn {

class SlidingPanelWindowManager;
class WindowManager;

// Lets the stores reach the main panel and the side panels without knowing the shell.
class ShellWindowsAdapter : public platform::ShellWindows
{
public:
    ShellWindowsAdapter(WindowManager& windowManager, SlidingPanelWindowManager& sidePanels);

    void expandMainPanel() override;
    QStringList openSidePanelIds() const override;
    void closeSidePanelImmediately(const QString& id) override;

private:
    WindowManager& m_windowManager;
    SlidingPanelWindowManager& m_sidePanels;
};

} // namespace lirn
