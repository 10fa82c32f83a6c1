/*
 * Builds the gallery entries for the analytics panel, its momentum explainer and popover, and its
 * summary cards. The seeding helpers write habits with streaks, focus sessions, a completed task
 * and goals through the fixture's stores and repository. They load the analytics store last, so
 * its figures cover everything written. Cards are wrapped in ColumnWidth so they render at the
 * panel's column width and as tall as their layout asks; the explainer is wrapped in FixedSize at
 * a given height. seedWithData writes once per fixture and only reloads on later calls, while
 * seedScoredDay writes on every call.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "analytics/AnalyticsStore.h"
#include "core/Clock.h"
#include "core/UuidText.h"
#include "database/FocusSessionRepository.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "ui/analytics/AnalyticsView.h"
#include "ui/analytics/DailyMomentumSection.h"
#include "ui/analytics/ExplainerPopover.h"
#include "ui/analytics/GoalProgressSection.h"
#include "ui/analytics/LifetimeStatsSection.h"
#include "ui/analytics/MomentumExplainerView.h"
#include "ui/analytics/WeeklySummarySection.h"

#include <QVBoxLayout>

namespace lirn::test {

namespace {

const QString kArea = QStringLiteral("analytics");
// The panel's column.
const int kCardWidth = GallerySizes::sidePanelColumn(SidePanels::analytics).width();

// Holds a view at a size of its own.
class FixedSize : public QWidget
{
public:
    // Fixes the size and reports the same size as its hint, so anything asking for its size hint
    // gets this size. The view fills it with no margins.
    FixedSize(QWidget* view, QSize size)
        : m_size(size)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        setFixedSize(size);
    }

    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// Holds a card at the column's width, as tall as the card needs there.
class ColumnWidth : public QWidget
{
public:
    // Only the width is fixed; the height comes from sizeHint.
    explicit ColumnWidth(QWidget* card)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        setFixedWidth(kCardWidth);
    }

    QSize sizeHint() const override
    {
        // A card whose layout trades height for width, such as one with wrapping text, is measured
        // at the column width. Any other card falls back to the layout's natural height.
        return QSize(kCardWidth, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kCardWidth)
                                                               : layout()->totalSizeHint().height());
    }
};

// Marks completions on today and on each of the streakDays - 1 days before it, counting back from
// Clock::now. A streakDays of 12 gives today and the eleven days before; 0 gives none.
Habit addHabit(HabitStore& habits, const QString& name, HabitColor color, qint64 weeklyGoal, int streakDays)
{
    Habit habit;
    habit.id = UuidText::create();
    habit.name = name;
    habit.color = color;
    habit.weeklyFrequencyGoal = weeklyGoal;
    habits.createHabit(habit);
    const QDateTime now = Clock::now();
    for (int day = 0; day < streakDays; ++day) {
        habits.toggleCompletion(habit, now.addDays(-day));
    }
    return habit;
}

// Starts the session on the hour, daysAgo days back, in the time zone of Clock::now, and stores
// the duration in seconds. addSession(sessions, 0, 8, 95, 300) runs today from 08:00 to 09:35 with
// 300 seconds of distraction.
void addSession(FocusSessionRepository& sessions, int daysAgo, int hour, qint64 minutes, qint64 distraction)
{
    const QDateTime day = Clock::now().addDays(-daysAgo);
    FocusSession session;
    session.id = UuidText::create();
    session.title = QStringLiteral("Deep work");
    session.startTime = QDateTime(day.date(), QTime(hour, 0), day.timeZone());
    session.endTime = session.startTime.addSecs(minutes * 60);
    session.duration = double(minutes * 60);
    session.distractionTimeSeconds = distraction;
    // endTime was set two lines above, so the optional holds a value here.
    session.updatedAt = *session.endTime;
    sessions.insert(session);
}

// dueInDays counts from Clock::now: a negative value gives a due time already past, 0 gives now,
// and nullopt gives no due date.
void addGoal(GoalStore& goals, const QString& title, const QString& color, std::optional<int> dueInDays)
{
    const std::optional<QDateTime> due =
        dueInDays ? std::optional(Clock::now().addDays(*dueInDays)) : std::optional<QDateTime>();
    goals.createGoal(title, std::nullopt, color, due);
}

// Habits with running streaks, focus today and on earlier days of this and last week, a completed
// task and open goals at every urgency; then the figures loaded as the panel would.
void seedWithData(GalleryFixture& fixture)
{
    UserSession& user = fixture.session();
    HabitStore& habits = user.habitStore();
    // One fixture serves the light and the dark rendering.
    if (!habits.habits().isEmpty()) {
        // A repeat call only reloads the figures over the habits already written, so every
        // rendering starts from loaded figures.
        user.analyticsStore().load(habits.habits());
        return;
    }
    // The last argument is the streak length in days, running from 12 down to 0 for a habit with
    // no streak.
    addHabit(habits, QStringLiteral("Read 20 pages"), HabitColor::orange, 7, 12);
    addHabit(habits, QStringLiteral("Morning run"), HabitColor::green, 3, 3);
    addHabit(habits, QStringLiteral("Meditate"), HabitColor::purple, 7, 5);
    addHabit(habits, QStringLiteral("Practise Spanish"), HabitColor::blue, 5, 2);
    addHabit(habits, QStringLiteral("Stretch"), HabitColor::teal, 7, 0);

    // Sessions land on days 0 and 1 and then days 8 and 9, two of them with distraction. The store
    // reloads after these direct inserts.
    FocusSessionRepository sessions(user.db());
    addSession(sessions, 0, 8, 95, 300);
    addSession(sessions, 1, 9, 50, 0);
    addSession(sessions, 8, 14, 120, 600);
    addSession(sessions, 9, 10, 40, 0);
    user.focusSessionStore().loadSessions();

    TaskStore& tasks = user.taskStore();
    // Relies on the fixture holding at least one task; its first task is toggled.
    tasks.toggleCompletion(tasks.tasks().first().id);

    GoalStore& goals = user.goalStore();
    // The goals are due in 40 days, in 2 days, 3 days ago, never and now. One colour text is not
    // in the hex form that the others use.
    addGoal(goals, QStringLiteral("Run a half marathon"), QStringLiteral("#22C55E"), 40);
    addGoal(goals, QStringLiteral("Finish the quarterly report for the board and the investors"),
            QStringLiteral("#3B82F6"), 2);
    addGoal(goals, QStringLiteral("Renew passport"), QStringLiteral("#EF4444"), -3);
    addGoal(goals, QStringLiteral("Learn to juggle"), QStringLiteral("not a colour"), std::nullopt);
    addGoal(goals, QStringLiteral("Plan the trip"), QStringLiteral("#A855F7"), 0);

    // Loaded last, after the habits, sessions, task and goals are all written.
    user.analyticsStore().load(habits.habits());
}

void seedEmpty(GalleryFixture& fixture)
{
    // Writes nothing and only loads the figures over what the fixture already holds.
    fixture.session().analyticsStore().load(fixture.session().habitStore().habits());
}

// A day that scores in one colour band: habitsDone of habitsTotal habits done today, focusMinutes
// of focus this morning and tasksDone tasks completed.
struct ScoredDay
{
    int habitsDone;
    int habitsTotal;
    qint64 focusMinutes;
    int tasksDone;
};

// Has no guard, so each call adds habits named Habit 1 up to Habit N. With {1, 4, 30, 0} it writes
// four habits, of which only Habit 1 is done today, one 30-minute session from 06:00, and no
// tasks.
void seedScoredDay(GalleryFixture& fixture, const ScoredDay& day)
{
    UserSession& user = fixture.session();
    HabitStore& habits = user.habitStore();
    for (int i = 0; i < day.habitsTotal; ++i) {
        addHabit(habits, QStringLiteral("Habit %1").arg(i + 1), HabitColor::blue, 7,
                 i < day.habitsDone ? 1 : 0);
    }
    FocusSessionRepository sessions(user.db());
    addSession(sessions, 0, 6, day.focusMinutes, 0);
    user.focusSessionStore().loadSessions();
    TaskStore& tasks = user.taskStore();
    for (int i = 0; i < day.tasksDone; ++i) {
        // Each pass completes the first task that is still incomplete, so the fixture needs at
        // least tasksDone incomplete tasks.
        tasks.toggleCompletion(tasks.incompleteTasks().first().id);
    }
    user.analyticsStore().load(habits.habits());
}

GalleryEntry scoreEntry(const QString& state, const ScoredDay& day)
{
    // Captures the ScoredDay by value and wraps the card in ColumnWidth.
    return GalleryEntry{kArea, QStringLiteral("DailyMomentumSection"), state, QSize(),
                        [day](GalleryFixture& fixture) -> QWidget* {
                            seedScoredDay(fixture, day);
                            return new ColumnWidth(new DailyMomentumSection(fixture.viewContext()));
                        }};
}

template<typename Card>
GalleryEntry analyticsGalleryCardEntry(const QString& view, const QString& state, bool withData)
{
    return GalleryEntry{kArea, view, state, QSize(), [withData](GalleryFixture& fixture) -> QWidget* {
                            // Both seeders return void, so the conditional only picks which one
                            // runs.
                            withData ? seedWithData(fixture) : seedEmpty(fixture);
                            return new ColumnWidth(new Card(fixture.viewContext()));
                        }};
}

template<typename Card> QList<GalleryEntry> cardEntries(const QString& view)
{
    // Each card type gets a data state and an empty state.
    return {analyticsGalleryCardEntry<Card>(view, QStringLiteral("data"), true),
            analyticsGalleryCardEntry<Card>(view, QStringLiteral("empty"), false)};
}

GalleryEntry panelEntry(const QString& state, bool withData,
                        AnalyticsTimeRange range = AnalyticsTimeRange::week, bool toEnd = false)
{
    GalleryEntry entry{kArea, QStringLiteral("AnalyticsView"), state,
                       GallerySizes::sidePanel(SidePanels::analytics),
                       [withData, range](GalleryFixture& fixture) -> QWidget* {
                           // Seeding is skipped for the empty states; the range is chosen on the
                           // view after it is built.
                           if (withData) {
                               seedWithData(fixture);
                           }
                           auto* view = new AnalyticsView(fixture.viewContext());
                           view->selectTimeRange(range);
                           return view;
                       }};
    // Only the toEnd entries get scrollToEnd as prepareShown.
    if (toEnd) {
        entry.prepareShown = scrollToEnd;
    }
    return entry;
}

// The explainer in its popover, hung below an info button at the top of the screen so that it has
// the room to show whole. The popover is a window of its own in the app, so it is drawn on its own.
QWidget* explainerPopover(GalleryFixture&)
{
    // The anchor is a parentless widget that is never shown; only its geometry, 160 px in at the
    // top edge, is given to showAt.
    auto* anchor = new QWidget;
    anchor->setGeometry(160, 0, 24, 24);
    auto* popover = new ExplainerPopover;
    // The anchor has no parent, so this connection deletes it when the popover is destroyed.
    QObject::connect(popover, &QObject::destroyed, [anchor] { delete anchor; });
    // The flags change before showAt because in Qt changing a window's flags hides it. Qt::Widget
    // makes the popover an ordinary widget that the gallery can draw.
    popover->setWindowFlags(Qt::Widget);
    popover->showAt(anchor);
    return popover;
}

} // namespace

QList<GalleryEntry> analyticsGallery()
{
    QList<GalleryEntry> entries{
        panelEntry(QStringLiteral("panel"), true),
        panelEntry(QStringLiteral("end"), true, AnalyticsTimeRange::week, true),
        panelEntry(QStringLiteral("30D"), true, AnalyticsTimeRange::month),
        panelEntry(QStringLiteral("3M"), true, AnalyticsTimeRange::quarter),
        panelEntry(QStringLiteral("empty"), false),
        panelEntry(QStringLiteral("emptyEnd"), false, AnalyticsTimeRange::week, true),
        GalleryEntry{kArea, QStringLiteral("MomentumExplainerView"), QStringLiteral("default"), QSize(),
                     [](GalleryFixture&) -> QWidget* {
                         auto* explainer = new MomentumExplainerView;
                         // Sized to the explainer's ideal height so that it shows whole.
                         return new FixedSize(explainer,
                                              QSize(MomentumExplainerView::kWidth, explainer->idealHeight()));
                     }},
        // A popover held short by the screen, read to its end.
        GalleryEntry{
            kArea, QStringLiteral("MomentumExplainerView"), QStringLiteral("shortScrolledToEnd"), QSize(),
            [](GalleryFixture&) -> QWidget* {
                // Held at 320 px tall, with scrollToEnd passed positionally as this entry's
                // prepareShown.
                return new FixedSize(new MomentumExplainerView, QSize(MomentumExplainerView::kWidth, 320));
            },
            scrollToEnd},
    };
    // The popover builder is passed as a plain function and ignores the fixture.
    entries.append(GalleryEntry{kArea, QStringLiteral("ExplainerPopover"), QStringLiteral("open"), QSize(),
                                explainerPopover});
    // The data and empty states come first, then the three scored days.
    entries += cardEntries<DailyMomentumSection>(QStringLiteral("DailyMomentumSection"));
    // 90 (Exceptional), 33 and 16 points.
    entries += {scoreEntry(QStringLiteral("scoreGreen"), {2, 2, 180, 1}),
                scoreEntry(QStringLiteral("scoreAmber"), {1, 2, 60, 0}),
                scoreEntry(QStringLiteral("scoreGrey"), {1, 4, 30, 0})};
    entries += cardEntries<WeeklySummarySection>(QStringLiteral("WeeklySummarySection"));
    entries += cardEntries<GoalProgressSection>(QStringLiteral("GoalProgressSection"));
    entries += cardEntries<LifetimeStatsSection>(QStringLiteral("LifetimeStatsSection"));
    return entries;
}

} // namespace lirn::test
