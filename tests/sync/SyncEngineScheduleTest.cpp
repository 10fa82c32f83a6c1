// When cycles start: the debounce, the periodic timer, syncNow and the guards that stop a cycle
// before it sends anything. Delays are shortened; no server is needed since no cycle gets past the
// signed-in check here.
#include "sync/SyncEngine.h"

#include "core/LogCapture.h"
#include "database/DatabaseManager.h"
#include "support/FakeSecretStore.h"
#include "sync/AuthManager.h"
#include "sync/PullWatermark.h"
#include "sync/SyncPull.h"
#include "sync/SyncStore.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lirn;
using namespace std::chrono_literals;

namespace {

const QString kSyncEngineScheduleTestUser = QStringLiteral("0A0A0A0A-1111-2222-3333-444444444444");
const QString kSkipped = QStringLiteral("⏭️ [Sync] No active session - skipped");

class SyncEngineScheduleTest : public ::testing::Test
{
protected:
    std::shared_ptr<SyncEngine> makeEngine(SyncEngine::Timing timing = {100ms, 150ms})
    {
        return SyncEngine::create(m_db, kSyncEngineScheduleTestUser, &m_store,
                                  SyncEngine::Services{&m_auth, BackendConfig{}, nullptr}, timing);
    }
    int count(const QString& line) const { return int(m_log.lines().count(line)); }
    // Lets the event loop run for a while.
    static void pass(std::chrono::milliseconds time) { QTest::qWait(int(time.count())); }

    std::shared_ptr<DatabaseManager> m_db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    SyncStore m_store;
    AuthManager m_auth{AuthManager::Dependencies{std::make_shared<test::FakeSecretStore>(), nullptr, nullptr,
                                                 BackendConfig{}}};
    LogCapture m_log;
};

} // namespace

TEST_F(SyncEngineScheduleTest, ABurstOfWritesGivesOneCycleAfterTheLast)
{
    const auto engine = makeEngine();
    for (int i = 0; i < 3; ++i) {
        engine->scheduleDebouncedSync();
        pass(40ms);
    }
    EXPECT_EQ(count("🕐 [Sync] Write detected - debounced sync scheduled in 3 s"), 3);
    EXPECT_EQ(count("🕐 [Sync] Debounce elapsed - starting sync"), 0) << "each write restarts the delay";
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(kSkipped) > 0; }, 2000));
    pass(150ms);
    EXPECT_EQ(count("🕐 [Sync] Debounce elapsed - starting sync"), 1);
    EXPECT_EQ(count(kSkipped), 1);
}

TEST_F(SyncEngineScheduleTest, AReleasedEngineStartsNothing)
{
    auto engine = makeEngine();
    engine->scheduleDebouncedSync();
    engine->startPeriodicTimer();
    engine->syncNow();
    engine.reset();
    pass(400ms);
    EXPECT_EQ(count("🕐 [Sync] Debounce elapsed - starting sync"), 0);
    EXPECT_EQ(count("⏱️ [Sync] Periodic timer fired - starting sync"), 0);
    EXPECT_EQ(count(kSkipped), 0);
}

TEST_F(SyncEngineScheduleTest, PeriodicTimerIsArmedOnceAndFiresRepeatedly)
{
    const auto engine = makeEngine();
    engine->startPeriodicTimer();
    engine->startPeriodicTimer();
    EXPECT_EQ(count("⏱️ [Sync] Periodic timer armed (10 min interval)"), 1);
    EXPECT_TRUE(engine->isPeriodicTimerArmed());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return count("⏱️ [Sync] Periodic timer fired - starting sync") >= 2; }, 3000));
    EXPECT_GE(count(kSkipped), 1);
}

TEST_F(SyncEngineScheduleTest, SyncNowReturnsAtOnceAndAGuardedCycleChangesNothing)
{
    const auto engine = makeEngine();
    QSignalSpy syncing(&m_store, &SyncStore::isSyncingChanged);
    QSignalSpy last(&m_store, &SyncStore::lastSyncAtChanged);
    engine->syncNow();
    EXPECT_EQ(m_log.lines(), QStringList{"▶️ [Sync] syncNow() called"})
        << "the cycle starts from the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(kSkipped) == 1; }, 2000));
    EXPECT_FALSE(engine->isSyncing());
    EXPECT_EQ(syncing.count() + last.count(), 0);
    EXPECT_TRUE(m_db->pendingSyncItems().isEmpty());
}

TEST_F(SyncEngineScheduleTest, InitialFullSyncWithoutSessionStillQueuesEverythingAndFinishes)
{
    ASSERT_TRUE(m_db->execute("INSERT INTO tasks (id, title, created_at, updated_at, sync_status) VALUES "
                              "('6F9619FF-8B86-D011-B42D-00CF4FC964FF', 't', '', '', 'synced')"));
    m_db->setMetadata(PullWatermark::key("tasks"), "2025-03-01T08:15:30.123456+00:00");
    m_db->setMetadata(SyncPull::kLastSyncAtKey, "2025-03-01T08:15:31.000Z");
    const auto engine = makeEngine();
    QCoro::waitFor(engine->performInitialFullSync());
    EXPECT_EQ(m_log.lines(),
              (QStringList{"🚀 [Sync] Starting initial full sync",
                           "📋 [DB] All local records marked pending for initial full sync", kSkipped,
                           "✅ [Sync] Initial full sync complete — future syncs are delta"}));
    EXPECT_EQ(m_db->pendingSyncItems().size(), 1);
    EXPECT_EQ(m_db->getMetadata(SyncPull::kLastSyncAtKey), "");
    EXPECT_FALSE(m_db->getMetadata(PullWatermark::key("tasks"))) << "the next pull fetches every row";
    EXPECT_EQ(m_db->getMetadata(SyncEngine::kInitialSyncCompletedKey), "done");
}
