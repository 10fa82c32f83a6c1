// Sync over real HTTP against the local backend: two devices of one user (two databases), late and
// concurrent edits, paging, failed reads, conflicts, and the guards of a cycle.
#include "SyncDevice.h"

#include "core/Clock.h"
#include "core/LogCapture.h"
#include "core/UuidText.h"
#include "database/Transaction.h"
#include "support/QtPrinters.h"
#include "sync/Keychain.h"
#include "sync/SupabaseSession.h"
#include "sync/SyncPull.h"

#include <gtest/gtest.h>

using namespace lirn;
using lirn::test::ServerDatabase;
using lirn::test::SyncAccount;
using lirn::test::SyncDevice;

namespace {

const QString kActiveCompletions = QStringLiteral(
    "SELECT COUNT(*) FROM public.habit_completions WHERE user_id = $1::uuid AND deleted_at IS NULL");
const QString kServerTasks = QStringLiteral("SELECT COUNT(*) FROM public.tasks WHERE user_id = $1::uuid");

class SyncBackendTest : public ::testing::Test
{
protected:
    SyncAccount m_account = SyncAccount::create();
    SyncDevice m_a{m_account};
    SyncDevice m_b{m_account};
    LogCapture m_log;
};

QDateTime secondsAgo(int seconds)
{
    return Clock::now().addSecs(-seconds);
}

} // namespace

TEST_F(SyncBackendTest, TwoDevicesShareCreatesEditsDeletesAndOrder)
{
    const Goal goal = m_a.saveGoal(SyncDevice::newGoal("Ship 1.0"));
    Habit habit = SyncDevice::newHabit("Read");
    habit.autoCompleteFromFocus = true;
    m_a.saveHabit(habit);
    ASSERT_TRUE(HabitCompletionRepository(m_a.sharedDb()).addCompletion(habit.id, Clock::now()));
    AppTask first = SyncDevice::newTask("first");
    first.goalId = goal.id;
    first.priority = AppTask::Priority::high;
    m_a.saveTask(first);
    const AppTask second = m_a.saveTask(SyncDevice::newTask("second"));
    FocusSession session;
    session.id = UuidText::create();
    session.title = "Deep work";
    session.startTime = secondsAgo(1800);
    session.endTime = Clock::now();
    session.duration = 1800;
    session.habitId = habit.id;
    session.addEvent(FocusSessionEvent::EventType::sessionStarted);
    session.updatedAt = Clock::now();
    m_a.saveSession(session);
    m_a.savePreset(FocusSessionPreset{UuidText::create(), "Writing", 0, Clock::now(), Clock::now(), {}});
    m_a.saveAppGroup(
        AppGroup{UuidText::create(), "Social", {"org.example.chat"}, Clock::now(), Clock::now(), {}});
    m_a.initialSync();
    EXPECT_EQ(m_a.queued(), 0);
    EXPECT_EQ(m_a.store().lastSyncAt().has_value(), true);

    m_b.initialSync();
    const std::optional<AppTask> pulled = m_b.task(first.id);
    ASSERT_TRUE(pulled);
    EXPECT_EQ(pulled->title, "first");
    EXPECT_EQ(pulled->goalId, goal.id) << "a task's goal survives the round trip";
    EXPECT_EQ(pulled->priority, AppTask::Priority::high);
    EXPECT_EQ(m_b.count("FROM habits WHERE auto_complete_from_focus = 1"), 1);
    EXPECT_EQ(m_b.count("FROM habit_completions WHERE deleted_at IS NULL"), 1);
    const std::optional<FocusSession> pulledSession =
        FocusSessionRepository(m_b.sharedDb()).fetchById(session.id);
    ASSERT_TRUE(pulledSession);
    EXPECT_EQ(pulledSession->title, session.title);
    EXPECT_EQ(pulledSession->habitId, habit.id);
    EXPECT_EQ(pulledSession->events.size(), 1);
    EXPECT_EQ(pulledSession->duration, 1800);
    EXPECT_EQ(m_b.count("FROM focus_session_presets"), 1);
    EXPECT_EQ(m_b.count("FROM app_groups WHERE bundle_ids = '[\"org.example.chat\"]'"), 1);
    EXPECT_EQ(m_b.count("FROM goals WHERE color = '#FF9500'"), 1);

    // B re-orders its tasks (not queued) and then edits one, which carries its place along; A
    // completes the goal and deletes the other task.
    ASSERT_TRUE(TaskRepository(m_b.sharedDb()).updateSortOrders({second.id, first.id}));
    AppTask edited = *m_b.task(first.id);
    edited.title = "first, edited";
    edited.updatedAt = Clock::now();
    m_b.saveTask(edited);
    m_b.sync();
    Goal done = goal;
    done.isCompleted = true;
    done.completedAt = Clock::now();
    done.updatedAt = Clock::now();
    m_a.saveGoal(done);
    ASSERT_TRUE(TaskRepository(m_a.sharedDb()).softDelete(second.id));
    m_a.sync();
    m_b.sync();

    const std::optional<AppTask> onA = m_a.task(first.id);
    ASSERT_TRUE(onA);
    EXPECT_EQ(onA->title, "first, edited");
    EXPECT_EQ(onA->sortOrder, 1);
    EXPECT_EQ(onA->goalId, goal.id);
    EXPECT_EQ(GoalRepository(m_b.sharedDb()).fetchById(goal.id), done) << "completion time included";
    EXPECT_FALSE(m_b.task(second.id)) << "soft-deleted on A";
    EXPECT_EQ(m_b.count("FROM tasks WHERE deleted_at IS NOT NULL"), 1);
    EXPECT_EQ(m_a.queued() + m_b.queued(), 0);
}

TEST_F(SyncBackendTest, ARowPushedLateByAnOfflineDeviceIsStillPulled)
{
    m_a.initialSync();
    m_b.initialSync();
    // Edited on B an hour ago while it was offline; A syncs twice meanwhile.
    const AppTask late = m_b.saveTask(SyncDevice::newTask("written offline", secondsAgo(3600)));
    m_a.saveTask(SyncDevice::newTask("on A"));
    m_a.sync();
    m_a.sync();
    m_b.sync();
    m_a.sync();
    const std::optional<AppTask> onA = m_a.task(late.id);
    ASSERT_TRUE(onA) << "its updated_at is older than A's last pull";
    EXPECT_EQ(onA->title, "written offline");
}

TEST_F(SyncBackendTest, ConcurrentEditsEndWithTheLaterUpdatedAt)
{
    const AppTask task = m_a.saveTask(SyncDevice::newTask("original", secondsAgo(60)));
    m_a.initialSync();
    m_b.initialSync();

    // The later edit is pushed first, the earlier one after it: the server keeps the later.
    AppTask onA = task;
    onA.title = "A, later";
    onA.updatedAt = secondsAgo(10);
    m_a.saveTask(onA);
    AppTask onB = task;
    onB.title = "B, earlier";
    onB.updatedAt = secondsAgo(20);
    m_b.saveTask(onB);
    m_a.sync();
    m_b.sync();
    m_a.sync();
    EXPECT_EQ(m_a.task(task.id)->title, "A, later");
    EXPECT_EQ(m_b.task(task.id)->title, "A, later");

    // The later edit pushed second wins as well.
    onB.title = "B, latest";
    onB.updatedAt = Clock::now();
    m_b.saveTask(onB);
    onA.title = "A, stale";
    onA.updatedAt = secondsAgo(5);
    m_a.saveTask(onA);
    m_b.sync();
    m_a.sync();
    m_b.sync();
    EXPECT_EQ(m_a.task(task.id)->title, "B, latest");
    EXPECT_EQ(m_b.task(task.id)->title, "B, latest");
}

TEST_F(SyncBackendTest, MoreThanAThousandChangedRowsArePulledCompletely)
{
    constexpr int kTasks = 2'345;
    {
        Transaction transaction(m_a.db());
        for (int i = 0; i < kTasks; ++i) {
            m_a.saveTask(SyncDevice::newTask(QStringLiteral("task %1").arg(i)));
        }
        ASSERT_TRUE(transaction.commit());
    }
    m_a.sync();
    EXPECT_EQ(m_a.queued(), 0);
    EXPECT_TRUE(m_log.contains("⬆️ [Push] tasks: uploading 500 record(s) to Supabase…"));
    EXPECT_TRUE(m_log.contains("⬆️ [Push] tasks: uploading 345 record(s) to Supabase…"));

    m_b.initialSync();
    EXPECT_EQ(m_b.count("FROM tasks"), kTasks);
    EXPECT_EQ(m_log.lines().count("⬇️ [Pull] tasks: 1000 row(s) received"), 2 + 2)
        << "two pages on each device";
    EXPECT_EQ(m_b.count("FROM tasks WHERE sync_status = 'synced'"), kTasks);
}

// Every insert and update of a record table from here on, as "table:id" rows of a temporary table of
// the device's own connection (the one the pull writes through).
void countRecordWrites(DatabaseManager& db)
{
    ASSERT_TRUE(db.execute("CREATE TEMP TABLE record_writes (what TEXT)"));
    for (const QString& table : DatabaseManager::entityTables()) {
        for (const QString& event : {QStringLiteral("INSERT"), QStringLiteral("UPDATE")}) {
            ASSERT_TRUE(
                db.execute(QStringLiteral("CREATE TEMP TRIGGER written_%1_%2 AFTER %2 ON main.%1 "
                                          "BEGIN INSERT INTO record_writes VALUES ('%1:' || new.id); END")
                               .arg(table, event)));
        }
    }
}

TEST_F(SyncBackendTest, APulledRowIdenticalToTheStoredOneIsNotWrittenAgain)
{
    const Habit habit = m_a.saveHabit(SyncDevice::newHabit("Read"));
    ASSERT_TRUE(HabitCompletionRepository(m_a.sharedDb()).addCompletion(habit.id, Clock::now()));
    const AppTask task = m_a.saveTask(SyncDevice::newTask("unchanged"));
    const AppTask edited = m_a.saveTask(SyncDevice::newTask("edited elsewhere"));
    m_a.saveGoal(SyncDevice::newGoal("Ship 1.0"));
    m_a.initialSync();
    ASSERT_EQ(m_a.queued(), 0);

    // Every row comes back from the server as this device sent it: none is written again.
    countRecordWrites(m_a.db());
    SyncPull::requestFullPull(m_a.db());
    m_a.sync();
    EXPECT_TRUE(m_log.contains("⬇️ [Pull] tasks: 2 row(s) received"));
    EXPECT_TRUE(m_log.containsPrefix(
        QStringLiteral("⬇️ [Pull] tasks/%1 - local (").arg(UuidText::format(task.id))));
    EXPECT_EQ(m_a.texts("SELECT what FROM record_writes"), QStringList());
    EXPECT_EQ(m_a.count("FROM tasks WHERE sync_status = 'synced'"), 2);

    // A row changed on another device is the one written.
    m_b.initialSync();
    AppTask changed = *m_b.task(edited.id);
    changed.title = "edited on b";
    changed.updatedAt = Clock::now().addSecs(1);
    m_b.saveTask(changed);
    m_b.sync();
    SyncPull::requestFullPull(m_a.db());
    m_a.sync();
    EXPECT_EQ(m_a.texts("SELECT what FROM record_writes"),
              QStringList{"tasks:" + UuidText::format(edited.id)});
    EXPECT_EQ(m_a.task(edited.id)->title, "edited on b");
}

TEST_F(SyncBackendTest, AFailedFetchDoesNotSkipItsRowsLater)
{
    ServerDatabase server;
    const Goal early = m_a.saveGoal(SyncDevice::newGoal("early"));
    const AppTask task = m_a.saveTask(SyncDevice::newTask("task"));
    m_a.initialSync();

    server.breakReads("goals", m_a.userId());
    m_b.initialSync();
    server.restoreReads();
    EXPECT_TRUE(m_log.containsPrefix("❌ [Pull] goals: fetch failed - HTTP 400: "));
    EXPECT_TRUE(m_b.task(task.id)) << "the other tables are pulled";
    EXPECT_FALSE(GoalRepository(m_b.sharedDb()).fetchById(early.id));
    EXPECT_FALSE(m_b.store().lastSyncAt()) << "a cycle with a failed request is no successful sync";
    EXPECT_EQ(m_b.db().getMetadata(SyncPull::kLastSyncAtKey), "");
    EXPECT_TRUE(m_log.containsPrefix("⬇️ [Pull] lastSyncAt kept - 1 table(s) not pulled completely"));

    const Goal later = m_a.saveGoal(SyncDevice::newGoal("later"));
    m_a.sync();
    m_b.sync();
    EXPECT_TRUE(GoalRepository(m_b.sharedDb()).fetchById(early.id)) << "not skipped for good";
    EXPECT_TRUE(GoalRepository(m_b.sharedDb()).fetchById(later.id));
    EXPECT_TRUE(m_b.store().lastSyncAt());
}

TEST_F(SyncBackendTest, CompletionsWaitForTheirHabits)
{
    ServerDatabase server;
    const Habit habit = m_a.saveHabit(SyncDevice::newHabit("Stretch"));
    ASSERT_TRUE(HabitCompletionRepository(m_a.sharedDb()).addCompletion(habit.id, Clock::now()));
    m_a.initialSync();

    server.breakReads("habits", m_a.userId());
    m_b.initialSync();
    server.restoreReads();
    EXPECT_TRUE(m_log.contains("⬇️ [Pull] habit_completions: deferred until habits are pulled"));
    EXPECT_FALSE(m_log.containsPrefix("❌ [Pull] habit_completions/"));
    EXPECT_EQ(m_b.count("FROM habit_completions"), 0);

    m_b.sync();
    EXPECT_EQ(m_b.count("FROM habits"), 1);
    EXPECT_EQ(m_b.count("FROM habit_completions WHERE deleted_at IS NULL"), 1);
}

// A and then B complete one habit on one day, each with its own completion id; the device that syncs
// second is refused by the server. Parameter: whether B syncs first.
class SameDayCompletionTest : public SyncBackendTest, public ::testing::WithParamInterface<bool>
{
protected:
    static constexpr auto kServerRows = "SELECT upper(id::text) || ' ' || coalesce(date::text, '') || "
                                        "CASE WHEN deleted_at IS NULL THEN ' active' ELSE ' deleted' END "
                                        "FROM public.habit_completions WHERE user_id = $1::uuid ORDER BY 1";
    static constexpr auto kLocalRows = "SELECT id || ' ' || coalesce(date, '') || "
                                       "CASE WHEN deleted_at IS NULL THEN ' active' ELSE ' deleted' END "
                                       "FROM habit_completions ORDER BY 1";
};

TEST_P(SameDayCompletionTest, EveryDeviceEndsWithTheServersOneCompletion)
{
    ServerDatabase server;
    const Habit habit = m_a.saveHabit(SyncDevice::newHabit("Run"));
    m_a.initialSync();
    m_b.initialSync();
    ASSERT_TRUE(HabitCompletionRepository(m_a.sharedDb()).addCompletion(habit.id, Clock::now()));
    ASSERT_TRUE(HabitCompletionRepository(m_b.sharedDb()).addCompletion(habit.id, Clock::now()));
    SyncDevice& first = GetParam() ? m_b : m_a;
    SyncDevice& second = GetParam() ? m_a : m_b;
    const AppTask alongside = second.saveTask(SyncDevice::newTask("pushed in the same cycle"));
    const QString refused = second.texts("SELECT id FROM habit_completions").value(0);

    first.sync();
    m_log.clear();
    second.sync();
    EXPECT_TRUE(
        m_log.contains("⬆️ [Push] habit_completions: 409 conflict in batch - retrying individually"));
    EXPECT_TRUE(m_log.contains(
        "⬆️ [Push] lastSyncAt reset - next pull will fetch all canonical data from Supabase"));
    EXPECT_FALSE(m_log.containsPrefix("❌ [Push]")) << "a refused completion is no failure";
    EXPECT_TRUE(m_log.containsPrefix("⬇️ [Pull] habit_completions/" + refused +
                                     " - refused by the server; removed for the server's completion"));
    EXPECT_EQ(server.count(kServerTasks, m_a.userId()), 1) << "the rest of the push went through";
    first.sync();

    const QStringList onServer = server.texts(kServerRows, m_a.userId());
    ASSERT_EQ(onServer.size(), 1);
    EXPECT_TRUE(onServer.first().endsWith(" active"));
    EXPECT_EQ(first.texts(kLocalRows), onServer);
    EXPECT_EQ(second.texts(kLocalRows), onServer) << "the refused completion is replaced";
    EXPECT_EQ(first.queued() + second.queued(), 0);
    EXPECT_TRUE(second.task(alongside.id));
    EXPECT_TRUE(first.task(alongside.id));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, SameDayCompletionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BSyncsFirst") : std::string("ASyncsFirst");
                         });

TEST_F(SyncBackendTest, ARefusedCompletionGoesWhenTheServersOneOfThatDayIsRemoved)
{
    // B's completion was refused while its pull failed; meanwhile A took the day's completion back.
    // Nothing of that day may stay active anywhere.
    ServerDatabase server;
    const Habit habit = m_a.saveHabit(SyncDevice::newHabit("Swim"));
    m_a.initialSync();
    m_b.initialSync();
    ASSERT_TRUE(HabitCompletionRepository(m_a.sharedDb()).addCompletion(habit.id, Clock::now()));
    m_a.sync();
    ASSERT_TRUE(HabitCompletionRepository(m_b.sharedDb()).addCompletion(habit.id, Clock::now()));
    const QList<SyncQueueItem> queued = m_b.db().pendingSyncItems();
    ASSERT_EQ(queued.size(), 1);
    HabitCompletionRepository(m_b.sharedDb()).markRefused(queued.first());
    ASSERT_TRUE(HabitCompletionRepository(m_a.sharedDb()).removeCompletionsOnDay(habit.id, Clock::now()));
    m_a.sync();
    m_b.sync();

    EXPECT_TRUE(m_log.containsPrefix("⬇️ [Pull] habit_completions/" + queued.first().recordId +
                                     " - refused by the server; removed"));
    EXPECT_EQ(server.count(kActiveCompletions, m_a.userId()), 0);
    EXPECT_EQ(m_a.count("FROM habit_completions WHERE deleted_at IS NULL"), 0);
    EXPECT_EQ(m_b.count("FROM habit_completions WHERE deleted_at IS NULL"), 0) << "the refused one is gone";
    EXPECT_EQ(m_b.queued(), 0);
}

TEST_F(SyncBackendTest, ValuesTheAppCannotRepresentAreNamedWhenPulledAndTheRestOfTheRowApplies)
{
    // Written straight into PostgreSQL, as another client of the backend might: values that its
    // columns hold and the app has no form for.
    ServerDatabase server;
    const Habit habit = m_a.saveHabit(SyncDevice::newHabit("Read"));
    m_a.initialSync();
    const QString habitId = UuidText::format(habit.id);
    // Each table's row with its required columns; the case's column is added as $3.
    const QHash<QString, QString> rowsOf{
        {"tasks", "INSERT INTO public.tasks (id, user_id, title, created_at, updated_at, %1) "
                  "VALUES ($1::uuid, $2::uuid, 'bad value', now(), now(), $3)"},
        {"goals", "INSERT INTO public.goals (id, user_id, title, created_at, updated_at, %1) "
                  "VALUES ($1::uuid, $2::uuid, 'bad value', now(), now(), $3)"},
        {"focus_sessions",
         "INSERT INTO public.focus_sessions (id, user_id, title, start_time, created_at, updated_at, %1) "
         "VALUES ($1::uuid, $2::uuid, 'bad value', now(), now(), now(), $3)"},
        {"habit_completions",
         "INSERT INTO public.habit_completions (id, user_id, habit_id, note, updated_at, %1) "
         "VALUES ($1::uuid, $2::uuid, '" +
             habitId + "'::uuid, 'bad value', now(), $3)"},
    };
    struct Case
    {
        const char* table;
        const char* column;
        const char* written;
        const char* sent;    // as the pull receives it
        const char* outcome; // the end of the log line (its start when it names a time)
        const char* stored;  // a condition on the local row
    };
    const Case cases[] = {
        {"tasks", "priority", "urgent", R"("urgent")", "stored as sent, read as no priority",
         "priority = 'urgent'"},
        {"tasks", "due_date", "infinity", R"("infinity")", "stored none", "due_date IS NULL"},
        {"tasks", "deleted_at", "-infinity", R"("-infinity")", "stored its updated_at, ",
         "deleted_at = updated_at"},
        {"focus_sessions", "duration", "NaN", R"("NaN")", "stored 0", "duration = 0"},
        {"focus_sessions", "total_paused_time", "Infinity", R"("Infinity")", "stored 0",
         "total_paused_time = 0"},
        {"focus_sessions", "end_time", "infinity", R"("infinity")", "stored none", "end_time IS NULL"},
        {"goals", "due_date", "infinity", R"("infinity")", "stored none", "due_date IS NULL"},
        {"goals", "completed_at", "-infinity", R"("-infinity")", "stored none", "completed_at IS NULL"},
        {"habit_completions", "date", "infinity", R"("infinity")", "stored none", "date IS NULL"},
        {"habit_completions", "completed_at", "infinity", R"("infinity")", "stored the current time, ",
         "completed_at LIKE '20%Z'"},
    };
    QStringList ids;
    for (const Case& c : cases) {
        ids.append(UuidText::format(UuidText::create()));
        ASSERT_TRUE(
            server.execute(rowsOf.value(c.table).arg(c.column), {ids.last(), m_a.userId(), c.written}))
            << c.table << "." << c.column;
    }
    m_log.clear();
    m_a.sync();

    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Case& c = cases[i];
        const QString line = QStringLiteral("⚠️ [Pull] %1/%2 - %3 %4 cannot be represented; %5")
                                 .arg(c.table, ids[i], c.column, c.sent, c.outcome);
        EXPECT_TRUE(m_log.containsPrefix(line)) << qPrintable(line);
        EXPECT_EQ(m_a.count(QStringLiteral("FROM %1 WHERE id = '%2' AND %3").arg(c.table, ids[i], c.stored)),
                  1)
            << c.table << "." << c.column << ": " << c.stored;
        const char* other = c.table == QString("habit_completions") ? "note" : "title";
        EXPECT_EQ(
            m_a.count(
                QStringLiteral("FROM %1 WHERE id = '%2' AND %3 = 'bad value'").arg(c.table, ids[i], other)),
            1)
            << "the row's other fields apply";
    }
    EXPECT_FALSE(m_log.containsPrefix("❌ [Pull]"));
}

TEST_F(SyncBackendTest, ASecondUserSeesNoneOfTheFirstUsersRows)
{
    m_a.saveTask(SyncDevice::newTask("private"));
    m_a.initialSync();
    SyncDevice other{SyncAccount::create()};
    other.initialSync();
    EXPECT_EQ(other.count("FROM tasks"), 0);

    // An engine built for one user does nothing while another user is signed in.
    SyncStore store;
    const auto wrongUser = SyncEngine::create(
        other.sharedDb(), other.userId(), &store,
        SyncEngine::Services{&m_a.auth(), SyncDevice::backend(), nullptr}, SyncEngine::Timing{});
    other.saveTask(SyncDevice::newTask("mine"));
    m_log.clear();
    QCoro::waitFor(wrongUser->runCycle());
    EXPECT_EQ(m_log.lines(),
              QStringList{"⏭️ [Sync] Signed-in user is not this session's user - skipped"});
    EXPECT_EQ(other.queued(), 1);
}

TEST_F(SyncBackendTest, ARecordWrittenDuringItsUploadStaysQueued)
{
    AppTask task = m_a.saveTask(SyncDevice::newTask("first version"));
    QCoro::Task<> running = m_a.engine().runCycle();
    ASSERT_TRUE(m_a.engine().isSyncing()) << "suspended while the upload is in flight";
    task.title = "second version";
    task.updatedAt = Clock::now().addMSecs(1);
    m_a.saveTask(task);
    QCoro::waitFor(std::move(running));

    EXPECT_EQ(m_a.queued(), 1);
    EXPECT_EQ(m_a.count("FROM tasks WHERE sync_status = 'pending'"), 1);
    m_a.sync();
    m_b.initialSync();
    EXPECT_EQ(m_b.task(task.id)->title, "second version");
}

TEST_F(SyncBackendTest, ACycleThatMeetsARunningOneIsSkippedAndItsWritesGoNextTime)
{
    m_a.saveTask(SyncDevice::newTask("queued"));
    QCoro::Task<> running = m_a.engine().runCycle();
    EXPECT_TRUE(m_a.store().isSyncing());
    QCoro::waitFor(m_a.engine().runCycle());
    EXPECT_TRUE(m_log.contains("⏭️ [Sync] Already syncing - skipped"));
    const AppTask meanwhile = m_a.saveTask(SyncDevice::newTask("written meanwhile"));
    QCoro::waitFor(std::move(running));
    EXPECT_FALSE(m_a.store().isSyncing());
    EXPECT_TRUE(m_a.store().lastSyncAt());
    EXPECT_EQ(m_a.queued(), 1) << "the queue was read when the push began";
    m_a.sync();
    EXPECT_EQ(m_a.queued(), 0);
}

TEST_F(SyncBackendTest, ARejectedTokenLeavesEveryRecordQueuedWithItsError)
{
    SupabaseSession broken = *m_a.auth().session();
    broken.accessToken = "rejected";
    m_a.secrets().put(kSessionAccount, broken.toJsonBytes());
    QCoro::waitFor(m_a.auth().restoreSession());
    m_a.saveTask(SyncDevice::newTask("one"));
    m_a.saveTask(SyncDevice::newTask("two"));
    m_a.sync();

    EXPECT_TRUE(m_log.contains("✅ [Sync] Cycle complete"));
    EXPECT_FALSE(m_a.store().lastSyncAt());
    const QList<SqlRow> queue = m_a.db().query("SELECT retry_count, last_error FROM sync_queue");
    ASSERT_EQ(queue.size(), 2);
    for (const SqlRow& entry : queue) {
        EXPECT_EQ(entry.integer("retry_count"), 1);
        EXPECT_TRUE(entry.text("last_error").value_or("").startsWith("HTTP 401: "));
    }
}

TEST_F(SyncBackendTest, ATokenAboutToExpireIsRefreshedBeforeAnythingIsSent)
{
    SupabaseSession expiring = *m_a.auth().session();
    expiring.accessToken = "stale";
    expiring.expiresAt = Clock::now().toSecsSinceEpoch() + 30;
    m_a.secrets().put(kSessionAccount, expiring.toJsonBytes());
    QCoro::waitFor(m_a.auth().restoreSession());
    ASSERT_EQ(m_a.auth().session()->accessToken, "stale");
    const AppTask task = m_a.saveTask(SyncDevice::newTask("sent with a fresh token"));
    m_a.sync();
    EXPECT_NE(m_a.auth().session()->accessToken, "stale");
    EXPECT_EQ(m_a.queued(), 0);
    m_b.initialSync();
    EXPECT_TRUE(m_b.task(task.id));
}

TEST_F(SyncBackendTest, OneRowTheServerCannotReadDoesNotHoldBackItsTable)
{
    ServerDatabase server;
    const AppTask bad = m_a.saveTask(SyncDevice::newTask("bad"));
    m_a.saveTask(SyncDevice::newTask("good 1"));
    m_a.saveTask(SyncDevice::newTask("good 2"));
    ASSERT_TRUE(
        m_a.db().execute("UPDATE tasks SET due_date = 'soon' WHERE id = ?", {UuidText::format(bad.id)}));
    m_a.sync();
    EXPECT_TRUE(m_log.contains("⬆️ [Push] tasks: 400 in batch - retrying individually"));
    EXPECT_EQ(server.count(kServerTasks, m_a.userId()), 2);
    const QList<SqlRow> queue = m_a.db().query("SELECT record_id, retry_count FROM sync_queue");
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue.first().text("record_id"), UuidText::format(bad.id));
    EXPECT_EQ(queue.first().integer("retry_count"), 1);
}
