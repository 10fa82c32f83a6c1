#pragma once

#include <QStringList>

namespace lirn::platform {

// What the stores and the user session ask of the desktop shell's windows. The shell installs
// its implementation at start-up; until then (and in tests without a fake) nothing happens,
// just as when the main panel window does not exist yet.
class ShellWindows
{
public:
    virtual ~ShellWindows() = default;

    // Slides the main panel in when it is collapsed (the panel-state change to expanded).
    virtual void expandMainPanel() = 0;
    // Ids of the side panels open now.
    virtual QStringList openSidePanelIds() const = 0;
    // Orders one side panel out at once, without animation, and forgets it; logs
    // "✅ Closed panel: " and the id. Unknown ids are ignored.
    virtual void closeSidePanelImmediately(const QString& id) = 0;

    // The installed implementation, or nullptr.
    static ShellWindows* instance();
    static void setInstance(ShellWindows* windows);
};

} // namespace lirn::platform
