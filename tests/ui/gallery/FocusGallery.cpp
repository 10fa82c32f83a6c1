/*
 * Builds the focus gallery pictures: the start-session sheet in several states, and the session
 * timer overlay as a dot, a pill or an expanded card. sheetEntry builds a sheet from the fixture's
 * view context and hands it to a preparation callback. seedChoices fills presets, habits and app
 * groups once per fixture. Overlay entries compute their window size from the same SessionSetup
 * that startSession uses to create tasks, move the test clock and set pause, distraction or goal,
 * so the picture's size matches what it shows. Many entries add prepareShown checks that wait on
 * or assert state after the view appears.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "core/Clock.h"
#include "stores/AppGroupStore.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/FakeClock.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/FocusSessionTimerOverlay.h"
#include "ui/focus/QuickSelectButton.h"
#include "ui/focus/QuickSelectSection.h"
#include "ui/focus/SessionTaskRow.h"
#include "ui/focus/SidewaysRow.h"
#include "ui/focus/StartFocusSessionSheet.h"
#include "ui/focus/TimerCardView.h"
#include "ui/focus/TimerTaskSection.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace lirn::test {

namespace {

void advance(double seconds)
{
    // A dynamic_cast to a reference throws std::bad_cast unless the installed clock is a
    // FakeClock, so these entries need the fake clock in place.
    dynamic_cast<FakeClock&>(Clock::instance()).advanceSeconds(seconds);
}

Habit galleryHabit(const QString& name, HabitColor color, bool autoComplete)
{
    Habit habit;
    habit.id = QUuid::createUuid();
    habit.name = name;
    habit.color = color;
    habit.autoCompleteFromFocus = autoComplete;
    // Every gallery habit carries the same target of 1800 seconds of focus.
    habit.targetFocusSeconds = 1800;
    return habit;
}

// Presets, habits and app groups, once per fixture.
void seedChoices(GalleryFixture& fixture)
{
    UserSession& user = fixture.session();
    // A non-empty habit list marks the fixture as already seeded, so later calls add no duplicate
    // presets or groups.
    if (!user.habitStore().habits().isEmpty()) {
        return;
    }
    // Five presets, saved in this order, fill the quick-select chips.
    for (const char* name : {"Deep Work", "Study Session", "Writing", "Code Review", "Email"}) {
        user.focusSessionPresetStore().savePreset(QString::fromLatin1(name));
    }
    user.habitStore().setHabits({galleryHabit(QStringLiteral("Reading"), HabitColor::teal, true),
                                 galleryHabit(QStringLiteral("Spanish"), HabitColor::orange, false),
                                 galleryHabit(QStringLiteral("Guitar"), HabitColor::purple, true)});
    const QDateTime now = Clock::now();
    // Two groups with fresh ids and both timestamps set to now: one with two applications and one
    // with a single application.
    user.appGroupStore().setGroups(
        {AppGroup{QUuid::createUuid(),
                  QStringLiteral("Social"),
                  {QStringLiteral("a"), QStringLiteral("b")},
                  now,
                  now,
                  {}},
         AppGroup{QUuid::createUuid(), QStringLiteral("Games"), {QStringLiteral("c")}, now, now, {}}});
}

GalleryEntry sheetEntry(const QString& state,
                        std::function<void(GalleryFixture&, StartFocusSessionSheet&)> prepare)
{
    // Sized as the start-focus-session side panel. prepare runs after construction, so it can act
    // on the sheet's own widgets before the picture is taken.
    return {QStringLiteral("focus"), QStringLiteral("StartFocusSessionSheet"), state,
            GallerySizes::sidePanel(SidePanels::startFocusSession),
            [prepare](GalleryFixture& fixture) -> QWidget* {
                auto* sheet = new StartFocusSessionSheet(fixture.viewContext());
                prepare(fixture, *sheet);
                return sheet;
            }};
}

// More habits than the row holds, their chips at its start or scrolled to its end.
GalleryEntry manyHabitsEntry(const QString& state, bool scrolledToEnd)
{
    GalleryEntry entry = sheetEntry(state, [](GalleryFixture& fixture, StartFocusSessionSheet&) {
        seedChoices(fixture);
        HabitStore& habits = fixture.session().habitStore();
        // Appends two habits to the three seeded ones, five in all, more than the row shows at
        // once.
        habits.setHabits(
            habits.habits() +
            QList<Habit>{galleryHabit(QStringLiteral("Practice Spanish"), HabitColor::blue, false),
                         galleryHabit(QStringLiteral("Stretch"), HabitColor::green, true)});
    });
    if (scrolledToEnd) {
        // Scrolling waits until the sheet is shown, because the bar's maximum is known only once
        // the row has its real width.
        entry.prepareShown = [](QWidget* view) {
            QScrollBar* bar = static_cast<StartFocusSessionSheet*>(view)->habitRow()->horizontalScrollBar();
            bar->setValue(bar->maximum());
        };
    }
    return entry;
}

// A new group begun while the installed applications are scanned, a scan of scanMs. A held scan
// lasts as long as its sheet, so that a slow machine cannot picture the list arriving into a
// sheet laid out for the spinner.
GalleryEntry addingDuringScanEntry(const QString& state, int scanMs, bool heldWhileDrawn = false)
{
    return sheetEntry(state,
                      [scanMs, heldWhileDrawn](GalleryFixture& fixture, StartFocusSessionSheet& sheet) {
                          seedChoices(fixture);
                          DistractingAppsManager& apps = DistractingAppsManager::shared();
                          // The shared manager starts no scan while the last picture's one still runs.
                          EXPECT_TRUE(QTest::qWaitFor([&apps] { return !apps.isLoadingApps(); }, 15000))
                              << "the last picture's scan never ended";
                          // Shared by the app source and the destroyed handler below, and atomic
                          // since both read or write it. It starts held only for held scans.
                          const auto held = std::make_shared<std::atomic_bool>(heldWhileDrawn);
                          apps.setInstalledAppSource(std::make_shared<GalleryAppSource>(scanMs, held));
                          apps.loadInstalledApps();
                          // Releasing the flag when the sheet is destroyed lets a held scan end,
                          // so the next picture's wait above can pass.
                          QObject::connect(&sheet, &QObject::destroyed, [held] { *held = false; });
                          // The group editor opens after loading has begun, so the sheet is drawn
                          // while the scan is still under way.
                          sheet.groupState()->startNewGroup();
                      });
}

struct SessionSetup
{
    bool paused = false;
    std::optional<DistractionState> distraction = std::nullopt;
    bool goalReached = false;
    // Two matches the open tasks the fixture already holds, so the default adds none.
    int tasks = 2;
    FocusSessionTimerOverlay::DisplayState state = FocusSessionTimerOverlay::DisplayState::compact;
};

// A session 25 minutes in (an hour and more for the card), in the given condition.
void startSession(GalleryFixture& fixture, const SessionSetup& setup)
{
    UserSession& user = fixture.session();
    FocusSessionStore& store = user.focusSessionStore();
    // A running session is left as it is, so a second build on the same fixture adds no tasks and
    // starts no new session.
    if (!store.currentSession()) {
        TaskStore& tasks = user.taskStore();
        const QList<std::pair<QString, std::optional<AppTask::Priority>>> extra{
            {QStringLiteral("Reply to Maria about the offsite agenda and travel"), AppTask::Priority::medium},
            {QStringLiteral("Review pull request"), AppTask::Priority::low},
            {QStringLiteral("Plan next sprint"), std::nullopt},
            {QStringLiteral("Water the plants"), std::nullopt},
            {QStringLiteral("Update the roadmap"), AppTask::Priority::high}};
        // The fixture holds two open tasks.
        if (setup.tasks == 0) {
            // With zero tasks asked for, the fixture's open tasks are all marked done, leaving the
            // card with none.
            for (const AppTask& task : tasks.incompleteTasks()) {
                tasks.toggleCompletion(task.id);
            }
        }
        // Adds tasks − 2 extras, capped at the five listed. For example, 7 adds five for seven
        // open tasks, 3 adds one, and 0 adds none.
        for (int i = 0; i < setup.tasks - 2 && i < extra.size(); ++i) {
            tasks.addTask(extra[i].first, extra[i].second, std::nullopt, std::nullopt, std::nullopt);
        }
        std::optional<QUuid> habit;
        std::optional<qint64> goal;
        // Only a goal-reached setup gives the session a fresh habit id and a goal of 60.
        if (setup.goalReached) {
            habit = QUuid::createUuid();
            goal = 60;
        }
        store.startSession(QStringLiteral("Deep Work on the quarterly report"), habit, goal);
        // The expanded card is shown 3725 s in, and the other states 1512 s (25 min 12 s) in. The
        // tick afterwards lets the store take up the time, before pause and distraction are
        // applied on top.
        advance(setup.state == FocusSessionTimerOverlay::DisplayState::expanded ? 3725 : 25 * 60 + 12);
        store.handleTimerTick();
        if (setup.paused) {
            store.pauseSession();
        }
        if (setup.distraction) {
            store.setDistractionState(*setup.distraction);
        }
    }
}

// The card's list shows as many whole rows as it has tasks, up to five.
void expectTaskRowsWhole(QWidget* view, const QString& state, int taskCount)
{
    // Counts a row as whole only when its rectangle lies inside both its scroll viewport, two
    // parents up, and the card's contents rectangle.
    const TimerCardView* card = static_cast<FocusSessionTimerOverlay*>(view)->cardView();
    ASSERT_NE(card, nullptr) << state.toStdString();
    int whole = 0;
    for (const SessionTaskRow* row : card->taskSection()->rows()) {
        const QWidget* viewport = row->parentWidget()->parentWidget();
        const QRect inViewport(row->mapTo(viewport, QPoint(0, 0)), row->size());
        const QRect inCard(row->mapTo(card, QPoint(0, 0)), row->size());
        if (viewport->rect().contains(inViewport) && card->contentsRect().contains(inCard)) {
            ++whole;
        }
    }
    // For example, seven tasks expect five whole rows, and three tasks expect three.
    EXPECT_EQ(whole, std::min(taskCount, 5)) << state.toStdString() << ": whole task rows";
}

// The overlay over a session in the setup's condition, in its display state.
QWidget* buildOverlay(GalleryFixture& fixture, const SessionSetup& setup)
{
    startSession(fixture, setup);
    UserSession& user = fixture.session();
    auto* overlay = new FocusSessionTimerOverlay(&user.focusSessionStore(), &user.taskStore());
    if (setup.state == FocusSessionTimerOverlay::DisplayState::dot) {
        // The dot is what the pill becomes away from the pointer; the offscreen pointer rests
        // where the window opens, and would wake it on show.
        QCursor::setPos(-100, -100);
        // Moves the clock five seconds so the overlay has been idle before it is asked to
        // collapse.
        advance(5);
        overlay->collapseIfIdle();
    } else if (setup.state == FocusSessionTimerOverlay::DisplayState::expanded) {
        // One tap turns the compact pill into the expanded card.
        overlay->handleTap();
    }
    return overlay;
}

GalleryEntry overlayEntry(const QString& state, const SessionSetup& setup)
{
    // The distraction banner counts only for a warning or distracted state, not a clear one. These
    // extras, with the state and task count, set the window size, which must match what
    // buildOverlay draws.
    const FocusSessionTimerOverlay::CardExtras extras{
        .goalBanner = setup.goalReached,
        .distractionBanner = setup.distraction && setup.distraction->kind != DistractionState::Kind::clear,
        .pausedLine = setup.paused};
    const QSize size = FocusSessionTimerOverlay::windowSize(setup.state, setup.tasks, extras);
    GalleryEntry entry{QStringLiteral("focus"), QStringLiteral("FocusSessionTimerOverlay"), state, size,
                       [setup](GalleryFixture& fixture) { return buildOverlay(fixture, setup); }};
    if (setup.state == FocusSessionTimerOverlay::DisplayState::expanded) {
        // The whole-row check runs once the card is shown and laid out.
        entry.prepareShown = [state, setup](QWidget* view) { expectTaskRowsWhole(view, state, setup.tasks); };
    } else if (setup.state == FocusSessionTimerOverlay::DisplayState::dot) {
        entry.prepareShown = [state](QWidget* view) {
            // Checks after showing that the overlay is still a dot, which fails if the pointer
            // woke it.
            EXPECT_EQ(static_cast<FocusSessionTimerOverlay*>(view)->displayState(),
                      FocusSessionTimerOverlay::DisplayState::dot)
                << state.toStdString() << ": the pointer woke the dot";
        };
    }
    return entry;
}

} // namespace

QList<GalleryEntry> focusGallery()
{
    using State = FocusSessionTimerOverlay::DisplayState;
    const DistractionState warning = DistractionState::warning(QStringLiteral("Discord"), 4);
    const DistractionState distracted = DistractionState::distracted(QStringLiteral("Discord"));
    return {
        sheetEntry(QStringLiteral("empty"), [](GalleryFixture&, StartFocusSessionSheet&) {}),
        manyHabitsEntry(QStringLiteral("manyHabits"), false),
        manyHabitsEntry(QStringLiteral("manyHabitsScrolledToEnd"), true),
        sheetEntry(QStringLiteral("choices"),
                   [](GalleryFixture& fixture, StartFocusSessionSheet& sheet) {
                       seedChoices(fixture);
                       sheet.nameField()->setText(QStringLiteral("Deep Work"));
                       sheet.selectHabit(fixture.session().habitStore().habits().first().id);
                       sheet.groupState()->chooseGroup(fixture.session().appGroupStore().groups().first().id);
                   }),
        [] {
            // The pointer over the second preset, whose × then shows.
            GalleryEntry entry =
                sheetEntry(QStringLiteral("presetHovered"),
                           [](GalleryFixture& fixture, StartFocusSessionSheet&) { seedChoices(fixture); });
            entry.prepareShown = [](QWidget* view) {
                // Hovers the second chip, so at least two presets must be seeded.
                static_cast<StartFocusSessionSheet*>(view)->quickSelect()->chips().at(1)->setHovered(true);
            };
            return entry;
        }(),
        [] {
            GalleryEntry entry = sheetEntry(QStringLiteral("adding"),
                                            [](GalleryFixture& fixture, StartFocusSessionSheet& sheet) {
                                                seedChoices(fixture);
                                                sheet.quickSelect()->togglePresetEntry();
                                                sheet.groupState()->startNewGroup();
                                            });
            // The opened field takes the focus a moment after it opens.
            entry.prepareShown = [](QWidget* view) {
                const QLineEdit* field =
                    static_cast<StartFocusSessionSheet*>(view)->quickSelect()->presetField();
                // Waits up to two seconds for the preset field to take the focus, and fails if it
                // never does.
                EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000))
                    << "the preset field never took the focus";
            };
            return entry;
        }(),
        addingDuringScanEntry(QStringLiteral("addingWhileLoading"), 0, true),
        [] {
            // Opened while the scan runs, shown once the list has come.
            GalleryEntry entry = addingDuringScanEntry(QStringLiteral("addingListArrived"), 200);
            entry.prepareShown = [](QWidget*) {
                // Waits up to five seconds for the 200 ms scan to end, then processes pending
                // events so the sheet shows the list before it is drawn.
                EXPECT_TRUE(
                    QTest::qWaitFor([] { return !DistractingAppsManager::shared().isLoadingApps(); }, 5000))
                    << "the fake application list never arrived";
                QCoreApplication::processEvents();
            };
            return entry;
        }(),
        overlayEntry(QStringLiteral("dot"), {.state = State::dot}),
        overlayEntry(QStringLiteral("dot-paused"), {.paused = true, .state = State::dot}),
        overlayEntry(QStringLiteral("dot-warned"), {.distraction = warning, .state = State::dot}),
        overlayEntry(QStringLiteral("dot-goal-reached"), {.goalReached = true, .state = State::dot}),
        overlayEntry(QStringLiteral("pill-running"), {}),
        overlayEntry(QStringLiteral("pill-paused"), {.paused = true}),
        overlayEntry(QStringLiteral("pill-warned"), {.distraction = warning}),
        overlayEntry(QStringLiteral("pill-distracted"), {.distraction = distracted}),
        overlayEntry(QStringLiteral("pill-goal-reached"), {.goalReached = true}),
        overlayEntry(QStringLiteral("card-no-tasks"), {.tasks = 0, .state = State::expanded}),
        overlayEntry(QStringLiteral("card-3-tasks"), {.tasks = 3, .state = State::expanded}),
        overlayEntry(QStringLiteral("card-7-tasks"), {.tasks = 7, .state = State::expanded}),
        [] {
            // Turned to the last task: the top edge fades where the first ones went.
            GalleryEntry entry = overlayEntry(QStringLiteral("card-7-tasksScrolledToEnd"),
                                              {.tasks = 7, .state = State::expanded});
            entry.prepareShown = [](QWidget* view) {
                const TimerTaskSection* section =
                    static_cast<FocusSessionTimerOverlay*>(view)->cardView()->taskSection();
                auto* list = qobject_cast<QAbstractScrollArea*>(
                    section->rows().first()->parentWidget()->parentWidget()->parentWidget());
                ASSERT_NE(list, nullptr);
                // At the bottom of the list, rows are hidden above the view and none below it.
                list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
                EXPECT_TRUE(section->hasMoreAbove());
                EXPECT_FALSE(section->hasMoreBelow());
            };
            return entry;
        }(),
        overlayEntry(QStringLiteral("card-banners"),
                     {.distraction = warning, .goalReached = true, .tasks = 2, .state = State::expanded}),
        overlayEntry(QStringLiteral("card-goal-reached"),
                     {.goalReached = true, .tasks = 2, .state = State::expanded}),
        overlayEntry(QStringLiteral("card-warned"),
                     {.distraction = warning, .tasks = 2, .state = State::expanded}),
        overlayEntry(QStringLiteral("card-distracted"),
                     {.distraction = distracted, .tasks = 2, .state = State::expanded}),
        overlayEntry(QStringLiteral("card-paused"), {.paused = true, .tasks = 2, .state = State::expanded}),
    };
}

} // namespace lirn::test
