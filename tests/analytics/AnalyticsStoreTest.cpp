#include "AnalyticsTestDatabase.h"

#include "analytics/AnalyticsStore.h"
#include "core/UuidText.h"

#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;

namespace {

class AnalyticsStoreTest : public AnalyticsTestDatabase
{
protected:
    static QString id(const Habit& habit) { return UuidText::format(habit.id); }

    // Every change signal of the store, by property name.
    std::map<QString, std::unique_ptr<QSignalSpy>> spyOnEveryProperty()
    {
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject* meta = store.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            spies[QString::fromLatin1(property.name())] =
                std::make_unique<QSignalSpy>(&store, property.notifySignal());
        }
        return spies;
    }

    AnalyticsStore store{std::make_shared<AnalyticsRepository>(db, Qt::Sunday)};
};

} // namespace

TEST_F(AnalyticsStoreTest, StartsEmptyAndLoading)
{
    EXPECT_EQ(store.timeRange(), AnalyticsTimeRange::week);
    EXPECT_TRUE(store.isLoading());
    EXPECT_EQ(store.dailyScore(), DailyScore{});
    EXPECT_EQ(store.weeklySummary(), WeeklySummaryData{});
    EXPECT_TRUE(store.dailyFocusPoints().isEmpty());
    EXPECT_EQ(store.bestFocusWeekdayName(), std::nullopt);
    EXPECT_EQ(store.activeDaysCount(), 0);

    const QMetaObject* meta = store.metaObject();
    EXPECT_EQ(meta->propertyCount() - meta->propertyOffset(), 25);
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        EXPECT_TRUE(meta->property(i).read(&store).isValid()) << meta->property(i).name();
        EXPECT_TRUE(meta->property(i).hasNotifySignal()) << meta->property(i).name();
    }
    EXPECT_EQ(store.property("timeRange").value<AnalyticsTimeRange>(), AnalyticsTimeRange::week);
}

TEST_F(AnalyticsStoreTest, WithNothingStoredEveryFigureIsZero)
{
    store.load({});
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(store.totalHabits(), 0);
    EXPECT_EQ(store.habitsCompletedToday(), 0);
    EXPECT_TRUE(store.streaks().isEmpty());
    ASSERT_EQ(store.dailyCompletionPoints().size(), 7);
    ASSERT_EQ(store.heatmapCells().size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(store.dailyCompletionPoints()[i].totalHabits, 1);
        EXPECT_EQ(store.heatmapCells()[i].intensity, 0);
        EXPECT_EQ(store.heatmapCells()[i].date, store.dailyCompletionPoints()[i].date);
    }
    EXPECT_EQ(store.dailyScore(), (DailyScore{0, 0, 0, 0}));
    EXPECT_EQ(DailyScore::label(store.dailyScore().score), QStringLiteral("Start your day"));
    EXPECT_EQ(store.weeklySummary(), WeeklySummaryData{});
    EXPECT_EQ(store.weeklySummary().insight(), QStringLiteral("Keep building your routine"));
}

TEST_F(AnalyticsStoreTest, LoadComputesEveryFigure)
{
    const Habit read = addHabit(1, QStringLiteral("Read"), HabitColor::green, 7);
    const Habit walk = addHabit(2, QStringLiteral("Walk"), HabitColor::orange, 3);
    const Habit old = addHabit(3, QStringLiteral("Old"), HabitColor::brown, 7, /*archived*/ true);
    for (const int day : {0, -1, -2}) {
        completeOn(id(read), day);
    }
    completeOn(id(walk), -1);
    completeOn(id(old), 0);
    addSession({at(0, 9), 5400, 0, id(read)});
    addSession({at(-1, 9), 1800, 600, id(old)});
    addSession({at(-8, 9), 3000});
    addSession({at(-30, 9), 1200});
    addTask(true, at(-2), at(0, 10));
    addTask(false, at(0, 8), at(0, 8));
    addTask(true, at(-9), at(-5, 10));

    const QList<Habit> habits{read, walk};
    store.load(habits);

    EXPECT_EQ(store.focusSecondsToday(), 5400);
    EXPECT_EQ(store.tasksCompletedToday(), 1);
    EXPECT_EQ(store.totalTasksForToday(), 1);
    EXPECT_EQ(store.totalHabits(), 2);
    EXPECT_EQ(store.habitsCompletedToday(), 1) << "the archived habit's completion is not counted";

    ASSERT_EQ(store.dailyFocusPoints().size(), 7);
    EXPECT_EQ(store.dailyFocusPoints().last().focusSeconds, 5400);
    ASSERT_EQ(store.rollingAveragePoints().size(), 7);
    EXPECT_DOUBLE_EQ(store.rollingAveragePoints().last().focusSeconds, (1200 + 5400) / 7.0);
    EXPECT_EQ(store.averageSessionSeconds(), 3600);
    EXPECT_EQ(store.longestSessionSeconds(), 5400);
    EXPECT_EQ(store.totalSessionsInRange(), 2);

    EXPECT_EQ(store.dailyCompletionPoints().last().completionCount, 2) << "completions count by habit id";
    EXPECT_EQ(store.heatmapCells().last().intensity, 1.0);
    EXPECT_EQ(store.heatmapCells()[5].intensity, 1.0);
    EXPECT_EQ(store.heatmapCells()[4].intensity, 0.5);

    ASSERT_EQ(store.streaks().size(), 2);
    EXPECT_EQ(store.streaks()[0].habitId, read.id);
    EXPECT_EQ(store.streaks()[0].currentStreak, 3);
    EXPECT_EQ(store.streaks()[0].habitColor, HabitColor::green);
    EXPECT_DOUBLE_EQ(store.streaks()[0].completionRate30Days, 0.1);
    EXPECT_EQ(store.streaks()[1].habitName, QStringLiteral("Walk"));

    ASSERT_EQ(store.timeAllocationSlices().size(), 2);
    EXPECT_EQ(store.timeAllocationSlices()[0].habitName, QStringLiteral("Read"));
    EXPECT_EQ(store.timeAllocationSlices()[0].habitColor, HabitColor::green);
    EXPECT_EQ(store.timeAllocationSlices()[1].habitName, QStringLiteral("Old"));
    EXPECT_EQ(store.timeAllocationSlices()[1].habitId, old.id);
    EXPECT_EQ(store.timeAllocationSlices()[1].habitColor, std::nullopt) << "an archived habit has no colour";
    EXPECT_EQ(store.timeAllocationSlices()[1].focusSeconds, 1200);

    // Habits 20 of 40, focus 90 of 180 minutes: 20, tasks one of one: 20.
    EXPECT_EQ(store.dailyScore(), (DailyScore{60, 20, 20, 20}));
    EXPECT_EQ(store.tasksPoints(), 20);
    EXPECT_DOUBLE_EQ(store.distractionRate(), 600.0 / 7200.0);
    EXPECT_EQ(store.bestFocusWeekdayName(), QStringLiteral("Wednesday"));

    // Weeks from Sunday 15 June: this week 5400 + 1200 net, last week 3000.
    EXPECT_EQ(store.weeklySummary().thisWeekFocusSeconds, 6600);
    EXPECT_EQ(store.weeklySummary().lastWeekFocusSeconds, 3000);
    EXPECT_DOUBLE_EQ(store.weeklySummary().thisWeekHabitsRate, 4.0 / 10.0);
    EXPECT_EQ(store.weeklySummary().thisWeekTasksCompleted, 1);
    EXPECT_EQ(store.weeklySummary().lastWeekTasksCompleted, 1);
    EXPECT_EQ(store.weeklyFocusPoints().size(), 3);

    EXPECT_EQ(store.lifetimeFocusSeconds(), 5400 + 1200 + 3000 + 1200);
    EXPECT_EQ(store.lifetimeHabitCompletions(), 5);
    EXPECT_EQ(store.activeDaysCount(), 6);
}

TEST_F(AnalyticsStoreTest, StreaksAreSortedByCurrentStreakKeepingHabitOrder)
{
    QList<Habit> habits;
    const int streakOf[] = {5, 2, 5, 0};
    for (int i = 0; i < 4; ++i) {
        habits.append(addHabit(i + 1, QStringLiteral("Habit %1").arg(i)));
        for (int day = 0; day < streakOf[i]; ++day) {
            completeOn(id(habits[i]), -day);
        }
    }
    for (int day = 10; day < 20; ++day) {
        completeOn(id(habits[3]), -day);
    }
    store.load(habits);
    QStringList order;
    for (const StreakData& streak : store.streaks()) {
        order << streak.habitName;
    }
    EXPECT_EQ(order, QStringList({"Habit 0", "Habit 2", "Habit 1"}))
        << "a habit without a current streak is left out";
}

TEST_F(AnalyticsStoreTest, CompletionsOfDeletedHabitsShowWithNoHabitsLeft)
{
    const Habit gone = addHabit(1, QStringLiteral("Gone"), HabitColor::gray, 7, false, /*deleted*/ true);
    completeOn(id(gone), -1);
    store.load({});
    EXPECT_EQ(store.heatmapCells()[5].intensity, 1.0);
    EXPECT_EQ(store.weeklySummary().thisWeekHabitsRate, 0);
}

TEST_F(AnalyticsStoreTest, ChangesAreAnnouncedOnlyWhenTheyHappen)
{
    const Habit read = addHabit(1, QStringLiteral("Read"));
    completeOn(id(read), 0);
    addSession({at(0, 9), 600});

    auto spies = spyOnEveryProperty();
    QSignalSpy completed(&store, &AnalyticsStore::loadCompleted);
    // The one signal of a load comes last, when every figure is already in place.
    bool figuresInPlace = false;
    QObject::connect(&store, &AnalyticsStore::loadCompleted, &store,
                     [&] { figuresInPlace = store.totalHabits() == 1 && !store.isLoading(); });
    store.load({read});
    EXPECT_EQ(completed.count(), 1);
    EXPECT_TRUE(figuresInPlace);
    for (const char* name : {"isLoading", "focusSecondsToday", "habitsCompletedToday", "totalHabits",
                             "dailyScore", "streaks", "dailyFocusPoints", "activeDaysCount"}) {
        EXPECT_EQ(spies.at(QString::fromLatin1(name))->count(), 1) << name;
    }
    EXPECT_EQ(spies.at(QStringLiteral("tasksCompletedToday"))->count(), 0) << "still 0";
    EXPECT_EQ(spies.at(QStringLiteral("timeRange"))->count(), 0);

    for (auto& [name, spy] : spies) {
        spy->clear();
    }
    store.load({read});
    EXPECT_EQ(completed.count(), 2) << "also when nothing changed";
    for (const char* name :
         {"dailyFocusPoints", "rollingAveragePoints", "dailyCompletionPoints", "weekdayPatterns",
          "heatmapCells", "timeAllocationSlices", "streaks", "weeklyFocusPoints"}) {
        EXPECT_EQ(spies.at(QString::fromLatin1(name))->count(), 1) << name << ": new ids";
    }
    for (const char* name :
         {"isLoading", "focusSecondsToday", "habitsCompletedToday", "totalHabits", "tasksCompletedToday",
          "averageSessionSeconds", "distractionRate", "dailyScore", "weeklySummary", "bestFocusWeekdayName",
          "lifetimeFocusSeconds", "lifetimeHabitCompletions", "activeDaysCount"}) {
        EXPECT_EQ(spies.at(QString::fromLatin1(name))->count(), 0) << name << " did not change";
    }

    QSignalSpy rangeChanged(&store, &AnalyticsStore::timeRangeChanged);
    store.setTimeRange(AnalyticsTimeRange::week);
    store.setTimeRange(AnalyticsTimeRange::year);
    EXPECT_EQ(rangeChanged.count(), 1);
    EXPECT_EQ(store.dailyFocusPoints().size(), 7) << "setting the range loads nothing";
}

TEST_F(AnalyticsStoreTest, TheRangeDecidesOnlyTheSeriesFigures)
{
    const Habit read = addHabit(1, QStringLiteral("Read"));
    completeOn(id(read), 0);
    completeOn(id(read), -20);
    addSession({at(0, 9), 600, 60, id(read)});
    addSession({at(-20, 9), 1200, 600, id(read)});
    addTask(true, at(-1), at(0, 9));

    store.load({read});
    const DailyScore score = store.dailyScore();
    const WeeklySummaryData summary = store.weeklySummary();
    const double average = store.averageSessionSeconds();
    EXPECT_EQ(store.totalSessionsInRange(), 1);
    EXPECT_DOUBLE_EQ(store.distractionRate(), 0.1);

    store.setTimeRange(AnalyticsTimeRange::month);
    store.load({read});
    EXPECT_EQ(store.dailyFocusPoints().size(), 30);
    EXPECT_EQ(store.rollingAveragePoints().size(), 30);
    EXPECT_EQ(store.dailyCompletionPoints().size(), 30);
    EXPECT_EQ(store.heatmapCells().size(), 30);
    EXPECT_EQ(store.totalSessionsInRange(), 2);
    EXPECT_DOUBLE_EQ(store.distractionRate(), 660.0 / 1800.0);
    EXPECT_EQ(store.timeAllocationSlices().value(0).focusSeconds, 540 + 600);
    EXPECT_EQ(store.dailyScore(), score);
    EXPECT_EQ(store.weeklySummary(), summary);
    EXPECT_EQ(store.averageSessionSeconds(), average);
}

TEST_F(AnalyticsStoreTest, TheFocusGoalIsReadAtEachLoad)
{
    addSession({at(0, 9), 5400});
    store.load({});
    EXPECT_EQ(store.dailyScore().focusPoints, 20);
    settings->setValue(QLatin1String(kDailyGoalMinutesSettingsKey), 30);
    EXPECT_EQ(store.dailyScore().focusPoints, 20) << "until the next load";
    store.load({});
    EXPECT_EQ(store.dailyScore().focusPoints, 40);
    settings->setValue(QLatin1String(kDailyGoalMinutesSettingsKey), 0);
    store.load({});
    EXPECT_EQ(store.dailyScore().focusPoints, 20);
}

TEST_F(AnalyticsStoreTest, ANewDayAndNewRowsAreSeenByTheNextLoad)
{
    const Habit read = addHabit(1, QStringLiteral("Read"));
    completeOn(id(read), 0);
    addSession({at(0, 9), 600});
    store.load({read});
    EXPECT_EQ(store.habitsCompletedToday(), 1);
    EXPECT_EQ(store.streaks().value(0).currentStreak, 1);

    // Written after the load: nothing changes until the next one.
    addSession({at(0, 11), 900});
    completeOn(id(read), -1);
    EXPECT_EQ(store.lifetimeFocusSeconds(), 600);
    store.load({read});
    EXPECT_EQ(store.lifetimeFocusSeconds(), 1500);
    EXPECT_EQ(store.lifetimeHabitCompletions(), 2);
    EXPECT_EQ(store.streaks().value(0).currentStreak, 2);

    // Two days on, nothing written: today's figures start again, the lifetime ones stay.
    clock->set(localTime(2025, 6, 20, 9, 0));
    store.load({read});
    EXPECT_EQ(store.focusSecondsToday(), 0);
    EXPECT_EQ(store.habitsCompletedToday(), 0);
    EXPECT_TRUE(store.streaks().isEmpty()) << "the streak ended yesterday";
    EXPECT_EQ(store.lifetimeFocusSeconds(), 1500);
}
