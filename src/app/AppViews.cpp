/*
 * Wires the app's real widgets into the shell: each builder yields a function that creates a view
 * from a ViewContext, replacing the stubs the dashboard structs start with. rootView assembles a
 * ContentView from a context built for one user session plus the panel, mode and section builders.
 * timerView hands the focus timer overlay the session's focus and task stores. Every builder
 * returns a newly allocated widget.
 */
#include "app/AppViews.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/DayChangeMonitor.h"
#include "model/FocusSession.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DisplaySession.h"
#include "platform/XdgAutostartLoginItem.h"
#include "session/UserSession.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/SessionViewContext.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/UpdaterManager.h"
#include "shell/WindowManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/TaskStore.h"
#include "sync/AuthManager.h"
#include "ui/analytics/AnalyticsView.h"
#include "ui/dashboard/ContentView.h"
#include "ui/focus/FocusSessionFilterPanel.h"
#include "ui/focus/FocusSessionSummaryView.h"
#include "ui/focus/FocusSessionTimerOverlay.h"
#include "ui/focus/FocusSessionsSectionView.h"
#include "ui/focus/StartFocusSessionSheet.h"
#include "ui/goals/AddGoalSheet.h"
#include "ui/goals/EditGoalSheet.h"
#include "ui/goals/GoalsSectionView.h"
#include "ui/habits/HabitPanels.h"
#include "ui/habits/HabitsSectionView.h"
#include "ui/settings/OnboardingView.h"
#include "ui/settings/SettingsView.h"
#include "ui/tasks/AddTaskSheet.h"
#include "ui/tasks/TaskDetailPanel.h"
#include "ui/tasks/TaskFilterPanel.h"
#include "ui/tasks/TasksSectionView.h"

#include <QApplication>

namespace lirn {

namespace {

ViewContext contextFor(UserSession& session, const RootViewServices& services)
{
    // Starts from the session's own context and adds the app-wide services: those from the shell's
    // services object plus shared singletons.
    ViewContext context = sessionViewContext(session);
    context.auth = &services.auth;
    context.sidePanels = &SlidingPanelWindowManager::shared();
    context.windowManager = &services.windowManager;
    context.hotkey = &services.hotkey;
    context.updater = &UpdaterManager::shared();
    context.displaySession = &platform::DisplaySession::current();
    context.dayChange = &services.dayChange;
    // Function-local statics: one opener and one login item, built on first use and shared by
    // every context this creates.
    static platform::DesktopUrlOpener urlOpener;
    static platform::XdgAutostartLoginItem loginItem;
    context.urlOpener = &urlOpener;
    context.loginItem = &loginItem;
    // The shell's shutdown runs when the event loop ends.
    context.quit = [] { QApplication::quit(); };
    return context;
}

} // namespace

// Each area's side-panel contents in place of the dashboard's stand-ins.
SidePanelViews AppViews::panelViews()
{
    SidePanelViews views = SidePanelViews::stubs();
    views.addTask = [](const ViewContext& context) { return new AddTaskSheet(context); };
    views.taskDetail = [](const ViewContext& context, const AppTask& task) {
        return new TaskDetailPanel(context, task);
    };
    views.taskFilter = [](const ViewContext& context, QPointer<TaskFilterState> filter) {
        return new TaskFilterPanel(context, filter);
    };
    views.addGoal = [](const ViewContext& context) -> QWidget* { return new AddGoalSheet(context); };
    views.editGoal = [](const ViewContext& context, const Goal& goal) -> QWidget* {
        return new EditGoalSheet(context, goal);
    };
    // Function pointers rather than lambdas; HabitPanels' static builders convert to these entries
    // directly.
    views.createHabit = &HabitPanels::createHabit;
    views.habitDetail = &HabitPanels::habitDetail;
    views.sessionDetail = [](const ViewContext& context, const FocusSession& session) {
        return new FocusSessionSummaryView(session, context);
    };
    views.focusFilter = [](const ViewContext& context) {
        // The filter opens on the local day at the moment the panel is built, read through Clock
        // so an installed test clock applies.
        return new FocusSessionFilterPanel(context, DayCalendar::localDay(Clock::now()));
    };
    views.startFocusSession = [](const ViewContext& context, std::function<void()> onSessionStart) {
        return new StartFocusSessionSheet(context, std::move(onSessionStart));
    };
    // Analytics is built from the same context as the other panel entries.
    views.analytics = [](const ViewContext& context) { return new AnalyticsView(context); };
    return views;
}

// The first-run explainer, the sign-in gate and the settings.
DashboardModeViews AppViews::modeViews()
{
    // Any mode view not assigned below keeps its stub.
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
DashboardSectionViews AppViews::sectionViews()
{
    // Default-constructed rather than taken from stubs: all four sections are assigned here.
    DashboardSectionViews views;
    views.tasks = [](const ViewContext& context) { return new TasksSectionView(context); };
    views.goals = [](const ViewContext& context) -> QWidget* { return new GoalsSectionView(context); };
    views.habits = [](const ViewContext& context) { return new HabitsSectionView(context); };
    views.focusSessions = [](const ViewContext& context) { return new FocusSessionsSectionView(context); };
    return views;
}

RootViewBuilder AppViews::rootView()
{
    // Each call builds a fresh context and fresh builder sets for that session's dashboard.
    return [](UserSession& session, const RootViewServices& services) -> QWidget* {
        return new ContentView(contextFor(session, services), panelViews(), modeViews(), sectionViews());
    };
}

TimerViewBuilder AppViews::timerView()
{
    return [](UserSession& session) -> QWidget* {
        // The overlay is given pointers into the session's stores rather than copies.
        return new FocusSessionTimerOverlay(&session.focusSessionStore(), &session.taskStore());
    };
}

} // namespace lirn
