#pragma once

#include "database/DatabaseManager.h"
#include "sync/SyncEngine.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>

namespace lirn {

class AnalyticsStore;
class AppGroupRepository;
class AppGroupStore;
class FocusSessionPresetRepository;
class FocusSessionPresetStore;
class FocusSessionStore;
class GoalRepository;
class GoalStore;
class HabitRepository;
class HabitStore;
class SyncStore;
class TaskRepository;
class TaskStore;

// One user's data, composed: the database, every store on it and, for a signed-in user, sync.
// The shell builds the placeholder at launch and a signed-in session whenever another user signs
// in, and tears the old one down first. Main thread only.
class UserSession : public QObject
{
    Q_OBJECT

public:
    static const QString kPlaceholderUserId;

    // Where a signed-in session keeps its database and how it reaches the backend.
    struct Environment
    {
        QString dataRoot = DatabaseManager::defaultDataRoot();
        SyncEngine::Services sync{};
        SyncEngine::Timing syncTiming{};
    };

    // The signed-in user's session (upper-case UUID text): the user's database, every store, the
    // loads, the habit-goal callback, the pull observer and sync, in this order. Never fails:
    // database errors are logged and the stores stay empty.
    static std::unique_ptr<UserSession> initWithUserId(const QString& userId);
    static std::unique_ptr<UserSession> initWithUserId(const QString& userId, Environment environment);
    // The signed-out session: an in-memory database, every store, nothing loaded, no sync.
    static std::unique_ptr<UserSession> initPlaceholder();
    ~UserSession() override;

    const QString& userId() const { return m_userId; }
    const std::shared_ptr<DatabaseManager>& db() const { return m_db; }
    TaskStore& taskStore() const { return *m_taskStore; }
    HabitStore& habitStore() const { return *m_habitStore; }
    FocusSessionStore& focusSessionStore() const { return *m_focusSessionStore; }
    GoalStore& goalStore() const { return *m_goalStore; }
    // One store for the whole session, so that views stay bound to it. Computed first when the
    // analytics panel asks (load); after that the reloads below compute it again. For a signed-in
    // user its history worker keeps the whole-history figures ready in the background.
    AnalyticsStore& analyticsStore() const { return *m_analyticsStore; }
    SyncStore& syncStore() const { return *m_syncStore; }
    AppGroupStore& appGroupStore() const { return *m_appGroupStore; }
    FocusSessionPresetStore& focusSessionPresetStore() const { return *m_focusSessionPresetStore; }
    // Present once sync has started; never in the placeholder.
    SyncEngine* syncEngine() const { return m_syncEngine.get(); }

    // Builds and starts the sync engine once, wires the stores' writes to it and starts the first
    // sync (the initial full sync until one has been done).
    void startSync();
    // After a pull wrote rows: every store reads its records again, analytics once it was loaded.
    void reloadAfterPull();
    // A new local day began: habits, today's completions, focus sessions and analytics.
    void reloadForNewDay();
    // Stops the analytics history worker (waiting for its reading), ends a running focus session,
    // closes the side panels, empties the stores and closes the database; the session is not used
    // afterwards.
    void teardown();

private:
    UserSession(QString userId, std::shared_ptr<DatabaseManager> db, Environment environment);

    void buildStores();
    void loadUserData();
    void wireStoreWrites(const std::weak_ptr<SyncEngine>& engine);
    void startFirstSync();
    void reloadHabitsAndSessions();

    QString m_userId;
    std::shared_ptr<DatabaseManager> m_db;
    Environment m_environment;
    // The session's own handles for its reloads; the stores do not hand theirs out.
    std::shared_ptr<TaskRepository> m_taskRepo;
    std::shared_ptr<HabitRepository> m_habitRepo;
    std::shared_ptr<GoalRepository> m_goalRepo;
    std::shared_ptr<AppGroupRepository> m_appGroupRepo;
    std::shared_ptr<FocusSessionPresetRepository> m_presetRepo;
    std::unique_ptr<TaskStore> m_taskStore;
    std::unique_ptr<HabitStore> m_habitStore;
    std::unique_ptr<FocusSessionStore> m_focusSessionStore;
    std::unique_ptr<GoalStore> m_goalStore;
    std::unique_ptr<AnalyticsStore> m_analyticsStore;
    std::unique_ptr<SyncStore> m_syncStore;
    std::unique_ptr<AppGroupStore> m_appGroupStore;
    std::unique_ptr<FocusSessionPresetStore> m_focusSessionPresetStore;
    // Shared: a running cycle keeps it until the cycle ends.
    std::shared_ptr<SyncEngine> m_syncEngine;
    QMetaObject::Connection m_pullObserver;
};

} // namespace lirn
