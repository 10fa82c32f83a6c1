/*
 * Builds the dashboard's gallery pictures, each a named state with a size and a builder. A Setup
 * value carries every setting for one state, and dashboardEntry copies it into the builder. When
 * the picture is built, the builder runs its steps in a fixed order: write the first-run flags to
 * the shared settings, run the optional seed, compose the root content view with its own sign-in
 * manager, switch the settings page, then open the chosen column sections. Some entries also set
 * prepareShown, which acts after the view appears, such as scrolling the column. dashboardGallery
 * lists the states and ends with a bare side-panel frame.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "analytics/AnalyticsStore.h"
#include "app/AppViews.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "shell/AppDelegate.h"
#include "shell/GlobalHotkeyManager.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/FakeDisplaySession.h"
#include "support/FakeGlobalShortcut.h"
#include "support/FakeSecretStore.h"
#include "support/UiTestEnvironment.h"
#include "sync/Keychain.h"
#include "sync/SyncStore.h"
#include "ui/components/CollapsibleSection.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/dashboard/ContentView.h"
#include "ui/dashboard/DashboardView.h"
#include "ui/dashboard/FocusControlsView.h"
#include "ui/dashboard/MainColumnView.h"

#include <QCoroTask>
#include <QScrollArea>
#include <QScrollBar>

namespace lirn::test {

namespace {

// The persisted first-run flags a picture starts from; the defaults describe a user who has seen
// the explainer and the controls tip but has not dismissed the banner.
struct Flags
{
    bool seenExplainer = true;
    bool seenTip = true;
    bool bannerDismissed = false;
};

// All three keys are written every time, so a state that keeps a default still overwrites whatever
// an earlier picture stored in the process-wide settings.
void applyFlags(const Flags& flags)
{
    Settings& settings = Settings::instance();
    settings.setValue(QString::fromLatin1(AppDelegate::kHasSeenExplainerKey), flags.seenExplainer);
    settings.setValue(QString::fromLatin1(MainColumnView::kHasSeenControlsTipKey), flags.seenTip);
    settings.setValue(QString::fromLatin1(DashboardView::kHasDismissedBannerKey), flags.bannerDismissed);
}

// Both fakes are function-local statics that live for the whole run, so the returned reference
// stays valid; the Wayland flag is set again on every call.
platform::DisplaySession& session(bool wayland)
{
    static FakeDisplaySession x11;
    static FakeDisplaySession waylandSession{};
    waylandSession.wayland = true;
    return wayland ? static_cast<platform::DisplaySession&>(waylandSession) : x11;
}

// The shortcut on a fake grab that another program may already hold.
GlobalHotkeyManager& hotkey(bool taken)
{
    static FakeGlobalShortcut free;
    static FakeGlobalShortcut held;
    // Reassigned on each call, so every picture that asks for a taken shortcut finds the held grab
    // set to answer its next start with a conflict.
    held.nextResult = platform::GlobalShortcut::StartResult::Conflict;
    // The managers keep pointers to the fakes declared above; all four are statics, so those
    // pointers stay valid for the run.
    static GlobalHotkeyManager freeManager(&free);
    static GlobalHotkeyManager heldManager(&held);
    return taken ? heldManager : freeManager;
}

struct Setup
{
    Flags flags = {};
    bool signedIn = true;
    // Applied to the sign-in manager after any stored session has been restored, so a signed-out
    // setup can still be shown as restoring.
    bool restoring = false;
    bool wayland = false;
    // Only when true does the context get the held manager; otherwise it keeps the fixture's own
    // hotkey manager.
    bool shortcutTaken = false;
    // When true, the dashboard is switched to its settings page right after the root view is
    // built.
    bool settings = false;
    // Records added before the view is built.
    std::function<void(GalleryFixture&)> seed = {};
    // Sections opened (by their order in the column) once the view is built.
    QList<int> openSections = {};
};

// The root view over the fixture's stores, with its own sign-in manager (owned by the view):
// signed in or not, restoring or not.
ContentView* rootView(GalleryFixture& fixture, const Setup& setup)
{
    auto secrets = std::make_shared<FakeSecretStore>();
    // The manager starts without a parent and is reparented to the root view at the end, which
    // ties its lifetime to the view.
    auto* auth = new AuthManager(AuthManager::Dependencies{secrets, nullptr, nullptr, BackendConfig{}});
    if (setup.signedIn) {
        const SupabaseSession stored{QStringLiteral("access"), QStringLiteral("refresh"), std::nullopt,
                                     SupabaseUser{QUuid::createUuid(), QStringLiteral("ada@example.com")}};
        // The session is stored under the session account and then restored synchronously through
        // QCoro::waitFor, so the manager is already signed in before any view reads it.
        secrets->put(kSessionAccount, stored.toJsonBytes());
        QCoro::waitFor(auth->restoreSession());
    }
    auth->setIsRestoringSession(setup.restoring);

    // A copy of the fixture's context, so the overrides below touch only this picture's view.
    ViewContext context = fixture.viewContext();
    context.auth = auth;
    context.displaySession = &session(setup.wayland);
    if (setup.shortcutTaken) {
        context.hotkey = &hotkey(true);
    }
    // Sections with the areas' views in them, as the app composes the panel.
    auto* root = new ContentView(context, SidePanelViews::stubs(), DashboardModeViews::stubs(),
                                 AppViews::sectionViews());
    auth->setParent(root);
    return root;
}

// The lambda captures setup by value, so a Setup built as a temporary in the caller stays usable
// when the gallery builds the picture later.
GalleryEntry dashboardEntry(const QString& state, const Setup& setup)
{
    return GalleryEntry{QStringLiteral("dashboard"), QStringLiteral("DashboardView"), state,
                        GallerySizes::mainPanel(), [setup](GalleryFixture& fixture) -> QWidget* {
                            applyFlags(setup.flags);
                            if (setup.seed) {
                                setup.seed(fixture);
                            }
                            ContentView* root = rootView(fixture, setup);
                            root->dashboard()->setShowSettings(setup.settings);
                            // When the dashboard has no main column, the requested sections are
                            // simply skipped.
                            if (MainColumnView* column = root->dashboard()->mainColumn()) {
                                for (const int index : setup.openSections) {
                                    // QList::value returns a null pointer for an index out of
                                    // range, so a wrong index is ignored. Toggling only closed
                                    // sections means a repeated index never closes one again.
                                    CollapsibleSection* section = column->sections().value(index);
                                    if (section && !section->isExpanded()) {
                                        section->toggle();
                                    }
                                }
                            }
                            return root;
                        }};
}

// While the session is restored the panel is its bare background.
GalleryEntry restoringEntry()
{
    GalleryEntry entry =
        dashboardEntry(QStringLiteral("restoring"), Setup{.signedIn = false, .restoring = true});
    // Marks the picture as blank on purpose, since the restoring panel draws only its background.
    entry.blankByDesign = true;
    return entry;
}

Habit habit(const QString& name, HabitColor color)
{
    Habit made;
    made.id = QUuid::createUuid();
    made.name = name;
    made.color = color;
    made.weeklyFrequencyGoal = 5;
    // Every habit here asks for five days a week and is dated 30 days before the fixture clock's
    // now.
    made.createdAt = made.updatedAt = Clock::now().addDays(-30);
    return made;
}

FocusSession finishedSession(const QString& title, int hoursAgo, qint64 minutes)
{
    FocusSession done;
    done.id = QUuid::createUuid();
    done.title = title;
    done.startTime = Clock::now().addSecs(-hoursAgo * 3600);
    done.duration = double(minutes * 60);
    done.endTime = done.startTime.addSecs(minutes * 60);
    done.updatedAt = *done.endTime;
    return done;
}

// A day under way: goals, three habits with one done, tasks with one done, and an hour and a half
// of focus this morning.
void seedDay(GalleryFixture& fixture)
{
    UserSession& user = fixture.session();
    GoalStore& goals = user.goalStore();
    goals.createGoal(QStringLiteral("Run a half marathon"), std::nullopt, QStringLiteral("#FF9500"),
                     Clock::now().addDays(30));
    goals.createGoal(QStringLiteral("Ship Lirn 1.0"), std::nullopt, QStringLiteral("#007AFF"),
                     Clock::now().addDays(3));
    // The task is filed under whichever goal comes first in the store's list.
    const QUuid ship = goals.goals().first().id;
    TaskStore& tasks = user.taskStore();
    tasks.addTask(QStringLiteral("Record the demo video"), AppTask::Priority::medium, Clock::now().addDays(1),
                  QStringLiteral("launch"), ship);
    // The task just added is last in the list; toggling it marks it done.
    tasks.toggleCompletion(tasks.tasks().last().id);
    HabitStore& habits = user.habitStore();
    const Habit run = habit(QStringLiteral("Morning run"), HabitColor::green);
    habits.createHabit(run);
    habits.createHabit(habit(QStringLiteral("Read 20 pages"), HabitColor::blue));
    habits.createHabit(habit(QStringLiteral("Meditate"), HabitColor::purple));
    // Only the run is completed, an hour before now, which leaves two of the three habits open.
    habits.toggleCompletion(run, Clock::now().addSecs(-3600));
    // The store's sessions are replaced outright: 60 minutes ending two hours ago and 30 minutes
    // ending half an hour ago, 90 minutes in all.
    user.focusSessionStore().setSessions({finishedSession(QStringLiteral("Quarterly report draft"), 3, 60),
                                          finishedSession(QStringLiteral("Inbox zero"), 1, 30)});
}

// The day above with a session running 25 minutes, paused or not, and the timer window on or off.
std::function<void(GalleryFixture&)> runningSession(bool paused, bool timerWindow)
{
    // paused and timerWindow are captured by value, so the returned seed outlives this call.
    return [paused, timerWindow](GalleryFixture& fixture) {
        seedDay(fixture);
        Settings::instance().setValue(QString::fromLatin1(FocusControlsView::kShowTimerOverlayKey),
                                      timerWindow);
        FocusSessionStore& store = fixture.session().focusSessionStore();
        store.startSession(QStringLiteral("Deep work"), std::nullopt, std::nullopt);
        // Moving the test clock and then ticking lets the store count the 25 minutes. Pausing
        // comes after the tick, so the paused session shows that time.
        UiTestEnvironment::clock().advanceSeconds(25 * 60);
        store.handleTimerTick();
        if (paused) {
            store.pauseSession();
        }
    };
}

} // namespace

// The day under way a moment into a turn of the wheel: the list's scroll bar shows in the
// column's right padding, clear of the cards.
GalleryEntry scrollingEntry()
{
    GalleryEntry entry = dashboardEntry(QStringLiteral("dayUnderWayScrolling"),
                                        Setup{.seed = seedDay, .openSections = {2, 3}});
    entry.prepareShown = [](QWidget* view) {
        QScrollArea* scroll = static_cast<ContentView*>(view)->dashboard()->mainColumn()->scrollArea();
        // Runs once the view is shown, so the maximum reflects the laid-out list; a maximum of
        // 400, for example, scrolls to 200.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    };
    return entry;
}

QList<GalleryEntry> dashboardGallery()
{
    // Each flag set differs from the defaults in one flag only: the explainer unseen, or the
    // controls tip unseen.
    Flags firstRun;
    firstRun.seenExplainer = false;
    Flags firstColumn;
    firstColumn.seenTip = false;
    return {
        dashboardEntry(QStringLiteral("explainer"), Setup{.flags = firstRun, .signedIn = false}),
        restoringEntry(),
        dashboardEntry(QStringLiteral("signInGate"), Setup{.signedIn = false}),
        dashboardEntry(QStringLiteral("settings"), Setup{.settings = true}),
        dashboardEntry(QStringLiteral("mainColumn"), Setup{}),
        dashboardEntry(QStringLiteral("mainColumnBannerTip"), Setup{.flags = firstColumn, .wayland = true}),
        dashboardEntry(QStringLiteral("bannerTaken"), Setup{.shortcutTaken = true}),
        dashboardEntry(QStringLiteral("dayUnderWay"), Setup{.seed = seedDay, .openSections = {2, 3}}),
        scrollingEntry(),
        dashboardEntry(QStringLiteral("sessionRunning"), Setup{.seed = runningSession(false, false)}),
        dashboardEntry(QStringLiteral("sessionPaused"), Setup{.seed = runningSession(true, false)}),
        dashboardEntry(QStringLiteral("sessionInTimerWindow"), Setup{.seed = runningSession(false, true)}),
        GalleryEntry{QStringLiteral("dashboard"), QStringLiteral("SidePanelFrame"), QStringLiteral("stub"),
                     GallerySizes::sidePanel(SidePanels::addTask),
                     [](GalleryFixture&) -> QWidget* {
                         // A stub frame sized as the add-task panel, with a close action that does
                         // nothing.
                         return new SidePanelFrame(QStringLiteral("New Task"), std::nullopt, [] {});
                     }},
    };
}

} // namespace lirn::test
