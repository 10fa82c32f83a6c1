#pragma once

#include "shell/AppDelegate.h"

#include <memory>

namespace lirn {

class AuthManager;
class ShellWindowsAdapter;

namespace platform {
class InstanceGuard;
class QtSoundPlayer;
class SoundPlayer;
class X11FrontmostAppMonitor;
class X11WorkspaceMonitor;
} // namespace platform

// The running app between the application object and the event loop: the desktop services the
// stores and the shell reach through their installed instances, the application delegate with its
// start-up, and, when it is destroyed, the shutdown. The lirn program runs exactly this; a test
// can build the same app around its own sessions and sign-in.
class AppInstance
{
public:
    struct Options
    {
        std::shared_ptr<AppSessionFactory> sessions; // required
        // AuthManager::shared() when null.
        AuthManager* auth = nullptr;
        // A QtSoundPlayer of its own when null.
        platform::SoundPlayer* sounds = nullptr;
        // Receives the URLs of later launches; may be null.
        platform::InstanceGuard* guard = nullptr;
    };

    // Installs the services and runs the whole start-up.
    explicit AppInstance(Options options);
    // Runs the shutdown and takes the services back.
    ~AppInstance();

    AppDelegate& delegate() const { return *m_delegate; }

private:
    std::unique_ptr<ShellWindowsAdapter> m_shellWindows;
    std::unique_ptr<platform::X11WorkspaceMonitor> m_workspace;
    std::unique_ptr<platform::X11FrontmostAppMonitor> m_frontmost;
    std::unique_ptr<platform::QtSoundPlayer> m_ownSounds;
    std::unique_ptr<AppDelegate> m_delegate;
};

} // namespace lirn
