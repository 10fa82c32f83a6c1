/*
 * Builds the focus area's gallery entries: the list of past sessions, single rows, a session's
 * summary, a habit's result block, the app-group editor and the session filter panel, each in
 * named states. Helpers make sessions that open with a start event, fill the fixture's session and
 * habit stores, and then build each view from the fixture's view context, so every view is built
 * over data already in place. The session times all sit around one fixed day, with the running row
 * timed back from ten o'clock on it. The app-group editor gets its own apps manager, whose scan
 * can be held by a shared flag until the picture's box is destroyed, so a loading picture does not
 * depend on render speed.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "core/Clock.h"
#include "platform/InstalledAppSource.h"
#include "stores/AppGroupStore.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "support/FakeClock.h"
#include "ui/components/FilledButton.h"
#include "ui/focus/AppGroupEditorContainer.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/AppGroupEditorView.h"
#include "ui/focus/FocusSessionFilterPanel.h"
#include "ui/focus/FocusSessionRowView.h"
#include "ui/focus/FocusSessionSummaryView.h"
#include "ui/focus/FocusSessionsSectionView.h"
#include "ui/focus/HabitResultBlock.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace lirn::test {

namespace {

using Type = FocusSessionEvent::EventType;

// Only the delete-confirmation entry uses this size.
const QSize kDetailSize = GallerySizes::sidePanel(SidePanels::sessionDetail);
// Used whole by the summary entries and, less twice kSummaryPadding, as the habit result block's
// column width.
const QSize kSummarySize = GallerySizes::sidePanel(SidePanels::sessionSummary);
// The summary's column, which holds the habit's result.
constexpr int kSummaryPadding = 20;
// Height 0: the view takes the height it wants at this width.
const QSize kSectionSize = GallerySizes::column(GallerySizes::kSectionContentWidth);
// The start sheet's column, which holds the app-group editor.
const QSize kSheetColumn =
    GallerySizes::column(GallerySizes::sidePanel(SidePanels::startFocusSession).width() - 2 * 20);

// A session with a single sessionStarted event and a fresh id, ending seconds after start; 3725
// gives an end 3725000 ms after start, one hour, two minutes and five seconds.
FocusSession focusHistoryGallerySession(const QString& title, const QDateTime& start, double seconds)
{
    FocusSession shown;
    shown.id = QUuid::createUuid();
    shown.title = title;
    shown.startTime = start;
    shown.endTime = start.addMSecs(qint64(seconds * 1000));
    shown.duration = seconds;
    shown.updatedAt = start;
    shown.events.append({QUuid::createUuid(), start, Type::sessionStarted, std::nullopt});
    return shown;
}

// The event's time is secondsIn seconds after the session's start, so 1800 lands thirty minutes
// in.
void addEvent(FocusSession& shown, Type type, qint64 secondsIn,
              std::optional<FocusSessionEvent::Metadata> metadata = {})
{
    shown.events.append({QUuid::createUuid(), shown.startTime.addSecs(secondsIn), type, std::move(metadata)});
}

// Today's three sessions, yesterday's two and a week of older ones, newest first.
void seedSessions(GalleryFixture& fixture, int olderDays = 6)
{
    // Today's sessions start at 8:15, 7:30 and 6:45, and yesterday's at 19:00 and 14:20.
    QList<FocusSession> sessions;
    sessions.append(focusHistoryGallerySession(QStringLiteral("Quarterly report draft"),
                                               localTime(2026, 2, 10, 8, 15), 3725));
    sessions.append(
        focusHistoryGallerySession(QStringLiteral("Inbox zero"), localTime(2026, 2, 10, 7, 30), 754.9));
    FocusSession paused = focusHistoryGallerySession(
        QStringLiteral("Reading: Designing Data-Intensive Applications, chapter 7"),
        localTime(2026, 2, 10, 6, 45), 1520);
    // Marks this one paused, so the list also shows a paused row.
    paused.isPaused = true;
    sessions.append(paused);
    sessions.append(
        focusHistoryGallerySession(QStringLiteral("Spanish practice"), localTime(2026, 2, 9, 19), 1800));
    sessions.append(
        focusHistoryGallerySession(QStringLiteral("Code review"), localTime(2026, 2, 9, 14, 20), 2640));
    // Older days run from 2 up to 2 + olderDays - 1; day 2 gets 3000 + 120 = 3120 s, and olderDays
    // 60 reaches back 61 days.
    for (int day = 2; day < 2 + olderDays; ++day) {
        sessions.append(focusHistoryGallerySession(QStringLiteral("Deep work"),
                                                   localTime(2026, 2, 10, 9).addDays(-day), 3000 + day * 60));
    }
    // The whole list goes to the store in one call, after every session is built.
    fixture.session().focusSessionStore().setSessions(sessions);
}

// The id is set before createHabit, so callers can link sessions and events to the returned copy;
// target 1800 s is thirty minutes.
Habit focusHistoryGalleryAddHabit(GalleryFixture& fixture)
{
    Habit habit;
    habit.id = QUuid::createUuid();
    habit.name = QStringLiteral("Read every day");
    habit.color = HabitColor::purple;
    habit.targetFocusSeconds = 1800;
    // Forty days before the clock the fixture reset, so the habit has a history before the shown
    // sessions.
    habit.createdAt = habit.updatedAt = Clock::now().addDays(-40);
    fixture.session().habitStore().createHabit(habit);
    return habit;
}

// A focusHistoryGallerySession with every kind of event and, when given, its habit.
FocusSession fullSession(const std::optional<Habit>& habit)
{
    // Events are rebuilt in time order: milestone at 1800 s, distraction at 1900, a pause from
    // 2100 to 2400, a task at 2600, the habit at 2700, the hour at 3600, and the end at 4025,
    // which is the 3725 s duration plus the 300 s paused.
    FocusSession shown = focusHistoryGallerySession(QStringLiteral("Quarterly report draft"),
                                                    localTime(2026, 2, 10, 8, 15), 3725);
    shown.events.clear();
    shown.events.append({QUuid::createUuid(), shown.startTime, Type::sessionStarted, std::nullopt});
    addEvent(shown, Type::milestone30Min, 1800);
    // The inner braces build the metadata map with one key; the outer ones wrap it in the
    // optional.
    addEvent(shown, Type::distractingAppOpened, 1900, {{{QStringLiteral("app"), QStringLiteral("Chat")}}});
    addEvent(shown, Type::sessionPaused, 2100);
    addEvent(shown, Type::sessionResumed, 2400);
    addEvent(
        shown, Type::taskCompleted, 2600,
        {{{QStringLiteral("title"), QStringLiteral("Send the revenue table to finance before the review")}}});
    // The habit is linked twice: through habitId and through a habitCompleted event carrying its
    // id as a string.
    if (habit) {
        shown.habitId = habit->id;
        addEvent(shown, Type::habitCompleted, 2700, {{{QStringLiteral("habitId"), habit->id.toString()}}});
    }
    addEvent(shown, Type::milestone60Min, 3600);
    addEvent(shown, Type::sessionEnded, 4025);
    return shown;
}

// completed counts only with withHabit; the completion falls at 8:45, thirty minutes into the
// session.
QWidget* summary(GalleryFixture& fixture, bool withHabit, bool completed)
{
    std::optional<Habit> habit;
    if (withHabit) {
        habit = focusHistoryGalleryAddHabit(fixture);
        if (completed) {
            fixture.session().habitStore().toggleCompletion(*habit, localTime(2026, 2, 10, 8, 45));
        }
    }
    return new FocusSessionSummaryView(fullSession(habit), fixture.viewContext());
}

// Sessions and the selected date are set before the view is constructed; an empty day clears the
// selection, as the "all" entry uses.
QWidget* section(GalleryFixture& fixture, std::optional<QDateTime> day, bool seeded, int olderDays = 6)
{
    if (seeded) {
        seedSessions(fixture, olderDays);
    }
    fixture.session().focusSessionStore().setSelectedDate(day);
    return new FocusSessionsSectionView(fixture.viewContext());
}

// For hovered, the row is shown first and then sent an enter event at 4,4 in local, window and
// screen coordinates, as the pointer would send on entering.
QWidget* row(const FocusSession& shown, bool hovered)
{
    auto* view = new FocusSessionRowView(shown, {});
    if (hovered) {
        view->show();
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(view, &enter);
    }
    return view;
}

// Always seeds the default six older days; the panel is given the gallery's day as its own date.
QWidget* filter(GalleryFixture& fixture, std::optional<QDateTime> day)
{
    seedSessions(fixture);
    fixture.session().focusSessionStore().setSelectedDate(day);
    return new FocusSessionFilterPanel(fixture.viewContext(), QDate(2026, 2, 10));
}

// The editor open in its box, over a scan that has ended (or, loading, one still running), with
// three picks under the name given.
QWidget* groupEditor(GalleryFixture& fixture, bool loading, const QString& search,
                     const QString& name = QStringLiteral("Leisure"))
{
    // The state and manager start without a parent and are handed to the box below, so both are
    // deleted with it.
    auto* state = new AppGroupEditorState();
    auto* apps = new DistractingAppsManager();
    // While loading, the scan lasts as long as the picture does.
    const auto held = std::make_shared<std::atomic_bool>(loading);
    // With loading true the source's scan keeps looping while the flag stays set, bounded by the
    // source itself.
    apps->setInstalledAppSource(std::make_shared<GalleryAppSource>(0, held));
    apps->loadInstalledApps();
    // Once loaded, waits up to two seconds for the manager to report the change in its loading
    // state, so the editor is built over a finished list.
    if (!loading) {
        QSignalSpy done(apps, &DistractingAppsManager::isLoadingAppsChanged);
        done.wait(2000);
    }
    // A QPointer, so the view's factory sees null instead of a dangling store if the store goes
    // first.
    QPointer<AppGroupStore> store = &fixture.session().appGroupStore();
    auto* box = new AppGroupEditorContainer(
        state, [state, store, apps] { return new AppGroupEditorView(state, store, apps); });
    state->setParent(box);
    apps->setParent(box);
    // Clears the flag when the box is destroyed, which lets a held scan finish.
    QObject::connect(box, &QObject::destroyed, [held] { *held = false; });
    // A loading editor gets only the new group; name, picks and search are set only over a
    // finished list.
    state->startNewGroup();
    if (!loading) {
        state->setNewGroupName(name);
        // Three of the gallery source's app ids, built there as the fixed prefix plus the
        // lower-cased, space-free name.
        for (const char* id : {"org.example.slack", "org.example.steam", "org.example.spotify"}) {
            state->toggleBundleID(QString::fromLatin1(id));
        }
        state->setGroupSearchText(search);
    }
    return box;
}

} // namespace

// Sessions shared by several entries are built once here and captured by value in each builder.
QList<GalleryEntry> focusHistoryGallery()
{
    const QString area = QStringLiteral("focus");
    const QDateTime today = localTime(2026, 2, 10, 10);
    // Started 1500 s, twenty-five minutes, before ten o'clock, with no end time, so its row shows
    // as still running.
    FocusSession running =
        focusHistoryGallerySession(QStringLiteral("Writing the launch post"), today.addSecs(-1500), 0);
    running.endTime.reset();
    FocusSession paused =
        focusHistoryGallerySession(QStringLiteral("Spanish practice"), localTime(2026, 2, 9, 19), 1800);
    paused.isPaused = true;
    const FocusSession ended =
        focusHistoryGallerySession(QStringLiteral("Inbox zero"), localTime(2026, 2, 10, 7, 30), 754.9);
    const QSize rowSize = kSectionSize;
    // Each entry gives area, view, state, size and builder; a fifth item, scrollToEnd, runs only
    // once the view is shown.
    return {
        {area, "FocusSessionsSectionView", "all", kSectionSize,
         [](GalleryFixture& f) { return section(f, {}, true); }},
        {area, "FocusSessionsSectionView", "today", kSectionSize,
         [today](GalleryFixture& f) { return section(f, today, true); }},
        {area, "FocusSessionsSectionView", "empty", kSectionSize,
         [](GalleryFixture& f) { return section(f, {}, false); }},
        {area, "FocusSessionsSectionView", "emptyDay", kSectionSize,
         [](GalleryFixture& f) { return section(f, localTime(2026, 1, 5, 12), true); }},
        // Scrolled to its oldest rows: the top of a long list looks as "all" does.
        {area, "FocusSessionsSectionView", "many", kSectionSize,
         [](GalleryFixture& f) { return section(f, {}, true, 60); }, scrollToEnd},
        {area, "FocusSessionsSectionView", "noneToday", kSectionSize,
         [today](GalleryFixture& f) {
             // The one session lies on the day before the selected one, and seeding is off, so the
             // chosen day holds nothing.
             f.session().focusSessionStore().setSessions({focusHistoryGallerySession(
                 QStringLiteral("Spanish practice"), localTime(2026, 2, 9, 19), 1800)});
             return section(f, today, false);
         }},
        {area, "FocusSessionsSectionView", "single", kSectionSize,
         [](GalleryFixture& f) {
             // A single session with no date selected.
             f.session().focusSessionStore().setSessions({focusHistoryGallerySession(
                 QStringLiteral("Inbox zero"), localTime(2026, 2, 10, 7, 30), 754.9)});
             return section(f, {}, false);
         }},
        {area, "FocusSessionRowView", "ended", rowSize,
         [ended](GalleryFixture&) { return row(ended, false); }},
        {area, "FocusSessionRowView", "hovered", rowSize,
         [ended](GalleryFixture&) { return row(ended, true); }},
        {area, "FocusSessionRowView", "paused", rowSize,
         [paused](GalleryFixture&) { return row(paused, false); }},
        {area, "FocusSessionRowView", "running", rowSize,
         [running](GalleryFixture&) { return row(running, false); }},
        {area, "FocusSessionSummaryView", "noHabit", kSummarySize,
         [](GalleryFixture& f) { return summary(f, false, false); }},
        {area, "FocusSessionSummaryView", "habitCompleted", kSummarySize,
         [](GalleryFixture& f) { return summary(f, true, true); }},
        {area, "FocusSessionSummaryView", "habitNotCompleted", kSummarySize,
         [](GalleryFixture& f) { return summary(f, true, false); }},
        {area, "FocusSessionSummaryView", "scrolledToDone", kSummarySize,
         [](GalleryFixture& f) { return summary(f, true, true); }, scrollToEnd},
        {area, "FocusSessionSummaryView", "oneEvent", kSummarySize,
         [ended](GalleryFixture& f) -> QWidget* {
             // This session holds only its start event.
             return new FocusSessionSummaryView(ended, f.viewContext());
         }},
        {area, "FocusSessionSummaryView", "deleteConfirmation", kDetailSize,
         [](GalleryFixture& f) {
             // summary always returns a FocusSessionSummaryView, so the cast back holds; the click
             // runs before the picture is shown.
             auto* view = static_cast<FocusSessionSummaryView*>(summary(f, false, false));
             view->deleteButton()->click();
             return static_cast<QWidget*>(view);
         }},
        {area, "HabitResultBlock", "checking",
         GallerySizes::column(kSummarySize.width() - 2 * kSummaryPadding),
         [](GalleryFixture& f) { return new HabitResultBlock(focusHistoryGalleryAddHabit(f)); }},
        {area, "AppGroupEditorView", "loading", kSheetColumn,
         [](GalleryFixture& f) { return groupEditor(f, true, {}); }},
        {area, "AppGroupEditorView", "picks", kSheetColumn,
         [](GalleryFixture& f) { return groupEditor(f, false, {}); }},
        {area, "AppGroupEditorView", "search", kSheetColumn,
         [](GalleryFixture& f) { return groupEditor(f, false, QStringLiteral("s")); }},
        // "Save Group" disabled beside a live "Cancel".
        {area, "AppGroupEditorView", "noName", kSheetColumn,
         [](GalleryFixture& f) { return groupEditor(f, false, {}, QString()); }},
        {area, "FocusSessionFilterPanel", "noDate", GallerySizes::sidePanel(SidePanels::focusFilter),
         [](GalleryFixture& f) { return filter(f, {}); }},
        {area, "FocusSessionFilterPanel", "dayWithSessions", GallerySizes::sidePanel(SidePanels::focusFilter),
         [](GalleryFixture& f) { return filter(f, localTime(2026, 2, 9, 10)); }},
    };
}

} // namespace lirn::test
