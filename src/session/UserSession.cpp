#include "session/UserSession.h"

#include "analytics/AnalyticsRepository.h"
#include "analytics/AnalyticsStore.h"
#include "core/IsoDate.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/UuidText.h"
#include "database/AppGroupRepository.h"
#include "database/DatabaseManager.h"
#include "database/FocusSessionPresetRepository.h"
#include "database/FocusSessionRepository.h"
#include "database/GoalRepository.h"
#include "database/HabitCompletionRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"
#include "platform/ShellWindows.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "stores/WriteQueue.h"
#include "sync/SyncPull.h"
#include "sync/SyncStore.h"

#include <QPointer>
#include <QTimer>

namespace lirn {

namespace {

const QString kMemory = QStringLiteral(":memory:");
const QString kDone = QStringLiteral("done");

QCoro::Task<> initialFullSyncIfAlive(std::weak_ptr<SyncEngine> engine)
{
    if (const std::shared_ptr<SyncEngine> alive = engine.lock()) {
        co_await alive->performInitialFullSync();
    }
}

// A callback that reaches the engine only while it exists.
std::function<void()> onEngine(const std::weak_ptr<SyncEngine>& engine, void (SyncEngine::*call)())
{
    return [engine, call] {
        if (const std::shared_ptr<SyncEngine> alive = engine.lock()) {
            (alive.get()->*call)();
        }
    };
}

} // namespace

const QString UserSession::kPlaceholderUserId = QStringLiteral("__placeholder__");

std::unique_ptr<UserSession> UserSession::initWithUserId(const QString& userId)
{
    return initWithUserId(userId, Environment{});
}

std::unique_ptr<UserSession> UserSession::initWithUserId(const QString& givenId, Environment environment)
{
    const std::optional<QUuid> uuid = UuidText::parse(givenId);
    const QString userId = uuid ? UuidText::format(*uuid) : givenId;
    const std::optional<QUrl> url = DatabaseManager::databaseURL(userId, environment.dataRoot);
    std::shared_ptr<DatabaseManager> db;
    if (url) {
        db = std::make_shared<DatabaseManager>(*url);
    } else {
        // Nothing may be written outside the users' folder; this session keeps nothing.
        Log::write(QStringLiteral("❌ [UserSession] No database folder for that user id; nothing is kept"));
        db = std::make_shared<DatabaseManager>(kMemory);
    }
    std::unique_ptr<UserSession> session(new UserSession(userId, std::move(db), std::move(environment)));
    session->buildStores();
    session->loadUserData();
    // Holds the habit store weakly: the store may go before the focus store's last callback.
    QPointer<HabitStore> habits(session->m_habitStore.get());
    session->m_focusSessionStore->setOnHabitGoalReached(
        [habits](const QUuid& habitId, const FocusSession& focus) {
            if (habits) {
                habits->autoCompleteMidSession(habitId, focus);
            }
        });
    session->m_pullObserver =
        connect(&NotificationCenter::instance(), &NotificationCenter::syncDidPullUpdates, session.get(),
                &UserSession::reloadAfterPull);
    session->startSync();
    // Reads the history's figures in the background from a moment after start-up on.
    session->m_analyticsStore->startHistoryWorker();
    Log::write(QStringLiteral("✅ UserSession opened for user: ") + session->m_userId);
    return session;
}

std::unique_ptr<UserSession> UserSession::initPlaceholder()
{
    std::unique_ptr<UserSession> session(
        new UserSession(kPlaceholderUserId, std::make_shared<DatabaseManager>(kMemory), Environment{}));
    session->buildStores();
    return session;
}

UserSession::UserSession(QString userId, std::shared_ptr<DatabaseManager> db, Environment environment)
    : m_userId(std::move(userId))
    , m_db(std::move(db))
    , m_environment(std::move(environment))
{}

// Releasing the members is all: the engine stops its timers as it goes (or when a running cycle
// lets it go).
UserSession::~UserSession() = default;

void UserSession::buildStores()
{
    m_taskRepo = std::make_shared<TaskRepository>(m_db);
    m_habitRepo = std::make_shared<HabitRepository>(m_db);
    m_goalRepo = std::make_shared<GoalRepository>(m_db);
    m_appGroupRepo = std::make_shared<AppGroupRepository>(m_db);
    m_presetRepo = std::make_shared<FocusSessionPresetRepository>(m_db);
    m_taskStore = std::make_unique<TaskStore>(m_taskRepo);
    m_habitStore =
        std::make_unique<HabitStore>(m_habitRepo, std::make_shared<HabitCompletionRepository>(m_db),
                                     std::make_shared<FocusSessionRepository>(m_db));
    m_focusSessionStore = std::make_unique<FocusSessionStore>(std::make_shared<FocusSessionRepository>(m_db));
    // Goals and presets are read as their stores are built.
    m_goalStore = std::make_unique<GoalStore>(m_goalRepo);
    m_analyticsStore = std::make_unique<AnalyticsStore>(std::make_shared<AnalyticsRepository>(m_db));
    m_syncStore = std::make_unique<SyncStore>();
    m_appGroupStore = std::make_unique<AppGroupStore>();
    m_focusSessionPresetStore = std::make_unique<FocusSessionPresetStore>(m_presetRepo);
}

void UserSession::loadUserData()
{
    // Its writes are wired to sync with the other stores once sync starts.
    m_appGroupStore->load(m_appGroupRepo, [] {});
    m_taskStore->load();
    Log::write(QStringLiteral("📊 [UserSession] Loaded for %1: tasks=%2 habits=%3 goals=%4 sessions=%5")
                   .arg(m_userId)
                   .arg(m_taskStore->tasks().size())
                   .arg(m_habitStore->habits().size())
                   .arg(m_goalStore->goals().size())
                   .arg(m_focusSessionStore->sessions().size()));
}

void UserSession::startSync()
{
    if (m_syncEngine) {
        return;
    }
    std::shared_ptr<SyncEngine> engine =
        SyncEngine::create(m_db, m_userId, m_syncStore.get(), m_environment.sync, m_environment.syncTiming);
    engine->startPeriodicTimer();
    Log::write(QStringLiteral("🔄 SyncEngine started for user: ") + m_userId);
    m_syncEngine = engine;
    const std::optional<QString> stored = m_db->getMetadata(SyncPull::kLastSyncAtKey);
    const std::optional<QDateTime> lastSyncAt =
        stored ? IsoDate::parse(*stored, IsoDate::Fraction::Required) : std::nullopt;
    const std::weak_ptr<SyncEngine> weak = engine;
    m_syncStore->enable(lastSyncAt, onEngine(weak, &SyncEngine::syncNow));
    wireStoreWrites(weak);
    startFirstSync();
}

void UserSession::wireStoreWrites(const std::weak_ptr<SyncEngine>& engine)
{
    const std::function<void()> schedule = onEngine(engine, &SyncEngine::scheduleDebouncedSync);
    m_taskStore->setOnWrite(schedule);
    m_habitStore->setOnWrite(schedule);
    m_focusSessionStore->setOnWrite(schedule);
    m_goalStore->setOnWrite(schedule);
    m_appGroupStore->setOnWrite(schedule);
    m_focusSessionPresetStore->setOnWrite(schedule);
}

void UserSession::startFirstSync()
{
    if (m_db->getMetadata(SyncEngine::kInitialSyncCompletedKey) == kDone) {
        Log::write(QStringLiteral("🔄 [Sync] Delta sync from lastSyncAt: ") +
                   m_db->getMetadata(SyncPull::kLastSyncAtKey).value_or(QStringLiteral("none")));
        m_syncEngine->syncNow();
        return;
    }
    Log::write(QStringLiteral("🚀 [Sync] No initial full sync yet - starting one"));
    QTimer::singleShot(0, m_syncEngine.get(), [engine = std::weak_ptr<SyncEngine>(m_syncEngine)] {
        initialFullSyncIfAlive(engine);
    });
}

void UserSession::reloadAfterPull()
{
    Log::write(QStringLiteral("🔄 [Sync] Reloading stores after remote pull"));
    m_taskStore->load();
    reloadHabitsAndSessions();
    m_goalStore->setGoals(m_goalRepo->fetchAll());
    if (m_appGroupStore->isConnected()) {
        m_appGroupStore->setGroups(m_appGroupRepo->fetchAll());
    }
    m_focusSessionPresetStore->setPresets(m_presetRepo->fetchAll());
    // Figures nobody asked for yet are left to the panel's first load.
    if (!m_analyticsStore->isLoading()) {
        m_analyticsStore->load(m_habitStore->habits());
    }
    Log::write(QStringLiteral("🔄 [Sync] Store reload complete"));
}

void UserSession::reloadForNewDay()
{
    reloadHabitsAndSessions();
    m_analyticsStore->load(m_habitStore->habits());
}

void UserSession::reloadHabitsAndSessions()
{
    m_habitStore->setHabits(m_habitRepo->fetchAll());
    // Views that show completions read them again.
    m_habitStore->setCompletionVersion(m_habitStore->completionVersion() + 1);
    m_focusSessionStore->loadSessions();
}

void UserSession::teardown()
{
    disconnect(m_pullObserver);
    // Its own connection reads the same file: it ends, and closes, before the session's does.
    m_analyticsStore->stopHistoryWorker();
    // Saves still queued (a pause, a milestone, the save of a stop) land before the forced end, which
    // must be the last word, and all of them before the connection closes.
    WriteQueue::shared().drain();
    m_focusSessionStore->endActiveSession();
    if (platform::ShellWindows* windows = platform::ShellWindows::instance()) {
        for (const QString& id : windows->openSidePanelIds()) {
            windows->closeSidePanelImmediately(id);
        }
    }
    m_taskStore->setTasks({});
    m_habitStore->setHabits({});
    m_habitStore->setCompletionVersion(0);
    m_focusSessionStore->setSessions({});
    m_goalStore->setGoals({});
    m_appGroupStore->clear();
    m_focusSessionPresetStore->setPresets({});
    WriteQueue::shared().drain();
    m_db->close();
    Log::write(QStringLiteral("✅ UserSession torn down for user: ") + m_userId);
}

} // namespace lirn
