// What the dashboard costs: building the root view and painting it for the first time with each
// section expanded in turn, and checking one task until the dashboard has repainted, over stores on
// a file database with 30 habits, 300 open tasks, 20 goals and 2,000 focus sessions.
#include "BenchReport.h"
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/UuidText.h"
#include "shell/AppDelegate.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/WindowManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/FakeDisplaySession.h"
#include "support/FakeGlobalShortcut.h"
#include "support/FakeSecretStore.h"
#include "support/TempSettings.h"
#include "sync/AuthManager.h"
#include "sync/Keychain.h"
#include "ui/components/Animations.h"
#include "ui/components/CollapsibleSection.h"
#include "ui/dashboard/ContentView.h"
#include "ui/dashboard/DashboardView.h"
#include "ui/dashboard/MainColumnView.h"

#include <QApplication>
#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

using namespace lirn;

namespace {

constexpr int kHabits = 30;
constexpr int kOpenTasks = 300;
constexpr int kDashboardGoals = 20;
constexpr int kFocusSessions = 2000;

struct DashboardFixture
{
    test::TempSettings settings;
    FileDatabase file;
    std::shared_ptr<TaskRepository> taskRepo = std::make_shared<TaskRepository>(file.db);
    std::shared_ptr<GoalRepository> goalRepo = std::make_shared<GoalRepository>(file.db);
    std::shared_ptr<HabitRepository> habitRepo = std::make_shared<HabitRepository>(file.db);
    std::shared_ptr<FocusSessionRepository> sessionRepo = std::make_shared<FocusSessionRepository>(file.db);
    TaskStore tasks{taskRepo};
    GoalStore goals{goalRepo};
    HabitStore habits{habitRepo, std::make_shared<HabitCompletionRepository>(file.db), sessionRepo};
    FocusSessionStore sessions{sessionRepo};

    std::shared_ptr<test::FakeSecretStore> secrets = std::make_shared<test::FakeSecretStore>();
    AuthManager auth{AuthManager::Dependencies{secrets, nullptr, nullptr, BackendConfig{}}};
    // Both the repositories and the stores get the fixture's single FileDatabase, so rows inserted
    // through a repository are what the stores read on load.
    WindowManager windows{&sidePanels};
    SlidingPanelWindowManager sidePanels{&windows};
    test::FakeGlobalShortcut shortcut;
    GlobalHotkeyManager hotkey{&shortcut, &windows};
    test::FakeDisplaySession display;

    // Rows are inserted through the repositories first and the stores are loaded afterwards, so
    // each store starts with the full data set.
    DashboardFixture()
    {
        const QDateTime now = Clock::now();
        for (int g = 0; g < kDashboardGoals; ++g) {
            Goal goal;
            goal.id = UuidText::create();
            goal.title = QStringLiteral("Goal %1").arg(g);
            goal.color = QStringLiteral("#22C55E");
            goal.sortOrder = g;
            goal.createdAt = goal.updatedAt = now;
            goalRepo->insert(goal);
        }
        for (int t = 0; t < kOpenTasks; ++t) {
            AppTask task;
            task.id = UuidText::create();
            task.title = QStringLiteral("Task %1").arg(t);
            task.sortOrder = t;
            task.createdAt = task.updatedAt = now;
            taskRepo->insert(task);
        }
        QList<Habit> habitList;
        for (int h = 0; h < kHabits; ++h) {
            Habit habit;
            habit.id = UuidText::create();
            habit.name = QStringLiteral("Habit %1").arg(h);
            habit.sortOrder = h;
            habit.createdAt = habit.updatedAt = now;
            habitRepo->insert(habit);
            habitList.append(habit);
        }
        // Session s starts s hours before now and lasts 1500 seconds, so sessions never overlap
        // and the 2,000 of them reach back about 83 days; session 0 starts now and ends 25 minutes
        // later.
        for (int s = 0; s < kFocusSessions; ++s) {
            FocusSession session;
            session.id = UuidText::create();
            session.title = QStringLiteral("Session %1").arg(s);
            session.startTime = now.addSecs(-3600LL * s);
            session.endTime = session.startTime.addSecs(1500);
            session.duration = 1500;
            session.updatedAt = session.startTime;
            sessionRepo->insert(session);
        }
        tasks.load();
        goals.setGoals(goalRepo->fetchAll());
        // Habits come from the list built above rather than a fetch, so the store gets them in
        // insertion order.
        habits.setHabits(habitList);
        sessions.loadSessions();

        // Both flags are written before any ContentView is built, since the fixture is made in the
        // first benchmark's setup.
        Settings::instance().setValue(QString::fromLatin1(AppDelegate::kHasSeenExplainerKey), true);
        Settings::instance().setValue(QString::fromLatin1(MainColumnView::kHasSeenControlsTipKey), true);
        // A stored session is put under kSessionAccount, then waitFor blocks until restoreSession
        // finishes, so auth is restored before any view reads it.
        const SupabaseSession stored{QStringLiteral("access"), QStringLiteral("refresh"), std::nullopt,
                                     SupabaseUser{UuidText::create(), QStringLiteral("bench@example.com")}};
        secrets->put(kSessionAccount, stored.toJsonBytes());
        QCoro::waitFor(auth.restoreSession());
    }

    // The context holds raw pointers into this fixture. They stay valid because the fixture is a
    // function-local static that lives until the program exits.
    ViewContext context()
    {
        ViewContext context;
        context.taskStore = &tasks;
        context.habitStore = &habits;
        context.focusSessionStore = &sessions;
        context.goalStore = &goals;
        context.auth = &auth;
        context.sidePanels = &sidePanels;
        context.windowManager = &windows;
        context.hotkey = &hotkey;
        context.displaySession = &display;
        return context;
    }
};

// The fixture is built once, on first call, outside any timing loop, and every benchmark shares
// it. Changes one benchmark makes to the stores carry over to later ones.
DashboardFixture& dashboardFixture()
{
    static DashboardFixture shared;
    return shared;
}

// Builds the root view and paints it once with only the section at the given index expanded.
void BM_BuildAndFirstPaint(benchmark::State& state)
{
    DashboardFixture& f = dashboardFixture();
    // The argument comes from DenseRange(0, 3). Each section toggles only if its state differs
    // from the target. For example, with expanded = 0 and section 2 open by default, section 0 is
    // opened and section 2 is closed.
    const int expanded = int(state.range(0));
    for (auto _ : state) {
        // Building inside the loop puts construction, the first paint and destruction at scope end
        // into every timed iteration.
        ContentView root(f.context());
        root.resize(376, 860);
        const QList<CollapsibleSection*> sections = root.dashboard()->mainColumn()->sections();
        for (int i = 0; i < sections.size(); ++i) {
            if (sections[i]->isExpanded() != (i == expanded)) {
                sections[i]->toggle();
            }
        }
        // grab() paints the whole widget, and DoNotOptimize keeps the result from being discarded.
        benchmark::DoNotOptimize(root.grab());
    }
}
BENCHMARK(BM_BuildAndFirstPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Checks one task and repaints the dashboard; the next run unchecks it.
void BM_CheckTaskUntilRepainted(benchmark::State& state)
{
    DashboardFixture& f = dashboardFixture();
    // The view is built and painted once before timing, so the loop measures only the change and
    // its repaint.
    ContentView root(f.context());
    root.resize(376, 860);
    root.grab();
    // This relies on the store having at least one task; the fixture loads 300.
    const QUuid id = f.tasks.tasks().first().id;
    for (auto _ : state) {
        // Each iteration flips the same task, so the task alternates between checked and
        // unchecked.
        f.tasks.toggleCompletion(id);
        // Queued signals and update requests are delivered here, so the grab that follows paints
        // the updated dashboard.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(root.grab());
    }
}
BENCHMARK(BM_CheckTaskUntilRepainted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Both variables must be set before QApplication is constructed, so that the offscreen
    // platform is used and no real session bus is reached.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QApplication app(argc, argv);
    // The scale is set to zero before any view exists.
    Animations::setDurationScale(0);
    return lirn::bench::runBenchmarks(argc, argv);
}
