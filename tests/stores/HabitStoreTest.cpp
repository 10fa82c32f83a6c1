#include "HabitStoreFixture.h"

#include "core/DayCalendar.h"
#include "core/UuidText.h"

#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;

namespace {

// The clock stands on Friday 14 March 2025, 09:00 in New York.
class HabitStoreTest : public HabitStoreFixture
{
protected:
    static QSet<QDate> days(std::initializer_list<QDate> list)
    {
        return QSet<QDate>(list.begin(), list.end());
    }
};

QStringList names(const QList<Habit>& habits)
{
    QStringList names;
    for (const Habit& habit : habits) {
        names << habit.name;
    }
    return names;
}

} // namespace

namespace lirn {
void PrintTo(const HabitStore::WeekProgress& week, std::ostream* out)
{
    *out << week.completedDays << " of " << week.weeklyFrequencyGoal;
}
} // namespace lirn

TEST_F(HabitStoreTest, LoadsTheActiveHabitsInTheirOrder)
{
    Habit archived = addHabit("Archived");
    archived.isArchived = true;
    habitRepo->update(archived);
    const Habit deleted = addHabit("Deleted");
    habitRepo->softDelete(deleted.id);
    addHabit("Older", localTime(2025, 1, 1));
    addHabit("Newer", localTime(2025, 2, 1));
    Habit first = addHabit("First", localTime(2024, 1, 1));
    first.sortOrder = -1;
    habitRepo->update(first);

    makeStore();
    EXPECT_EQ(names(store->habits()), (QStringList{"First", "Newer", "Older"}));
}

TEST_F(HabitStoreTest, SavingStampsReplacesAndCallsOnWrite)
{
    const Habit habit = addHabit("Read");
    makeStore();
    clock->advance(60'000);
    Habit edited = habit;
    edited.name = "Read 20 pages";
    edited.updatedAt = localTime(2020, 1, 1);
    store->saveHabit(edited);
    edited.updatedAt = clock->currentTime();
    EXPECT_EQ(store->habits(), QList<Habit>{edited});
    EXPECT_EQ(habitRepo->fetchById(habit.id), edited);
    EXPECT_EQ(writes, 1);

    Habit outside = addHabit("Outside");
    outside.name = "Outside, edited";
    store->saveHabit(outside);
    EXPECT_EQ(store->habits(), QList<Habit>{edited}) << "a habit the list does not hold is not added";
    EXPECT_EQ(habitRepo->fetchById(outside.id)->name, "Outside, edited");
    EXPECT_EQ(writes, 2);

    failOn("habits", "UPDATE");
    store->saveHabit(habit);
    EXPECT_EQ(store->habits(), QList<Habit>{edited});
    EXPECT_EQ(writes, 2);
}

TEST_F(HabitStoreTest, DeletingNeedsTheDatabase)
{
    const Habit habit = addHabit("Stretch");
    makeStore();
    failOn("habits", "UPDATE");
    store->deleteHabit(habit);
    EXPECT_EQ(store->habits().size(), 1);
    EXPECT_EQ(writes, 0);

    exec("DROP TRIGGER fail_habits_UPDATE");
    store->deleteHabit(habit);
    EXPECT_TRUE(store->habits().isEmpty());
    EXPECT_EQ(writes, 1);
}

TEST_F(HabitStoreTest, CompletionWritesRaiseTheVersionAndCallOnWriteWhenTheyWorked)
{
    const Habit habit = addHabit("Meditate");
    Habit unknown = habit;
    unknown.id = uuid(404); // not in the habits table: the repository refuses its completions
    makeStore();
    QSignalSpy version(store.get(), &HabitStore::completionVersionChanged);
    const QDateTime monday = localTime(2025, 3, 10, 12);

    const struct
    {
        const char* step;
        std::function<void()> run;
        int writes;
        bool completedToday;
        bool completedMonday;
    } steps[] = {
        {"complete today", [&] { store->completeToday(habit); }, 1, true, false},
        {"complete today again adds nothing", [&] { store->completeToday(habit); }, 1, true, false},
        {"uncomplete today", [&] { store->uncompleteToday(habit); }, 2, false, false},
        {"uncomplete without a completion still succeeds", [&] { store->uncompleteToday(habit); }, 3, false,
         false},
        {"toggle an earlier day on", [&] { store->toggleCompletion(habit, monday); }, 4, false, true},
        {"toggle it off", [&] { store->toggleCompletion(habit, monday); }, 5, false, false},
        {"a refused completion", [&] { store->completeToday(unknown); }, 5, false, false},
        {"a refused toggle", [&] { store->toggleCompletion(unknown, monday); }, 5, false, false},
    };
    int expectedVersion = 0;
    for (const auto& s : steps) {
        s.run();
        ++expectedVersion;
        EXPECT_EQ(store->completionVersion(), expectedVersion) << s.step;
        EXPECT_EQ(version.count(), expectedVersion) << s.step;
        EXPECT_EQ(writes, s.writes) << s.step;
        EXPECT_EQ(store->isCompleted(habit, clock->currentTime()), s.completedToday) << s.step;
        EXPECT_EQ(store->isCompleted(habit, monday), s.completedMonday) << s.step;
    }
}

TEST_F(HabitStoreTest, AutoCompletedTodayOnlyForACompletionFromFocusTime)
{
    const Habit manual = addHabit("Manual");
    const Habit automatic = addHabit("Automatic");
    const Habit yesterday = addHabit("Yesterday");
    insertCompletion(manual, clock->currentTime());
    insertCompletion(automatic, clock->currentTime(), true, true);
    insertCompletion(yesterday, localTime(2025, 3, 13, 20), true, true);
    makeStore();
    EXPECT_FALSE(store->isAutoCompletedToday(manual));
    EXPECT_TRUE(store->isAutoCompletedToday(automatic));
    EXPECT_FALSE(store->isAutoCompletedToday(yesterday));
    EXPECT_TRUE(store->isCompleted(manual, clock->currentTime()));
}

TEST_F(HabitStoreTest, StreakCountsBackFromToday)
{
    const struct
    {
        const char* name;
        QDateTime now;
        QDate lastDay;
        int days;
        int expected;
    } cases[] = {
        {"today not completed yet", localTime(2025, 3, 14, 9), QDate(2025, 3, 13), 10, 0},
        {"through the end of February", localTime(2025, 3, 2, 9), QDate(2025, 3, 2), 6, 6},
        {"through the end of a year", localTime(2025, 1, 3, 9), QDate(2025, 1, 3), 40, 40},
        {"capped", localTime(2025, 3, 14, 9), QDate(2025, 3, 14), 1200, HabitStore::kStreakCap},
        {"exactly the cap", localTime(2025, 3, 14, 9), QDate(2025, 3, 14), 1001, 1001},
        {"one short of the cap", localTime(2025, 3, 14, 9), QDate(2025, 3, 14), 1000, 1000},
    };
    for (const auto& c : cases) {
        clock->set(c.now);
        const Habit habit = addHabit(c.name);
        insertDailyCompletions(habit, c.lastDay, c.days);
        makeStore();
        EXPECT_EQ(store->currentStreak(habit), c.expected) << c.name;
    }
}

TEST_F(HabitStoreTest, CompletingTodayExtendsAStreakAndAGapEndsIt)
{
    const Habit habit = addHabit("Journal");
    insertDailyCompletions(habit, QDate(2025, 3, 13), 2);
    insertDailyCompletions(habit, QDate(2025, 3, 10), 5);
    makeStore();
    EXPECT_EQ(store->currentStreak(habit), 0);
    store->completeToday(habit);
    EXPECT_EQ(store->currentStreak(habit), 3) << "12 March has no completion";
}

TEST_F(HabitStoreTest, WeeksRunFromSundayToSaturday)
{
    const Habit habit = addHabit("Swim");
    insertCompletion(habit, localTime(2025, 3, 8, 10));        // Saturday
    insertCompletion(habit, localTime(2025, 3, 9, 7));         // Sunday
    insertCompletion(habit, localTime(2025, 3, 9, 12), false); // Sunday again, an older row
    insertCompletion(habit, localTime(2025, 3, 15, 23));       // Saturday
    insertCompletion(habit, localTime(2025, 3, 16, 0));        // Sunday
    makeStore();
    Habit threeTimes = habit;
    threeTimes.weeklyFrequencyGoal = 3;

    const struct
    {
        QDateTime date;
        int expected;
    } cases[] = {
        {localTime(2025, 3, 14, 9), 2},     // 9 to 15 March: both Sundays' rows count once
        {localTime(2025, 3, 9, 0), 2},      // the Sunday itself begins the week
        {localTime(2025, 3, 8, 23, 59), 1}, // the Saturday before ends the previous week
        {localTime(2025, 3, 16, 12), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store->completedDaysInWeek(threeTimes, c.date), (HabitStore::WeekProgress{c.expected, 3}))
            << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(HabitStoreTest, MonthAndYearListTheirCompletedDays)
{
    const Habit habit = addHabit("Guitar");
    insertCompletion(habit, localTime(2024, 12, 31, 12));
    insertCompletion(habit, localTime(2025, 1, 31, 12));
    insertCompletion(habit, localTime(2025, 2, 1, 8));
    insertCompletion(habit, localTime(2025, 2, 1, 18), false);
    insertCompletion(habit, localTime(2025, 3, 1, 8));
    makeStore();

    EXPECT_EQ(store->completedDaysInMonth(habit, localTime(2025, 2, 14)), days({QDate(2025, 2, 1)}));
    EXPECT_EQ(store->completedDaysInMonth(habit, localTime(2025, 3, 31, 23)), days({QDate(2025, 3, 1)}));
    EXPECT_EQ(store->completedDaysInYear(habit, 2025),
              days({QDate(2025, 1, 31), QDate(2025, 2, 1), QDate(2025, 3, 1)}));
    EXPECT_EQ(store->completedDaysInYear(habit, 2024), days({QDate(2024, 12, 31)}));
    EXPECT_EQ(store->completedDaysInYear(habit, 2023), days({}));
}

TEST_F(HabitStoreTest, AnOlderRowCountsForTheDayItIsRemovedOn)
{
    // Recorded before completions had a day key: 23:30 on 28 February in New York is already
    // 1 March in its UTC text, and the repository adds and removes it as 1 March's.
    const Habit habit = addHabit("Piano");
    insertCompletion(habit, localTime(2025, 2, 28, 23, 30), false);
    makeStore();
    EXPECT_EQ(store->completedDaysInMonth(habit, localTime(2025, 2, 1)), days({}));
    EXPECT_TRUE(store->isCompleted(habit, localTime(2025, 3, 1, 12)));

    store->toggleCompletion(habit, localTime(2025, 3, 1, 12));
    EXPECT_FALSE(store->isCompleted(habit, localTime(2025, 3, 1, 12))) << "the toggle removed it";
    EXPECT_EQ(writes, 1);
}

TEST_F(HabitStoreTest, MomentumThroughTheStore)
{
    const QDate today(2025, 3, 14);
    const struct
    {
        const char* name;
        QDateTime created;
        std::vector<int> daysAgo;
        qint64 weeklyGoal;
        MomentumState expected;
    } cases[] = {
        {"created today", localTime(2025, 3, 14, 8), {0}, 7, MomentumState::building},
        {"13 days of history",
         localTime(2025, 3, 1, 8),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         7,
         MomentumState::building},
        {"14 days of history, created late in the evening",
         localTime(2025, 2, 28, 23, 59),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         7,
         MomentumState::high},
        {"nothing in 14 days", localTime(2025, 2, 22), {14, 15, 16}, 7, MomentumState::stalled},
        {"the last seven days", localTime(2025, 1, 1), {0, 1, 2, 3, 4, 5, 6}, 7, MomentumState::strong},
        {"the week before only",
         localTime(2025, 1, 1),
         {7, 8, 9, 10, 11, 12, 13},
         7,
         MomentumState::slipping},
        {"every other day", localTime(2025, 1, 1), {0, 2, 4, 6, 8, 10, 12}, 7, MomentumState::stable},
        {"weekly goal met today", localTime(2025, 1, 1), {0}, 1, MomentumState::high},
        {"daily goal met today only", localTime(2025, 1, 1), {0}, 7, MomentumState::stalled},
    };
    for (const auto& c : cases) {
        Habit habit = addHabit(c.name, c.created);
        habit.weeklyFrequencyGoal = c.weeklyGoal;
        for (int ago : c.daysAgo) {
            insertCompletion(habit, DayCalendar::startOfDay(today.addDays(-ago)).addSecs(3600 * 12));
        }
        makeStore();
        EXPECT_EQ(store->momentum(habit), c.expected) << c.name;
    }
}

TEST_F(HabitStoreTest, AnswersComeFromTheCacheUntilCompletionsChange)
{
    const Habit read = addHabit("Read");
    const Habit walk = addHabit("Walk");
    makeStore();
    EXPECT_FALSE(store->isCompleted(read, clock->currentTime()));
    EXPECT_EQ(store->currentStreak(walk), 0);

    // Written behind the store's back, as a sync pull does.
    insertCompletion(read, clock->currentTime());
    insertCompletion(walk, clock->currentTime());
    EXPECT_FALSE(store->isCompleted(read, clock->currentTime())) << "still the cached answer";

    store->completeToday(read); // refused (the day has a row) but the habit's days are read again
    EXPECT_TRUE(store->isCompleted(read, clock->currentTime()));
    EXPECT_EQ(store->currentStreak(walk), 0) << "another habit's days stay cached";

    store->setCompletionVersion(store->completionVersion() + 1);
    EXPECT_EQ(store->currentStreak(walk), 1);
}

TEST_F(HabitStoreTest, PropertiesNotifyOnlyRealChanges)
{
    const Habit habit = addHabit("Yoga");
    makeStore();
    QSignalSpy habitsChanged(store.get(), &HabitStore::habitsChanged);
    QSignalSpy versionChanged(store.get(), &HabitStore::completionVersionChanged);

    store->setHabits(habitRepo->fetchAll());
    store->setCompletionVersion(0);
    store->reorderHabits({habit.id});
    EXPECT_EQ(habitsChanged.count(), 0);
    EXPECT_EQ(versionChanged.count(), 0);
    EXPECT_EQ(writes, 1) << "a re-ordering always calls onWrite";

    store->setHabits({});
    store->setCompletionVersion(5);
    EXPECT_EQ(habitsChanged.count(), 1);
    EXPECT_EQ(versionChanged.count(), 1);
}
