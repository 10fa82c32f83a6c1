#include "app/AppViews.h"

#include "analytics/AnalyticsStore.h"
#include "core/DayChangeMonitor.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DisplaySession.h"
#include "platform/XdgAutostartLoginItem.h"
#include "session/UserSession.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/UpdaterManager.h"
#include "shell/WindowManager.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "sync/AuthManager.h"
#include "sync/SyncStore.h"
#include "ui/dashboard/ContentView.h"
#include "ui/settings/OnboardingView.h"
#include "ui/settings/SettingsView.h"

#include <QApplication>

namespace lirn {

namespace {

ViewContext contextFor(UserSession& session, const RootViewServices& services)
{
    ViewContext context;
    context.taskStore = &session.taskStore();
    context.habitStore = &session.habitStore();
    context.focusSessionStore = &session.focusSessionStore();
    context.goalStore = &session.goalStore();
    context.analyticsStore = &session.analyticsStore();
    context.syncStore = &session.syncStore();
    context.appGroupStore = &session.appGroupStore();
    context.focusSessionPresetStore = &session.focusSessionPresetStore();
    context.auth = &services.auth;
    context.sidePanels = &SlidingPanelWindowManager::shared();
    context.windowManager = &services.windowManager;
    context.hotkey = &services.hotkey;
    context.updater = &UpdaterManager::shared();
    context.displaySession = &platform::DisplaySession::current();
    context.dayChange = &services.dayChange;
    static platform::DesktopUrlOpener urlOpener;
    static platform::XdgAutostartLoginItem loginItem;
    context.urlOpener = &urlOpener;
    context.loginItem = &loginItem;
    // The shell's shutdown runs when the event loop ends.
    context.quit = [] { QApplication::quit(); };
    return context;
}

// Each area's side-panel contents in place of the dashboard's stand-ins.
SidePanelViews panelViews()
{
    SidePanelViews views = SidePanelViews::stubs();
    return views;
}

// The first-run explainer, the sign-in gate and the settings.
DashboardModeViews modeViews()
{
    DashboardModeViews views = DashboardModeViews::stubs();
    views.explainer = [](const ViewContext& context, std::function<void()> onDismiss) {
        return new OnboardingView(context, std::move(onDismiss));
    };
    views.settings = [](const ViewContext& context, std::function<void()> onBack) {
        return new SettingsView(context, std::move(onBack));
    };
    return views;
}

// The contents of the main column's four sections.
DashboardSectionViews sectionViews()
{
    DashboardSectionViews views;
    return views;
}

} // namespace

RootViewBuilder AppViews::rootView()
{
    return [](UserSession& session, const RootViewServices& services) -> QWidget* {
        return new ContentView(contextFor(session, services), panelViews(), modeViews(), sectionViews());
    };
}

} // namespace lirn
