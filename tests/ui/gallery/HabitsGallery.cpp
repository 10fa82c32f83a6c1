#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "database/FocusSessionRepository.h"
#include "database/HabitCompletionRepository.h"
#include "stores/HabitStore.h"
#include "ui/components/MomentumBadge.h"
#include "ui/habits/CompactCalendarView.h"
#include "ui/habits/CompactHabitRow.h"
#include "ui/habits/CreateHabitSheet.h"
#include "ui/habits/EditHabitSheet.h"
#include "ui/habits/HabitDetailView.h"
#include "ui/habits/HabitYearGridView.h"
#include "ui/habits/HabitsSectionView.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>

namespace lirn::test {

namespace {

const QSize kHabitsGallerySectionSize = GallerySizes::column(GallerySizes::kSectionContentWidth);
// The detail panel's column, which holds the calendar and the year grid.
const QSize kDetailColumn = GallerySizes::sidePanelColumn(SidePanels::habitDetail);

struct SeedHabit
{
    QString name;
    HabitColor color;
    qint64 weeklyGoal;
    bool autoComplete;
    // Every nth day of the past done (0: never), and today by hand, from focus or not at all.
    int every;
    enum Today
    {
        notDone,
        byHand,
        fromFocus
    } today;
};

const SeedHabit kSeeds[] = {
    {QStringLiteral("Morning run"), HabitColor::green, 5, false, 2, SeedHabit::byHand},
    {QStringLiteral("Read 20 pages"), HabitColor::blue, 7, true, 1, SeedHabit::fromFocus},
    {QStringLiteral("Meditate"), HabitColor::purple, 7, false, 3, SeedHabit::notDone},
    {QStringLiteral("Practice Spanish"), HabitColor::orange, 4, true, 4, SeedHabit::notDone},
    {QStringLiteral("Stretch"), HabitColor::teal, 3, false, 5, SeedHabit::byHand},
    {QStringLiteral("Journal before bed, a page or two"), HabitColor::pink, 6, false, 2, SeedHabit::notDone},
    {QStringLiteral("No sugar"), HabitColor::red, 7, false, 0, SeedHabit::notDone},
};

// A "Reading" session for the habit today, begun hoursAgo, lasting seconds.
QUuid saveReadingToday(GalleryFixture& fixture, const QUuid& habitId, int hoursAgo, qint64 seconds)
{
    FocusSession focus;
    focus.id = QUuid::createUuid();
    focus.title = QStringLiteral("Reading");
    focus.startTime = Clock::now().addSecs(-hoursAgo * 3600);
    focus.endTime = focus.startTime.addSecs(seconds);
    focus.duration = seconds;
    focus.habitId = habitId;
    focus.updatedAt = *focus.endTime;
    FocusSessionRepository(fixture.session().db()).save(focus);
    return focus.id;
}

// The first count seed habits with about fifteen months of history, once per fixture.
QList<Habit> seedHabits(GalleryFixture& fixture, int count)
{
    HabitStore& store = fixture.session().habitStore();
    if (!store.habits().isEmpty()) {
        return store.habits();
    }
    HabitCompletionRepository completions(fixture.session().db());
    const QDate today = DayCalendar::today();
    for (int i = count - 1; i >= 0; --i) {
        const SeedHabit& seed = kSeeds[i];
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = seed.name;
        habit.color = seed.color;
        habit.weeklyFrequencyGoal = seed.weeklyGoal;
        habit.autoCompleteFromFocus = seed.autoComplete;
        habit.targetFocusSeconds = 1800;
        habit.createdAt = DayCalendar::startOfDay(today.addDays(-440));
        habit.updatedAt = habit.createdAt;
        if (i == 1) {
            habit.description = QStringLiteral("Fiction or non-fiction, anything but the news.");
        }
        store.createHabit(habit);
        for (int day = 1; seed.every > 0 && day < 440; ++day) {
            // Gaps now and then, so the grid does not look like a pattern.
            if (day % seed.every == 0 && day % 11 != 0) {
                completions.addCompletion(habit.id,
                                          DayCalendar::startOfDay(today.addDays(-day)).addSecs(9 * 3600));
            }
        }
        if (seed.today != SeedHabit::notDone) {
            std::optional<QUuid> session;
            if (seed.today == SeedHabit::fromFocus) {
                session = saveReadingToday(fixture, habit.id, 3, 1500);
            }
            completions.addCompletion(habit.id, Clock::now().addSecs(-3600), session);
        }
    }
    store.setCompletionVersion(store.completionVersion() + 1);
    return store.habits();
}

GalleryEntry habitsGalleryEntry(const QString& view, const QString& state, QSize size,
                                std::function<QWidget*(GalleryFixture&)> build)
{
    return GalleryEntry{QStringLiteral("habits"), view, state, size, std::move(build)};
}

GalleryEntry sectionEntry(const QString& state, int habits)
{
    return habitsGalleryEntry(QStringLiteral("HabitsSectionView"), state, kHabitsGallerySectionSize,
                              [habits](GalleryFixture& fixture) {
                                  seedHabits(fixture, habits);
                                  return new HabitsSectionView(fixture.viewContext());
                              });
}

GalleryEntry rowEntry(const QString& state, int seed, bool hovered = false)
{
    return habitsGalleryEntry(QStringLiteral("CompactHabitRow"), state, kHabitsGallerySectionSize,
                              [seed, hovered](GalleryFixture& fixture) {
                                  const Habit habit = seedHabits(fixture, std::max(3, seed + 1))[seed];
                                  auto* row = new CompactHabitRow(fixture.viewContext(), habit, false);
                                  if (hovered) {
                                      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                                      QCoreApplication::sendEvent(row, &enter);
                                  }
                                  return row;
                              });
}

GalleryEntry detailEntry(const QString& state, int seed)
{
    return habitsGalleryEntry(QStringLiteral("HabitDetailView"), state,
                              GallerySizes::sidePanel(SidePanels::habitDetail),
                              [seed](GalleryFixture& fixture) {
                                  const Habit habit = seedHabits(fixture, 3)[seed];
                                  return new HabitDetailView(fixture.viewContext(), habit);
                              });
}

Habit seededHabit(GalleryFixture& fixture, const QString& name)
{
    for (const Habit& habit : seedHabits(fixture, 3)) {
        if (habit.name == name) {
            return habit;
        }
    }
    return {};
}

// "Read 20 pages" with a second session today that takes its focus past the daily target.
QWidget* goalReached(GalleryFixture& fixture)
{
    const Habit habit = seededHabit(fixture, QStringLiteral("Read 20 pages"));
    saveReadingToday(fixture, habit.id, 2, 900);
    return new HabitDetailView(fixture.viewContext(), habit);
}

// "Meditate", which does not complete itself from focus, with a session on it today: the Focus
// block with its Today and All time tiles alone.
QWidget* focusWithoutAutoComplete(GalleryFixture& fixture)
{
    const Habit habit = seededHabit(fixture, QStringLiteral("Meditate"));
    saveReadingToday(fixture, habit.id, 2, 1200);
    return new HabitDetailView(fixture.viewContext(), habit);
}

// The confirmation stands in a window of its own in the app, so it is rendered on its own, as the
// detail's "Delete habit" builds it.
QWidget* deleteConfirmation(GalleryFixture& fixture)
{
    auto* detail =
        new HabitDetailView(fixture.viewContext(), seededHabit(fixture, QStringLiteral("Meditate")));
    return dialogOnItsOwn(detail->buildDeleteConfirmation(), detail);
}

QWidget* badgesInARow(GalleryFixture&)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    for (const MomentumState state :
         {MomentumState::building, MomentumState::stable, MomentumState::stalled}) {
        layout->addWidget(new MomentumBadge(state, row));
    }
    layout->addStretch();
    return row;
}

} // namespace

QList<GalleryEntry> habitsGallery()
{
    return {
        habitsGalleryEntry(
            QStringLiteral("CreateHabitSheet"), QStringLiteral("new"),
            GallerySizes::sidePanel(SidePanels::createHabit),
            [](GalleryFixture& fixture) { return new CreateHabitSheet(fixture.viewContext()); }),
        habitsGalleryEntry(QStringLiteral("EditHabitSheet"), QStringLiteral("habit"),
                           GallerySizes::sidePanel(SidePanels::editHabit),
                           [](GalleryFixture& fixture) {
                               return new EditHabitSheet(fixture.viewContext(), seedHabits(fixture, 3)[1]);
                           }),
        sectionEntry(QStringLiteral("empty"), 0),
        sectionEntry(QStringLiteral("three"), 3),
        sectionEntry(QStringLiteral("seven"), 7),
        rowEntry(QStringLiteral("notDone"), 2),
        rowEntry(QStringLiteral("doneByHand"), 0),
        rowEntry(QStringLiteral("fromFocus"), 1),
        rowEntry(QStringLiteral("hovered"), 2, true),
        rowEntry(QStringLiteral("longName"), 5),
        detailEntry(QStringLiteral("withFocus"), 1),
        detailEntry(QStringLiteral("withoutFocus"), 0),
        habitsGalleryEntry(QStringLiteral("HabitDetailView"), QStringLiteral("withoutAutoComplete"),
                           GallerySizes::sidePanel(SidePanels::habitDetail), focusWithoutAutoComplete),
        [] {
            // The year grid and the edit and delete buttons, below the panel's first screen.
            GalleryEntry end = detailEntry(QStringLiteral("scrolledToEnd"), 1);
            end.prepareShown = scrollToEnd;
            return end;
        }(),
        habitsGalleryEntry(QStringLiteral("HabitDetailView"), QStringLiteral("goalReached"),
                           GallerySizes::sidePanel(SidePanels::habitDetail), goalReached),
        habitsGalleryEntry(QStringLiteral("HabitDetailView"), QStringLiteral("deleteConfirmation"), QSize(),
                           deleteConfirmation),
        habitsGalleryEntry(QStringLiteral("MomentumBadge"), QStringLiteral("buildingStableStalled"),
                           kDetailColumn, badgesInARow),
        habitsGalleryEntry(
            QStringLiteral("CompactCalendarView"), QStringLiteral("todayNotDone"), kDetailColumn,
            [](GalleryFixture& fixture) {
                return new CompactCalendarView(&fixture.session().habitStore(),
                                               seededHabit(fixture, QStringLiteral("Meditate")));
            }),
        habitsGalleryEntry(QStringLiteral("CompactCalendarView"), QStringLiteral("now"), kDetailColumn,
                           [](GalleryFixture& fixture) {
                               return new CompactCalendarView(&fixture.session().habitStore(),
                                                              seedHabits(fixture, 3)[0]);
                           }),
        habitsGalleryEntry(QStringLiteral("CompactCalendarView"), QStringLiteral("earlier"), kDetailColumn,
                           [](GalleryFixture& fixture) {
                               auto* calendar = new CompactCalendarView(&fixture.session().habitStore(),
                                                                        seedHabits(fixture, 3)[0]);
                               calendar->changeMonth(-3);
                               return calendar;
                           }),
        habitsGalleryEntry(QStringLiteral("HabitYearGridView"), QStringLiteral("now"), kDetailColumn,
                           [](GalleryFixture& fixture) {
                               return new HabitYearGridView(&fixture.session().habitStore(),
                                                            seedHabits(fixture, 3)[0]);
                           }),
        habitsGalleryEntry(QStringLiteral("HabitYearGridView"), QStringLiteral("earlier"), kDetailColumn,
                           [](GalleryFixture& fixture) {
                               auto* grid = new HabitYearGridView(&fixture.session().habitStore(),
                                                                  seedHabits(fixture, 3)[0]);
                               grid->setYear(grid->year() - 1);
                               return grid;
                           }),
    };
}

} // namespace lirn::test
