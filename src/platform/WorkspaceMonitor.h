#pragma once

#include <QObject>

namespace lirn::platform {

// What the desktop tells about its workspaces: switches between virtual desktops, the
// show-desktop mode, and whether the window in front fills its screen. On a desktop that does
// not publish these, the signals never fire and nothing is full screen.
class WorkspaceMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool frontmostWindowIsFullScreen() const = 0;
    // Asks the desktop to end show-desktop, which hides every window but its own, so that one of
    // ours can be shown; nothing where the desktop has no such mode.
    virtual void leaveShowingDesktop() {}

signals:
    void activeSpaceChanged();
    void showingDesktopChanged(bool showing);
};

} // namespace lirn::platform
