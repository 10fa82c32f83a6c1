#pragma once

#include "ui/components/PanelActions.h"

#include <QPointer>

#include <functional>

namespace lirn {

namespace platform {
class DisplaySession;
class LoginItem;
class UrlOpener;
} // namespace platform

class AnalyticsStore;
class AppGroupStore;
class AuthManager;
class DayChangeMonitor;
class FocusSessionPresetStore;
class FocusSessionStore;
class GlobalHotkeyManager;
class GoalStore;
class HabitStore;
class SlidingPanelWindowManager;
class SyncStore;
class TaskStore;
class UpdaterManager;
class WindowManager;

// What a view is built with: the current session's stores, sign-in, the shell's window services,
// the day change, quitting and the panel actions. Copied down the view tree; a view keeps its
// copy. The shell rebuilds the root view when the session changes, and the pointers guard the
// side panels, which outlive it.
struct ViewContext
{
    QPointer<TaskStore> taskStore;
    QPointer<HabitStore> habitStore;
    QPointer<FocusSessionStore> focusSessionStore;
    QPointer<GoalStore> goalStore;
    QPointer<AnalyticsStore> analyticsStore;
    QPointer<SyncStore> syncStore;
    QPointer<AppGroupStore> appGroupStore;
    QPointer<FocusSessionPresetStore> focusSessionPresetStore;
    QPointer<AuthManager> auth;

    QPointer<SlidingPanelWindowManager> sidePanels;
    QPointer<WindowManager> windowManager;
    QPointer<GlobalHotkeyManager> hotkey;
    UpdaterManager* updater = nullptr;
    platform::DisplaySession* displaySession = nullptr;
    // Opens web pages in the user's browser.
    platform::UrlOpener* urlOpener = nullptr;
    // Launch at login.
    platform::LoginItem* loginItem = nullptr;
    // Emits when a new local day begins.
    QPointer<DayChangeMonitor> dayChange;

    // Ends the application through the shell's shutdown.
    std::function<void()> quit = [] {};

    PanelActions actions;
};

} // namespace lirn
