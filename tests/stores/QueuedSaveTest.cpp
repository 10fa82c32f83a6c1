// Every writer saves a record and its sync-queue entry together: when the queue refuses, nothing
// changes anywhere and the command answers false; once it accepts, the same command is stored and
// queued.
#include "FocusStoreFixture.h"

#include "core/UuidText.h"
#include "database/AppGroupRepository.h"
#include "database/FocusSessionPresetRepository.h"
#include "database/GoalRepository.h"
#include "database/HabitCompletionRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"

namespace lirn::test {

namespace {

QString textOf(const SqlValue& value)
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return QStringLiteral("NULL");
            } else if constexpr (std::is_same_v<T, QString>) {
                return u'\'' + v + u'\'';
            } else {
                return QString::number(v);
            }
        },
        value);
}

// What the views see of every store.
struct Lists
{
    QList<AppTask> tasks;
    QList<Goal> goals;
    QList<Habit> habits;
    QList<AppGroup> groups;
    QList<FocusSessionPreset> presets;
    // Sessions have no equality of their own: id and title stand for them.
    QStringList sessions;
    bool operator==(const Lists&) const = default;
};

class QueuedSaveTest;

struct Writer
{
    const char* name;
    std::function<bool(QueuedSaveTest&)> write;
};

class QueuedSaveTest : public FocusStoreFixture, public ::testing::WithParamInterface<Writer>
{
protected:
    std::shared_ptr<HabitCompletionRepository> completions = std::make_shared<HabitCompletionRepository>(db);
    TaskStore tasks{std::make_shared<TaskRepository>(db)};
    GoalStore goals{std::make_shared<GoalRepository>(db)};
    HabitStore habits{std::make_shared<HabitRepository>(db), completions, repo};
    AppGroupStore groups;
    FocusSessionPresetStore presets{std::make_shared<FocusSessionPresetRepository>(db)};
    AppTask task;
    Goal goal;
    Habit habit;
    Habit completedHabit;
    FocusSession session;

    void SetUp() override
    {
        FocusStoreFixture::SetUp();
        groups.load(std::make_shared<AppGroupRepository>(db), countWrites());
        tasks.setOnWrite(countWrites());
        goals.setOnWrite(countWrites());
        habits.setOnWrite(countWrites());
        presets.setOnWrite(countWrites());
        ASSERT_TRUE(tasks.addTask("Task", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        task = tasks.tasks().first();
        ASSERT_TRUE(goals.createGoal("Goal", std::nullopt, "#007AFF", std::nullopt));
        goal = goals.goals().first();
        habit = newHabit("Habit");
        completedHabit = newHabit("Done");
        ASSERT_TRUE(habits.createHabit(habit));
        ASSERT_TRUE(habits.createHabit(completedHabit));
        ASSERT_TRUE(completions->addCompletion(completedHabit.id, clock->currentTime()));
        ASSERT_TRUE(groups.createGroup(newGroup("Social")));
        ASSERT_TRUE(presets.savePreset("Deep work"));
        session = FocusSession::newSession("Writing");
        session.endTime = clock->currentTime();
        ASSERT_TRUE(repo->save(session));
        store->loadSessions();
        exec("DELETE FROM sync_queue");
    }

    static Habit newHabit(const QString& name)
    {
        Habit habit;
        habit.id = UuidText::create();
        habit.name = name;
        habit.targetFocusSeconds = 1800;
        habit.weeklyFrequencyGoal = 7;
        habit.createdAt = Clock::now();
        habit.updatedAt = habit.createdAt;
        return habit;
    }

    static AppGroup newGroup(const QString& name)
    {
        AppGroup group;
        group.id = UuidText::create();
        group.name = name;
        group.bundleIDs = {QStringLiteral("org.example.") + name};
        group.createdAt = Clock::now();
        group.updatedAt = group.createdAt;
        return group;
    }

    Lists lists() const
    {
        QStringList sessions;
        for (const FocusSession& listed : store->sessions()) {
            sessions << UuidText::format(listed.id) + u'/' + listed.title;
        }
        return {tasks.tasks(), goals.goals(), habits.habits(), groups.groups(), presets.presets(), sessions};
    }

    // Every row of every record table, as text.
    QStringList rows() const
    {
        QStringList all;
        for (const QString& table : DatabaseManager::entityTables()) {
            for (const SqlRow& row : db->query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table))) {
                QStringList values;
                for (qsizetype i = 0; i < row.columnNames().size(); ++i) {
                    values << textOf(row.valueAt(i));
                }
                all << table + u':' + values.join(u',');
            }
        }
        return all;
    }

    friend struct Writers;
};

struct Writers
{
    static QList<Writer> all()
    {
        return {
            {"addTask",
             [](QueuedSaveTest& t) {
                 return t.tasks.addTask("New", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
             }},
            {"modifyTask",
             [](QueuedSaveTest& t) {
                 return t.tasks.modifyTask(t.task.id, [](AppTask& copy) { copy.title = "Renamed"; });
             }},
            {"toggleTaskCompletion", [](QueuedSaveTest& t) { return t.tasks.toggleCompletion(t.task.id); }},
            {"completeTask", [](QueuedSaveTest& t) { return t.tasks.completeTask(t.task, t.session.id); }},
            {"updateTask",
             [](QueuedSaveTest& t) {
                 AppTask copy = t.task;
                 copy.title = "Edited";
                 return t.tasks.updateTask(copy);
             }},
            {"deleteTask", [](QueuedSaveTest& t) { return t.tasks.deleteTask(t.task.id); }},
            {"createGoal",
             [](QueuedSaveTest& t) { return t.goals.createGoal("New", "Why", "#FF0000", std::nullopt); }},
            {"updateGoal",
             [](QueuedSaveTest& t) {
                 Goal copy = t.goal;
                 copy.title = "Edited";
                 return t.goals.updateGoal(copy);
             }},
            {"modifyGoal",
             [](QueuedSaveTest& t) {
                 return t.goals.modifyGoal(t.goal.id, [](Goal& copy) { copy.isCompleted = true; });
             }},
            {"deleteGoal", [](QueuedSaveTest& t) { return t.goals.deleteGoal(t.goal); }},
            {"createHabit",
             [](QueuedSaveTest& t) { return t.habits.createHabit(QueuedSaveTest::newHabit("New")); }},
            {"saveHabit",
             [](QueuedSaveTest& t) {
                 Habit copy = t.habit;
                 copy.name = "Edited";
                 return t.habits.saveHabit(copy);
             }},
            {"deleteHabit", [](QueuedSaveTest& t) { return t.habits.deleteHabit(t.habit); }},
            {"addCompletion",
             [](QueuedSaveTest& t) {
                 return t.completions->addCompletion(t.habit.id, t.clock->currentTime());
             }},
            {"removeCompletionsOnDay",
             [](QueuedSaveTest& t) {
                 return t.completions->removeCompletionsOnDay(t.completedHabit.id, t.clock->currentTime());
             }},
            {"createGroup",
             [](QueuedSaveTest& t) { return t.groups.createGroup(QueuedSaveTest::newGroup("Games")); }},
            {"savePreset", [](QueuedSaveTest& t) { return t.presets.savePreset("Reading"); }},
            {"saveSession",
             [](QueuedSaveTest& t) {
                 FocusSession copy = t.session;
                 copy.title = "Edited";
                 return t.repo->save(copy);
             }},
            {"deleteSession", [](QueuedSaveTest& t) { return t.store->deleteSession(t.session); }},
        };
    }
};

} // namespace

TEST_P(QueuedSaveTest, ARefusedQueueEntryUndoesTheWriteAndTheCommandSaysSo)
{
    const Writer& writer = GetParam();
    const QStringList rowsBefore = rows();
    const Lists listsBefore = lists();
    const int writesBefore = writes;
    failOn("sync_queue", "INSERT");

    EXPECT_FALSE(writer.write(*this)) << "the command reports the failure";
    EXPECT_EQ(rows(), rowsBefore) << "the record is unchanged";
    EXPECT_EQ(queued(), QStringList{}) << "nothing is queued";
    EXPECT_EQ(lists(), listsBefore) << "the views keep what is stored";
    EXPECT_EQ(writes, writesBefore) << "no sync is asked for";

    exec("DROP TRIGGER fail_sync_queue_INSERT");
    EXPECT_TRUE(writer.write(*this)) << "the same command once the queue accepts";
    EXPECT_NE(rows(), rowsBefore);
    EXPECT_FALSE(queued().isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sync_queue"), 1) << "one record, one entry";
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, QueuedSaveTest, ::testing::ValuesIn(Writers::all()),
                         [](const ::testing::TestParamInfo<Writer>& info) { return info.param.name; });

} // namespace lirn::test
