#include "app/AppInstance.h"

#include "platform/FrontmostAppMonitor.h"
#include "platform/QtSoundPlayer.h"
#include "platform/ShellWindows.h"
#include "platform/SoundPlayer.h"
#include "platform/X11FrontmostAppMonitor.h"
#include "platform/X11WorkspaceMonitor.h"
#include "shell/ShellWindowsAdapter.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/WindowManager.h"

namespace lirn {

AppInstance::AppInstance(Options options)
    : m_shellWindows(
          std::make_unique<ShellWindowsAdapter>(WindowManager::shared(), SlidingPanelWindowManager::shared()))
    , m_workspace(std::make_unique<platform::X11WorkspaceMonitor>())
    , m_frontmost(std::make_unique<platform::X11FrontmostAppMonitor>())
{
    platform::ShellWindows::setInstance(m_shellWindows.get());
    // Installed before anything follows them: the distracting-app watch and the focus sessions.
    platform::FrontmostAppMonitor::setInstance(m_frontmost.get());
    platform::SoundPlayer* sounds = options.sounds;
    std::function<void()> preloadSound;
    if (!sounds) {
        m_ownSounds = std::make_unique<platform::QtSoundPlayer>();
        sounds = m_ownSounds.get();
        // Loads in the background; the end of a focus session plays it by name.
        preloadSound = [player = m_ownSounds.get()] { player->preload(QStringLiteral("Glass")); };
    }
    platform::SoundPlayer::setInstance(sounds);

    AppDelegate::Dependencies dependencies;
    dependencies.sessions = std::move(options.sessions);
    dependencies.auth = options.auth;
    dependencies.workspace = m_workspace.get();
    dependencies.preloadSound = std::move(preloadSound);
    m_delegate = std::make_unique<AppDelegate>(std::move(dependencies));
    m_delegate->applicationWillFinishLaunching(options.guard);
    m_delegate->applicationDidFinishLaunching();
}

AppInstance::~AppInstance()
{
    m_delegate->applicationWillTerminate();
    // The windows and the session go before the services they use.
    m_delegate.reset();
    platform::ShellWindows::setInstance(nullptr);
    platform::SoundPlayer::setInstance(nullptr);
    platform::FrontmostAppMonitor::setInstance(nullptr);
}

} // namespace lirn
