#pragma once

#include "core/UuidText.h"
#include "database/AppGroupRepository.h"
#include "database/DatabaseManager.h"
#include "database/FocusSessionPresetRepository.h"
#include "database/FocusSessionRepository.h"
#include "database/GoalRepository.h"
#include "database/HabitCompletionRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"
#include "support/FakeSecretStore.h"
#include "sync/AuthManager.h"
#include "sync/SyncEngine.h"
#include "sync/SyncStore.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::backend {
class PgConnection;
}

namespace lirn::test {

// A user account on the fixture's backend.
struct SyncAccount
{
    QString email;
    static inline const QString kPassword = QStringLiteral("correct horse battery staple");

    static SyncAccount create();
};

// One installation of the app for a signed-in user: its own database, sign-in and sync engine
// against the fixture's backend. Writes go through the repositories and queue like the stores'.
class SyncDevice
{
public:
    explicit SyncDevice(const SyncAccount& account);
    ~SyncDevice();

    static BackendConfig backend();

    // One cycle, awaited.
    void sync();
    void initialSync();

    // The user id as the app holds it (upper case).
    const QString& userId() const { return m_userId; }
    DatabaseManager& db() const { return *m_db; }
    const std::shared_ptr<DatabaseManager>& sharedDb() const { return m_db; }
    SyncEngine& engine() const { return *m_engine; }
    SyncStore& store() { return m_store; }
    AuthManager& auth() const { return *m_auth; }
    FakeSecretStore& secrets() const { return *m_secrets; }

    // Record writers, each queued for sync as the stores do.
    AppTask saveTask(AppTask task);
    Goal saveGoal(Goal goal);
    Habit saveHabit(Habit habit);
    FocusSession saveSession(FocusSession session);
    FocusSessionPreset savePreset(FocusSessionPreset preset);
    AppGroup saveAppGroup(AppGroup group);

    std::optional<AppTask> task(const QUuid& id) const { return TaskRepository(m_db).fetchById(id); }
    qint64 count(const QString& sqlFromWhere) const;
    // The first column of every row of a query (text columns; others read as empty), in order.
    QStringList texts(const QString& sql) const;
    int queued() const { return int(m_db->pendingSyncItems().size()); }

    // Fresh records with a given update time (now when absent).
    static AppTask newTask(const QString& title, std::optional<QDateTime> updatedAt = std::nullopt);
    static Goal newGoal(const QString& title);
    static Habit newHabit(const QString& name);

private:
    // What the stores do for these records: update or insert, then queue.
    template<typename Repository, typename Record> Record saveRecord(const QString& table, Record record)
    {
        Repository repository(m_db);
        EXPECT_TRUE(repository.fetchById(record.id) ? repository.update(record) : repository.insert(record));
        m_db->enqueueForSync(table, UuidText::format(record.id));
        return record;
    }

    std::shared_ptr<FakeSecretStore> m_secrets = std::make_shared<FakeSecretStore>();
    QNetworkAccessManager m_network;
    std::unique_ptr<AuthManager> m_auth;
    QString m_userId;
    std::shared_ptr<DatabaseManager> m_db;
    SyncStore m_store;
    std::shared_ptr<SyncEngine> m_engine;
};

// The fixture's PostgreSQL, seen as its owner (no row-level security).
class ServerDatabase
{
public:
    ServerDatabase();
    ~ServerDatabase();

    qint64 count(const QString& sql, const QString& userId) const;
    // The first column of every row of a query given the user id as $1, as text.
    QStringList texts(const QString& sql, const QString& userId) const;
    // Runs a statement with text parameters ($1, $2, …).
    bool execute(const QString& sql, const QStringList& parameters);
    // Makes every read of the table fail for this user only, until released.
    void breakReads(const QString& table, const QString& userId);
    void restoreReads();

private:
    std::unique_ptr<backend::PgConnection> m_connection;
    QList<QString> m_brokenTables;
    QString m_policyName;
};

} // namespace lirn::test
