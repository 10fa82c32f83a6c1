#pragma once

#include "core/DayChangeMonitor.h"
#include "shell/AppSession.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace lirn {

namespace platform {
class InstanceGuard;
class WorkspaceMonitor;
} // namespace platform

class AppSessionFactory;
class AuthManager;
class GlobalHotkeyManager;
class LirnPanel;
class TimerPanel;
class UpdaterManager;
class WindowManager;

// The application itself: builds the windows and the first session at start-up, switches
// sessions when the signed-in user changes, takes the sign-in callback URLs, follows the day
// change and the app becoming active, and takes everything down at the end. Owns the main
// panel, the timer window and the current session. Main thread only.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    // The least time between two syncs that showing the panel starts.
    static constexpr int kPanelShownSyncIntervalSeconds = 60;
    // Set once the first-run explainer was gone through; until then nothing is restored.
    static constexpr char kHasSeenExplainerKey[] = "hasSeenExplainer";

    struct Dependencies
    {
        std::shared_ptr<AppSessionFactory> sessions; // required
        AuthManager* auth = nullptr;                 // AuthManager::shared() when null
        WindowManager* windowManager = nullptr;      // WindowManager::shared() when null
        GlobalHotkeyManager* hotkey = nullptr;       // GlobalHotkeyManager::shared() when null
        // Desktop switches, show-desktop and full screen; without one they are never seen.
        platform::WorkspaceMonitor* workspace = nullptr;
        // UpdaterManager::shared when empty.
        std::function<UpdaterManager&()> updaterManager;
        // Loads the completion sound in the background; nothing when empty.
        std::function<void()> preloadSound;
    };

    explicit AppDelegate(Dependencies dependencies, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Before start-up: URLs that later launches forward arrive from now on (guard may be null).
    void applicationWillFinishLaunching(platform::InstanceGuard* guard);
    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    // The URLs the desktop asks the app to open: each is logged with its secrets masked, and
    // each "lirn" URL goes to sign-in, in its own task.
    void openUrls(const QList<QUrl>& urls);
    // Lines from outside (forwarded by a later launch, or this launch's command line): those
    // that are absolute URLs are opened, the others logged and dropped.
    void openUrlLines(const QStringList& lines);

    // "authSessionDidChange": replaces the session when the signed-in user is another one.
    void handleAuthChange();
    // Puts a session's views into the main panel and the timer window.
    void setupContent(AppSession& session);
    void handleDayChange();
    void handleDidBecomeActive();
    // The main panel slid in or was brought back: on Linux the moment the user turns to the app,
    // so it syncs as on becoming active, at most once a minute.
    void handlePanelShown();
    void handleSettingsChange(const QString& key);

    LirnPanel* myWindow() const { return m_myWindow.get(); }
    TimerPanel* timerWindow() const { return m_timerWindow.get(); }
    AppSession* userSession() const { return m_userSession.get(); }
    DayChangeMonitor& dayChangeMonitor() { return m_dayChange; }

protected:
    // The start-up steps, in their order.
    virtual void createUpdater();
    virtual void applyAppearance();
    virtual void buildMainPanel();
    virtual void buildPlaceholderSession();
    virtual void showMainPanel();
    virtual void setupTimerWindow();
    virtual void setupHandleWindow();
    virtual void preloadSound();
    virtual void setupGlobalHotkey();
    virtual void setupKeyRestoreMonitor();
    virtual void setupDistributedObservers();
    virtual void registerObservers();
    virtual void restoreSignIn();
    // Brings the app's main panel forward to take the keyboard.
    virtual void activateApplication();

    // The shutdown steps, in their order.
    virtual void startFinalSync();
    virtual void stopGlobalHotkey();
    virtual void removeEventMonitors();
    virtual void tearDownSession();

private:
    void syncOnBecomingActive(const QString& logLine);

    AuthManager& m_auth;
    WindowManager& m_windowManager;
    GlobalHotkeyManager& m_hotkey;
    Dependencies m_dependencies;

    // Declared before the windows, so the views that show a session go before the session does.
    std::unique_ptr<AppSession> m_userSession;
    std::unique_ptr<LirnPanel> m_myWindow;
    std::unique_ptr<TimerPanel> m_timerWindow;
    DayChangeMonitor m_dayChange;
    std::optional<QDateTime> m_lastActiveSync;
};

} // namespace lirn
