/*
 * Builds the gallery entries for the analytics chart cards and for the analytics panel scrolled to
 * its charts. seedHistory writes a fixed pattern of habits, completions and focus sessions into
 * the fixture's database once. Each card entry's builder seeds when asked, sets the analytics
 * store's range and loads its figures from the habits, and only then constructs the card, so the
 * card starts from those figures. Some entries change the built widget before it is returned;
 * others use prepareShown, which runs after the widget is shown. analyticsChartsGallery collects
 * the entries in a fixed order: four card types over five states each, four panel ranges, then the
 * heatmap and weekly block cards.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "analytics/AnalyticsStore.h"
#include "core/DayCalendar.h"
#include "database/FocusSessionRepository.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "ui/analytics/AnalyticsView.h"
#include "ui/analytics/ConsistencySection.h"
#include "ui/analytics/FocusHeatmapSection.h"
#include "ui/analytics/FocusHeatmapView.h"
#include "ui/analytics/FocusQualitySection.h"
#include "ui/analytics/TimeAllocationSection.h"
#include "ui/analytics/TrendsSection.h"
#include "ui/analytics/WeeklyFocusBlockSection.h"
#include "ui/analytics/WeeklyFocusBlockView.h"

#include <QScrollArea>
#include <QScrollBar>

namespace lirn::test {

namespace {

// The width of a card in the analytics panel's column.
const QSize kCardSize = GallerySizes::sidePanelColumn(SidePanels::analytics);

// A habit's name and colour for seeding; name points at a string literal that is read once through
// QString::fromUtf8.
struct HabitSeed
{
    const char* name;
    HabitColor color;
};

// Six habits with a few months of completions, and focus sessions at varied hours over the last
// quarter, some of them on habits; written once per fixture.
void seedHistory(GalleryFixture& fixture)
{
    UserSession& session = fixture.session();
    HabitStore& habits = session.habitStore();
    // The guard looks only at habits, so a fixture that already has any habit gets neither new
    // completions nor new focus sessions.
    if (!habits.habits().isEmpty()) {
        return;
    }
    const HabitSeed seeds[] = {{"Read", HabitColor::orange},
                               {"Run", HabitColor::green},
                               {"Spanish practice with the tutor app", HabitColor::purple},
                               {"Meditate", HabitColor::teal},
                               {"Journal", HabitColor::gray},
                               {"Piano", HabitColor::pink}};
    QList<Habit> created;
    int order = 0;
    for (const HabitSeed& seed : seeds) {
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = QString::fromUtf8(seed.name);
        habit.color = seed.color;
        habit.sortOrder = order++;
        // Every habit is created 200 days back, before the earliest completion (119 days back) and
        // the earliest session (89 days back), so no history predates its habit.
        habit.createdAt = habit.updatedAt = DayCalendar::startOfDay(DayCalendar::today().addDays(-200));
        habits.createHabit(habit);
        created << habit;
    }
    const QDate today = DayCalendar::today();
    // Days 0 to 119 counting back from today, with each completion stamped at 08:00 of its day.
    for (int day = 0; day < 120; ++day) {
        const QDateTime date = DayCalendar::startOfDay(today.addDays(-day)).addSecs(8 * 3600);
        for (int h = 0; h < created.size(); ++h) {
            // Some habits skip some weekdays, others every few days.
            if ((day + h) % (h + 2) != 0 && (day % 7) != h % 4) {
                habits.toggleCompletion(created[h], date);
            }
        }
    }
    FocusSessionRepository repo(session.db());
    const int hours[] = {7, 9, 9, 10, 14, 16, 20, 22};
    const QString titles[] = {QStringLiteral("Deep work"), QString(), QStringLiteral("Reading"),
                              QStringLiteral("Quarterly planning for the team offsite")};
    // 160 sessions spread over 90 days by i % 90: days 0 to 69 get two sessions each, from i and i
    // + 90, and days 70 to 89 get one.
    for (int i = 0; i < 160; ++i) {
        const int day = i % 90;
        FocusSession focus;
        focus.id = QUuid::createUuid();
        // Index 1 is an empty QString, so every fourth session has no title.
        focus.title = titles[i % 4];
        focus.startTime =
            DayCalendar::startOfDay(today.addDays(-day)).addSecs(hours[i % 8] * 3600 + (i % 4) * 900);
        // Durations run from 10 to 90 minutes in 10-minute steps. For i 5, 185 % 9 is 5, so the
        // duration is 600 + 3000 = 3600 seconds.
        focus.duration = 600 + (i * 37 % 9) * 600;
        focus.endTime = focus.startTime.addSecs(qint64(focus.duration));
        // Every fifth session carries 240 seconds of distraction.
        focus.distractionTimeSeconds = i % 5 == 0 ? 240 : 0;
        // Sessions whose index is a multiple of 7 stay unlinked; the rest cycle over the six
        // habits by i % 6.
        if (i % 7 != 0) {
            focus.habitId = created[i % created.size()].id;
        }
        focus.updatedAt = focus.startTime;
        repo.insert(focus);
    }
    // The store reloads after the inserts, because they went to the database directly through the
    // repository.
    session.focusSessionStore().loadSessions();
}

// A card over the seeded history (or over the empty fixture) loaded for a range.
template<typename Card>
GalleryEntry cardEntry(const QString& state, bool withData, AnalyticsTimeRange range,
                       const std::function<void(Card&)>& prepare = {})
{
    // The view name is the class name after its last '::', so a::ConsistencySection gives
    // ConsistencySection, and each card type files its entries under its own name. The lambda
    // copies state, range and prepare, so the entry outlives this call.
    return GalleryEntry{
        QStringLiteral("analytics"),
        QString::fromLatin1(Card::staticMetaObject.className()).section(QStringLiteral("::"), -1), state,
        kCardSize, [=](GalleryFixture& fixture) -> QWidget* {
            if (withData) {
                seedHistory(fixture);
            }
            AnalyticsStore& analytics = fixture.session().analyticsStore();
            // The range is set before load so that the figures are computed for it. The card is
            // built after load so that it starts from those figures.
            analytics.setTimeRange(range);
            analytics.load(fixture.session().habitStore().habits());
            auto* card = new Card(fixture.viewContext());
            // prepare runs on the built card before the card is returned, so its changes show in
            // the first rendering.
            if (prepare) {
                prepare(*card);
            }
            return card;
        }};
}

// A chart card over every range the panel offers (7D, 30D, 3M, 1Y), and over no data.
template<typename Card> QList<GalleryEntry> everyRangeAndEmpty()
{
    // The data state uses the week range; the empty state skips seeding and also uses week.
    return {cardEntry<Card>(QStringLiteral("data"), true, AnalyticsTimeRange::week),
            cardEntry<Card>(QStringLiteral("month"), true, AnalyticsTimeRange::month),
            cardEntry<Card>(QStringLiteral("quarter"), true, AnalyticsTimeRange::quarter),
            cardEntry<Card>(QStringLiteral("year"), true, AnalyticsTimeRange::year),
            cardEntry<Card>(QStringLiteral("empty"), false, AnalyticsTimeRange::week)};
}

// The panel over the seeded history at a range, scrolled to its charts of days and habits.
GalleryEntry panelChartsEntry(const QString& state, AnalyticsTimeRange range)
{
    GalleryEntry entry{QStringLiteral("analytics"), QStringLiteral("AnalyticsView"), state,
                       GallerySizes::sidePanel(SidePanels::analytics),
                       [range](GalleryFixture& fixture) -> QWidget* {
                           seedHistory(fixture);
                           auto* view = new AnalyticsView(fixture.viewContext());
                           // The range is chosen on the built view rather than set on the store.
                           view->selectTimeRange(range);
                           return view;
                       }};
    // Runs after the panel is shown, so the sections already have their laid-out positions when
    // y() is read.
    entry.prepareShown = [](QWidget* view) {
        QScrollArea* scroll = static_cast<AnalyticsView*>(view)->scrollArea();
        // findChild searches the whole content tree. If no ConsistencySection is found, the panel
        // stays where it is.
        const QWidget* charts = scroll->widget()->findChild<ConsistencySection*>();
        if (charts) {
            // Leaves 14 px above the section. A y under 14 asks for a negative value, which the
            // scroll bar clamps to its minimum.
            scroll->verticalScrollBar()->setValue(charts->y() - 14);
        }
    };
    return entry;
}

} // namespace

QList<GalleryEntry> analyticsChartsGallery()
{
    QList<GalleryEntry> entries;
    entries += everyRangeAndEmpty<ConsistencySection>();
    entries += everyRangeAndEmpty<FocusQualitySection>();
    entries += everyRangeAndEmpty<TrendsSection>();
    entries += everyRangeAndEmpty<TimeAllocationSection>();
    entries += {panelChartsEntry(QStringLiteral("charts7D"), AnalyticsTimeRange::week),
                panelChartsEntry(QStringLiteral("charts30D"), AnalyticsTimeRange::month),
                panelChartsEntry(QStringLiteral("charts3M"), AnalyticsTimeRange::quarter),
                panelChartsEntry(QStringLiteral("charts1Y"), AnalyticsTimeRange::year)};
    // The heatmap and weekly block cards get only the week range, plus states that drive their
    // inner views.
    entries += cardEntry<FocusHeatmapSection>(QStringLiteral("data"), true, AnalyticsTimeRange::week);
    entries += cardEntry<FocusHeatmapSection>(QStringLiteral("empty"), false, AnalyticsTimeRange::week);
    entries += cardEntry<FocusHeatmapSection>(
        QStringLiteral("hovered"), true, AnalyticsTimeRange::week, [](FocusHeatmapSection& card) {
            // Sets a hover target on the heatmap view directly, with no mouse event, so the
            // hovered look is drawn.
            card.heatmap()->setHoverTarget(FocusHeatmapView::HoverTarget{2, 9});
        });
    entries += cardEntry<WeeklyFocusBlockSection>(QStringLiteral("data"), true, AnalyticsTimeRange::week);
    entries += cardEntry<WeeklyFocusBlockSection>(QStringLiteral("empty"), false, AnalyticsTimeRange::week);
    entries += cardEntry<WeeklyFocusBlockSection>(
        QStringLiteral("selected"), true, AnalyticsTimeRange::week, [](WeeklyFocusBlockSection& card) {
            WeeklyFocusBlockView* schedule = card.schedule();
            // With no sessions shown, nothing is selected, but the scroll below still happens.
            if (!schedule->shownSessions().isEmpty()) {
                schedule->toggleSelection(schedule->shownSessions().first());
            }
            // The morning, where the sessions are (the card itself opens at midnight).
            schedule->scrollArea()->verticalScrollBar()->setValue(int(7 * WeeklyFocusBlockView::kHourHeight));
        });
    // A moment into a scroll to the morning: the grid's bar in its strip beside Saturday's column.
    GalleryEntry scrolling =
        cardEntry<WeeklyFocusBlockSection>(QStringLiteral("scrolling"), true, AnalyticsTimeRange::week);
    // The scroll goes in prepareShown, after the card is shown, whereas the selected entry scrolls
    // in its builder before showing; nothing is selected here.
    scrolling.prepareShown = [](QWidget* view) {
        QScrollBar* grid =
            static_cast<WeeklyFocusBlockSection*>(view)->schedule()->scrollArea()->verticalScrollBar();
        grid->setValue(int(7 * WeeklyFocusBlockView::kHourHeight));
    };
    entries += scrolling;
    return entries;
}

} // namespace lirn::test
