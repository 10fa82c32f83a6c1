// The per-user composition without a server: construction in order, the placeholder, the wiring
// of writes to sync, the reload after a pull and the teardown. Cycles stop at the signed-in check.
#include "session/UserSession.h"

#include "analytics/AnalyticsStore.h"
#include "core/LogCapture.h"
#include "core/NotificationCenter.h"
#include "core/UuidText.h"
#include "database/FocusSessionRepository.h"
#include "stores/AppGroupStore.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "stores/WriteQueue.h"
#include "support/FakeSecretStore.h"
#include "support/FakeShellWindows.h"
#include "support/FakeSoundPlayer.h"
#include "support/QtPrinters.h"
#include "support/TempSettings.h"
#include "sync/AuthManager.h"
#include "sync/SyncPull.h"
#include "sync/SyncStore.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace lirn;
using namespace std::chrono_literals;

namespace {

const QString kUser = QStringLiteral("0A0A0A0A-1111-2222-3333-444444444444");

class UserSessionTest : public ::testing::Test
{
protected:
    std::unique_ptr<UserSession> open()
    {
        return UserSession::initWithUserId(
            kUser,
            UserSession::Environment{m_root.path(), SyncEngine::Services{&m_auth, BackendConfig{}, nullptr},
                                     SyncEngine::Timing{50ms, 600s}});
    }
    QString databasePath() const { return m_root.filePath("Lirn/users/" + kUser + "/productivity.db"); }
    // A second connection to the session's file, as the next session would open it.
    std::shared_ptr<DatabaseManager> reopen() const
    {
        return std::make_shared<DatabaseManager>(databasePath());
    }
    // Lets queued starts and the cycles they begin run.
    static void settle() { QTest::qWait(100); }
    qsizetype indexOf(const QString& prefix) const
    {
        const QStringList lines = m_log.lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(prefix)) {
                return i;
            }
        }
        return -1;
    }

    test::TempSettings m_settings;
    test::FakeShellWindows m_windows;
    test::FakeSoundPlayer m_sound;
    QTemporaryDir m_root;
    AuthManager m_auth{AuthManager::Dependencies{std::make_shared<test::FakeSecretStore>(), nullptr, nullptr,
                                                 BackendConfig{}}};
    LogCapture m_log;
};

} // namespace

TEST_F(UserSessionTest, ANewUserGetsADatabaseStoresAndAnInitialFullSyncInThatOrder)
{
    const std::unique_ptr<UserSession> session = open();
    EXPECT_TRUE(QFile::exists(databasePath()));
    EXPECT_EQ(session->userId(), kUser);
    ASSERT_TRUE(session->syncEngine());
    EXPECT_TRUE(session->syncEngine()->isPeriodicTimerArmed());
    EXPECT_TRUE(session->syncStore().isEnabled());
    EXPECT_FALSE(session->syncStore().lastSyncAt());

    const QStringList steps{
        "✅ [DB:productivity.db] Opened",
        "📊 [UserSession] Loaded for " + kUser + ": tasks=0 habits=0 goals=0 sessions=0",
        "⏱️ [Sync] Periodic timer armed (10 min interval)",
        "🔄 SyncEngine started for user: " + kUser,
        "🚀 [Sync] No initial full sync yet - starting one",
        "✅ UserSession opened for user: " + kUser,
    };
    qsizetype previous = -1;
    for (const QString& step : steps) {
        const qsizetype at = indexOf(step);
        EXPECT_GT(at, previous) << step.toStdString();
        previous = at;
    }
    EXPECT_EQ(indexOf("🚀 [Sync] Starting initial full sync"), -1) << "it starts from the event loop";

    settle();
    EXPECT_GT(indexOf("✅ [Sync] Initial full sync complete — future syncs are delta"), previous);
    EXPECT_EQ(session->db()->getMetadata(SyncEngine::kInitialSyncCompletedKey), "done");
    session->teardown();
}

TEST_F(UserSessionTest, ALaterSessionLoadsTheStoredRecordsAndSyncsTheDelta)
{
    {
        const std::unique_ptr<UserSession> first = open();
        first->taskStore().addTask("Write", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        first->goalStore().createGoal("Ship", std::nullopt, "#007AFF", std::nullopt);
        settle();
        first->teardown();
    }
    const QDateTime stored = QDateTime::fromMSecsSinceEpoch(1'740'816'930'250, QTimeZone::utc());
    reopen()->setMetadata(SyncPull::kLastSyncAtKey, "2025-03-01T08:15:30.250Z");
    m_log.clear();

    const std::unique_ptr<UserSession> second = open();
    EXPECT_GE(indexOf("📊 [UserSession] Loaded for " + kUser + ": tasks=1 habits=0 goals=1 sessions=0"), 0);
    EXPECT_GE(indexOf("🔄 [Sync] Delta sync from lastSyncAt: 2025-03-01T08:15:30.250Z"), 0);
    EXPECT_GE(indexOf("▶️ [Sync] syncNow() called"), 0);
    EXPECT_EQ(second->syncStore().lastSyncAt(), stored);
    EXPECT_EQ(second->taskStore().tasks().size(), 1);
    second->teardown();

    reopen()->setMetadata(SyncPull::kLastSyncAtKey, "");
    const std::unique_ptr<UserSession> third = open();
    EXPECT_FALSE(third->syncStore().lastSyncAt()) << "an empty stored value is no date";
    third->teardown();
}

TEST_F(UserSessionTest, EveryStoreWriteSchedulesTheDebouncedSyncAndTheActionSyncsNow)
{
    const std::unique_ptr<UserSession> session = open();
    settle();
    m_log.clear();
    const std::function<void()> writes[] = {
        session->taskStore().onWrite(),
        session->habitStore().onWrite(),
        session->goalStore().onWrite(),
        session->appGroupStore().onWrite(),
        session->focusSessionPresetStore().onWrite(),
    };
    for (const std::function<void()>& write : writes) {
        ASSERT_TRUE(write);
        write();
    }
    session->focusSessionStore().startSession("Deep");
    session->focusSessionStore().pauseSession();
    WriteQueue::shared().drain();
    settle();
    EXPECT_EQ(m_log.lines().count("🕐 [Sync] Write detected - debounced sync scheduled in 3 s"), 7)
        << "five stores, and the focus session's start and pause";

    m_log.clear();
    ASSERT_TRUE(session->syncStore().syncAction());
    session->syncStore().syncAction()();
    EXPECT_TRUE(m_log.contains("▶️ [Sync] syncNow() called"));
    session->teardown();
}

TEST_F(UserSessionTest, ThePlaceholderKeepsEverythingInMemoryWithoutSync)
{
    const std::unique_ptr<UserSession> placeholder = UserSession::initPlaceholder();
    EXPECT_EQ(placeholder->userId(), "__placeholder__");
    EXPECT_EQ(placeholder->db()->path(), ":memory:");
    EXPECT_FALSE(placeholder->syncEngine());
    EXPECT_FALSE(placeholder->syncStore().isEnabled());
    EXPECT_FALSE(placeholder->syncStore().syncAction());
    EXPECT_FALSE(placeholder->taskStore().onWrite());
    EXPECT_FALSE(placeholder->appGroupStore().isConnected()) << "never loaded";
    EXPECT_TRUE(placeholder->analyticsStore().isLoading()) << "built, nothing computed";
    EXPECT_FALSE(m_log.containsPrefix("📊 [UserSession]"));
    placeholder->taskStore().addTask("Scratch", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(placeholder->taskStore().tasks().size(), 1);
    placeholder->teardown();
    EXPECT_TRUE(QDir(m_root.path()).isEmpty()) << "nothing on disk";
}

TEST_F(UserSessionTest, ARemotePullReloadsEveryStore)
{
    const std::unique_ptr<UserSession> session = open();
    settle();
    DatabaseManager& db = *session->db();
    const QString now = "2025-03-01T08:00:00.000Z";
    const auto id = [] { return UuidText::format(UuidText::create()); };
    const QString habit = id();
    ASSERT_TRUE(db.execute("INSERT INTO tasks (id, title, created_at, updated_at) VALUES (?, 't', ?, ?)",
                           {id(), now, now}));
    ASSERT_TRUE(db.execute(
        "INSERT INTO habits (id, name, color, created_at, updated_at) VALUES (?, 'h', 'blue', ?, ?)",
        {habit, now, now}));
    ASSERT_TRUE(db.execute("INSERT INTO goals (id, title, created_at, updated_at) VALUES (?, 'g', ?, ?)",
                           {id(), now, now}));
    ASSERT_TRUE(
        db.execute("INSERT INTO focus_sessions (id, title, start_time, end_time, duration, created_at, "
                   "updated_at) VALUES (?, 's', ?, ?, 60, ?, ?)",
                   {id(), now, now, now, now}));
    ASSERT_TRUE(db.execute("INSERT INTO app_groups (id, name, created_at, updated_at) VALUES (?, 'a', ?, ?)",
                           {id(), now, now}));
    ASSERT_TRUE(db.execute("INSERT INTO focus_session_presets (id, name, created_at, updated_at) VALUES "
                           "(?, 'p', ?, ?)",
                           {id(), now, now}));
    const int version = session->habitStore().completionVersion();

    NotificationCenter::instance().postSyncDidPullUpdates();
    EXPECT_TRUE(m_log.contains("🔄 [Sync] Reloading stores after remote pull"));
    EXPECT_TRUE(m_log.contains("🔄 [Sync] Store reload complete"));
    EXPECT_EQ(session->taskStore().tasks().size(), 1);
    EXPECT_EQ(session->habitStore().habits().size(), 1);
    EXPECT_EQ(session->habitStore().completionVersion(), version + 1);
    EXPECT_EQ(session->focusSessionStore().sessions().size(), 1);
    EXPECT_EQ(session->goalStore().goals().size(), 1);
    EXPECT_EQ(session->appGroupStore().groups().size(), 1);
    EXPECT_EQ(session->focusSessionPresetStore().presets().size(), 1);
    EXPECT_TRUE(session->analyticsStore().isLoading()) << "analytics nobody asked for stay uncomputed";

    session->teardown();
    m_log.clear();
    NotificationCenter::instance().postSyncDidPullUpdates();
    EXPECT_FALSE(m_log.contains("🔄 [Sync] Reloading stores after remote pull")) << "torn down";
}

TEST_F(UserSessionTest, TheAnalyticsStoreAndItsRangeSurviveAPullAndAreComputedAgain)
{
    const std::unique_ptr<UserSession> session = open();
    settle();
    AnalyticsStore* analytics = &session->analyticsStore();
    analytics->setTimeRange(AnalyticsTimeRange::month);
    analytics->load(session->habitStore().habits());
    ASSERT_EQ(analytics->totalHabits(), 0);
    const QString now = "2025-03-01T08:00:00.000Z";
    ASSERT_TRUE(session->db()->execute(
        "INSERT INTO habits (id, name, color, created_at, updated_at) VALUES (?, 'h', 'blue', ?, ?)",
        {UuidText::format(UuidText::create()), now, now}));

    NotificationCenter::instance().postSyncDidPullUpdates();
    EXPECT_EQ(&session->analyticsStore(), analytics) << "views stay bound to the one store";
    EXPECT_EQ(analytics->timeRange(), AnalyticsTimeRange::month);
    EXPECT_FALSE(analytics->isLoading());
    EXPECT_EQ(analytics->totalHabits(), 1) << "computed again with the pulled habit";

    session->reloadForNewDay();
    EXPECT_EQ(&session->analyticsStore(), analytics);
    EXPECT_EQ(analytics->timeRange(), AnalyticsTimeRange::month);
    session->teardown();
}

TEST_F(UserSessionTest, TeardownEndsTheRunningSessionAndClosesPanelsBeforeTheDatabase)
{
    const std::unique_ptr<UserSession> session = open();
    settle();
    session->focusSessionStore().startSession("Deep");
    const QUuid running = session->focusSessionStore().currentSession()->id;
    session->taskStore().addTask("Write", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    m_windows.openPanels = QStringList{"taskDetail", "analytics"};

    session->teardown();
    EXPECT_EQ(m_windows.closedPanels, (QStringList{"taskDetail", "analytics"}));
    EXPECT_TRUE(session->taskStore().tasks().isEmpty());
    EXPECT_TRUE(session->focusSessionStore().sessions().isEmpty());
    EXPECT_FALSE(session->appGroupStore().isConnected());
    EXPECT_FALSE(session->db()->isOpen());
    EXPECT_TRUE(m_log.contains("✅ UserSession torn down for user: " + kUser));
    const std::optional<FocusSession> saved = FocusSessionRepository(reopen()).fetchById(running);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->endTime) << "saved with its end before the connection closed";
}

TEST_F(UserSessionTest, TeardownWaitsForQueuedSessionSavesBeforeClosing)
{
    const std::unique_ptr<UserSession> session = open();
    settle();
    FocusSessionStore& focus = session->focusSessionStore();
    focus.startSession("Deep");
    const QUuid stopped = focus.currentSession()->id;
    // The write queue is busy, so the stop's save waits behind this.
    WriteQueue::shared().submit([] {
        QThread::msleep(200);
        return true;
    });
    focus.stopSession();
    session->teardown();
    const std::optional<FocusSession> saved = FocusSessionRepository(reopen()).fetchById(stopped);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->endTime) << "the stop's save reached the database";
    EXPECT_FALSE(m_log.containsPrefix("❌ [DB:" + databasePath() + "] execute() skipped"));
}

TEST_F(UserSessionTest, TheAnalyticsHistoryIsReadAheadAndTeardownEndsThatBeforeTheDatabaseCloses)
{
    const std::unique_ptr<UserSession> session = open();
    AnalyticsHistoryWorker* worker = session->analyticsStore().historyWorker();
    ASSERT_TRUE(worker);
    QSignalSpy published(worker, &AnalyticsHistoryWorker::historyComputed);
    ASSERT_TRUE(published.wait(5000)) << "read after start-up";

    // A write sets off another reading, caught in the middle by the teardown.
    QSemaphore entered;
    std::atomic<bool> openWhenDone = false;
    worker->setBeforeReadForTesting([&] {
        entered.release();
        QThread::msleep(100);
        openWhenDone = session->db()->isOpen();
    });
    worker->setPause(0ms);
    session->taskStore().addTask("Write", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    for (int i = 0; i < 500 && !entered.tryAcquire(); ++i) {
        QTest::qWait(5);
    }
    ASSERT_TRUE(worker->isComputing());

    session->teardown();
    EXPECT_TRUE(openWhenDone);
    const qsizetype readerClosed = indexOf("✅ [DB:" + databasePath() + "] Closed read-only on thread: ");
    const qsizetype closed = indexOf("✅ [DB:" + databasePath() + "] Closed on thread: ");
    ASSERT_GE(readerClosed, 0);
    EXPECT_LT(readerClosed, closed);
    EXPECT_FALSE(worker->isComputing());
}
