#include "sync/SyncEngine.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "sync/AuthManager.h"
#include "sync/SupabaseAPIClient.h"
#include "sync/SyncPull.h"
#include "sync/SyncPush.h"
#include "sync/SyncStore.h"

namespace lirn {

const QString SyncEngine::kInitialSyncCompletedKey = QStringLiteral("initialSyncCompleted");

std::shared_ptr<SyncEngine> SyncEngine::create(std::shared_ptr<DatabaseManager> db, QString userId,
                                               SyncStore* syncStore)
{
    return create(std::move(db), std::move(userId), syncStore, Services{}, Timing{});
}

std::shared_ptr<SyncEngine> SyncEngine::create(std::shared_ptr<DatabaseManager> db, QString userId,
                                               SyncStore* syncStore, Services services, Timing timing)
{
    return std::shared_ptr<SyncEngine>(
        new SyncEngine(std::move(db), std::move(userId), syncStore, std::move(services), timing));
}

SyncEngine::SyncEngine(std::shared_ptr<DatabaseManager> db, QString userId, SyncStore* syncStore,
                       Services services, Timing timing)
    : m_db(std::move(db))
    , m_userId(std::move(userId))
    , m_syncStore(syncStore)
    , m_auth(services.auth ? services.auth : &AuthManager::shared())
    , m_backend(std::move(services.backend))
    , m_network(services.network)
{
    m_debounceTimer.setSingleShot(true);
    m_debounceTimer.setInterval(timing.debounce);
    m_periodicTimer.setInterval(timing.periodic);
    connect(&m_debounceTimer, &QTimer::timeout, this, [this] {
        Log::write(QStringLiteral("🕐 [Sync] Debounce elapsed - starting sync"));
        runCycleIfAlive(weak_from_this());
    });
    connect(&m_periodicTimer, &QTimer::timeout, this, [this] {
        Log::write(QStringLiteral("⏱️ [Sync] Periodic timer fired - starting sync"));
        runCycleIfAlive(weak_from_this());
    });
}

// The timers stop with their owner, so a pending debounce or timer firing never outlives it.
SyncEngine::~SyncEngine() = default;

void SyncEngine::startPeriodicTimer()
{
    if (m_periodicTimer.isActive()) {
        return;
    }
    m_periodicTimer.start();
    Log::write(QStringLiteral("⏱️ [Sync] Periodic timer armed (10 min interval)"));
}

void SyncEngine::syncNow()
{
    Log::write(QStringLiteral("▶️ [Sync] syncNow() called"));
    startCycleLater();
}

void SyncEngine::scheduleDebouncedSync()
{
    Log::write(QStringLiteral("🕐 [Sync] Write detected - debounced sync scheduled in 3 s"));
    m_debounceTimer.start();
}

void SyncEngine::startCycleLater()
{
    QTimer::singleShot(0, this, [weak = weak_from_this()] { runCycleIfAlive(weak); });
}

QCoro::Task<> SyncEngine::runCycleIfAlive(std::weak_ptr<SyncEngine> engine)
{
    if (const std::shared_ptr<SyncEngine> alive = engine.lock()) {
        co_await alive->runCycle();
    }
}

AuthManager& SyncEngine::auth() const
{
    return *m_auth;
}

bool SyncEngine::isOwnUser(const QUuid& id) const
{
    return UuidText::parse(m_userId) == id;
}

QCoro::Task<> SyncEngine::runCycle()
{
    if (m_isSyncing) {
        Log::write(QStringLiteral("⏭️ [Sync] Already syncing - skipped"));
        co_return;
    }
    // Held from here, across the token refresh, so no second cycle starts meanwhile.
    m_isSyncing = true;
    const std::shared_ptr<SyncEngine> keepAlive = shared_from_this();
    std::optional<SupabaseSession> session;
    if (m_auth) {
        session = co_await auth().ensureFreshSession();
    }
    if (!session) {
        m_isSyncing = false;
        Log::write(QStringLiteral("⏭️ [Sync] No active session - skipped"));
        co_return;
    }
    if (!isOwnUser(session->user.id)) {
        m_isSyncing = false;
        Log::write(QStringLiteral("⏭️ [Sync] Signed-in user is not this session's user - skipped"));
        co_return;
    }
    if (m_syncStore) {
        m_syncStore->setIsSyncing(true);
    }
    Log::write(QStringLiteral("🔄 [Sync] Starting push → pull cycle"));
    const SupabaseAPIClient client(m_backend, session->accessToken, m_network.data());
    const int pushFailures = co_await push(client);
    const int pullFailures = co_await pull(client);
    Log::write(QStringLiteral("✅ [Sync] Cycle complete"));
    m_isSyncing = false;
    if (m_syncStore) {
        m_syncStore->setIsSyncing(false);
        // "Last synced" must not claim a cycle that left changes behind.
        if (pushFailures == 0 && pullFailures == 0) {
            m_syncStore->setLastSyncAt(Clock::now());
        }
    }
    emit cycleFinished();
}

QCoro::Task<> SyncEngine::performInitialFullSync()
{
    const std::shared_ptr<SyncEngine> keepAlive = shared_from_this();
    Log::write(QStringLiteral("🚀 [Sync] Starting initial full sync"));
    m_db->markAllPendingForInitialSync();
    SyncPull::requestFullPull(*m_db);
    co_await runCycle();
    m_db->setMetadata(kInitialSyncCompletedKey, QStringLiteral("done"));
    Log::write(QStringLiteral("✅ [Sync] Initial full sync complete — future syncs are delta"));
}

QCoro::Task<int> SyncEngine::push(const SupabaseAPIClient& client)
{
    SyncPush pusher(m_db, m_userId);
    const int failures = co_await pusher.push(client);
    co_return failures;
}

QCoro::Task<int> SyncEngine::pull(const SupabaseAPIClient& client)
{
    SyncPull puller(m_db);
    const int failures = co_await puller.pull(client);
    co_return failures;
}

std::optional<QJsonObject> SyncEngine::buildPayload(const QString& table, const QString& recordId)
{
    return SyncPush(m_db, m_userId).buildPayload(table, recordId);
}

} // namespace lirn
