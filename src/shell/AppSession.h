#pragma once

#include <QString>

class QWidget;

namespace lirn {

class AuthManager;
class DayChangeMonitor;
class GlobalHotkeyManager;
class WindowManager;

// What the shell hands the builder of a session's root view besides the session itself.
struct RootViewServices
{
    AuthManager& auth;
    WindowManager& windowManager;
    GlobalHotkeyManager& hotkey;
    DayChangeMonitor& dayChange;
};

// What the desktop shell runs on: one user's session, or the placeholder while nobody is signed
// in. The shell owns exactly one at a time and tears it down before it builds the next.
class AppSession
{
public:
    virtual ~AppSession() = default;

    // The user's UUID as upper-case text, or UserSession::kPlaceholderUserId.
    virtual QString userId() const = 0;

    // Signed-in sessions sync; the placeholder has no engine.
    virtual bool hasSyncEngine() const = 0;
    // Starts a sync cycle and returns at once.
    virtual void syncNow() = 0;

    // A new local day began: habits, today's completions, focus sessions and analytics are read again.
    virtual void reloadForNewDay() = 0;
    // Makes the distracting-app watch follow this session's focus sessions and app groups.
    virtual void connectDistractingApps() = 0;
    virtual bool isFocusSessionRunning() const = 0;

    // The main panel's root view and the timer window's content, over this session's stores.
    virtual QWidget* makeRootView(const RootViewServices& services) = 0;
    virtual QWidget* makeTimerView() = 0;

    // Ends a running focus session, closes the side panels, empties the stores and closes the
    // database; the session is not used afterwards.
    virtual void teardown() = 0;
};

} // namespace lirn
