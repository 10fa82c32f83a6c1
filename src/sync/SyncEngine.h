#pragma once

#include "sync/BackendConfig.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lirn {

class AuthManager;
class DatabaseManager;
class SupabaseAPIClient;
class SyncStore;

// Keeps one signed-in user's database and the backend in step: a cycle pushes the queued rows and
// then pulls what changed on the server. Cycles run 3 s after the last local write, every 10
// minutes, and when asked; one at a time. Main thread only.
//
// Always owned through a shared_ptr (create()): a running cycle holds its engine until it ends,
// while the timers and queued starts hold it weakly, so a released engine starts nothing new.
class SyncEngine : public QObject, public std::enable_shared_from_this<SyncEngine>
{
    Q_OBJECT

public:
    static const QString kInitialSyncCompletedKey;

    struct Services
    {
        // null: AuthManager::shared(). Not owned.
        AuthManager* auth = nullptr;
        BackendConfig backend = BackendConfig::fromBuild();
        // null: HttpClient::sharedManager(). Not owned.
        QNetworkAccessManager* network = nullptr;
    };

    struct Timing
    {
        std::chrono::milliseconds debounce{3'000};
        std::chrono::milliseconds periodic{600'000};
    };

    static std::shared_ptr<SyncEngine> create(std::shared_ptr<DatabaseManager> db, QString userId,
                                              SyncStore* syncStore);
    static std::shared_ptr<SyncEngine> create(std::shared_ptr<DatabaseManager> db, QString userId,
                                              SyncStore* syncStore, Services services, Timing timing);
    ~SyncEngine() override;

    const QString& userId() const { return m_userId; }
    bool isSyncing() const { return m_isSyncing; }
    bool isDebouncePending() const { return m_debounceTimer.isActive(); }
    bool isPeriodicTimerArmed() const { return m_periodicTimer.isActive(); }

    // Arms the repeating timer once; later calls do nothing.
    void startPeriodicTimer();
    // Starts a cycle from the event loop and returns at once.
    void syncNow();
    // The write hook: (re)starts the debounce; a burst of writes gives one cycle after the last.
    void scheduleDebouncedSync();

    // One push-then-pull cycle, or nothing when another one runs or the signed-in user is not this
    // engine's user. Never fails.
    QCoro::Task<> runCycle();
    // Queues every local row for upload, asks for a full pull, runs a cycle and notes that the
    // initial sync is done, whatever the cycle met.
    QCoro::Task<> performInitialFullSync();
    // The two halves of a cycle; each answers how many of its requests failed.
    QCoro::Task<int> push(const SupabaseAPIClient& client);
    QCoro::Task<int> pull(const SupabaseAPIClient& client);

    std::optional<QJsonObject> buildPayload(const QString& table, const QString& recordId);

signals:
    // A cycle that passed its guards has ended.
    void cycleFinished();

private:
    SyncEngine(std::shared_ptr<DatabaseManager> db, QString userId, SyncStore* syncStore, Services services,
               Timing timing);

    // Starts a cycle from the event loop, if the engine still exists by then.
    void startCycleLater();
    static QCoro::Task<> runCycleIfAlive(std::weak_ptr<SyncEngine> engine);
    AuthManager& auth() const;
    bool isOwnUser(const QUuid& id) const;

    std::shared_ptr<DatabaseManager> m_db;
    QString m_userId;
    QPointer<SyncStore> m_syncStore;
    QPointer<AuthManager> m_auth;
    BackendConfig m_backend;
    QPointer<QNetworkAccessManager> m_network;
    bool m_isSyncing = false;
    QTimer m_debounceTimer;
    QTimer m_periodicTimer;
};

} // namespace lirn
