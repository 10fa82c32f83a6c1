#include "SyncDevice.h"

#include "PgConnection.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "support/TestBackend.h"
#include "sync/SupabaseSession.h"

#include <gtest/gtest.h>

namespace lirn::test {

SyncAccount SyncAccount::create()
{
    return SyncAccount{TestBackend::uniqueEmail()};
}

BackendConfig SyncDevice::backend()
{
    return BackendConfig{TestBackend::baseUrl(), TestBackend::publishableKey(), TestBackend::baseUrl()};
}

SyncDevice::SyncDevice(const SyncAccount& account)
{
    m_auth =
        std::make_unique<AuthManager>(AuthManager::Dependencies{m_secrets, nullptr, &m_network, backend()});
    const std::optional<SupabaseSession> session =
        SupabaseSession::fromJson(TestBackend::signIn(account.email, SyncAccount::kPassword));
    EXPECT_TRUE(session) << "the test backend gave no session";
    if (session) {
        QCoro::waitFor(
            m_auth->signInWithTokens(session->accessToken, session->refreshToken, session->expiresAt));
        m_userId = UuidText::format(session->user.id);
    }
    EXPECT_TRUE(m_auth->session()) << "sign-in failed";
    m_db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    m_engine =
        SyncEngine::create(m_db, m_userId, &m_store,
                           SyncEngine::Services{m_auth.get(), backend(), &m_network}, SyncEngine::Timing{});
}

SyncDevice::~SyncDevice()
{
    m_engine.reset();
}

void SyncDevice::sync()
{
    QCoro::waitFor(m_engine->runCycle());
}

void SyncDevice::initialSync()
{
    QCoro::waitFor(m_engine->performInitialFullSync());
}

AppTask SyncDevice::saveTask(AppTask task)
{
    return saveRecord<TaskRepository>(QStringLiteral("tasks"), std::move(task));
}

Goal SyncDevice::saveGoal(Goal goal)
{
    return saveRecord<GoalRepository>(QStringLiteral("goals"), std::move(goal));
}

Habit SyncDevice::saveHabit(Habit habit)
{
    EXPECT_TRUE(HabitRepository(m_db).save(habit));
    return habit;
}

FocusSession SyncDevice::saveSession(FocusSession session)
{
    return saveRecord<FocusSessionRepository>(QStringLiteral("focus_sessions"), std::move(session));
}

FocusSessionPreset SyncDevice::savePreset(FocusSessionPreset preset)
{
    return saveRecord<FocusSessionPresetRepository>(QStringLiteral("focus_session_presets"),
                                                    std::move(preset));
}

AppGroup SyncDevice::saveAppGroup(AppGroup group)
{
    EXPECT_TRUE(AppGroupRepository(m_db).upsert(group));
    return group;
}

qint64 SyncDevice::count(const QString& sqlFromWhere) const
{
    const QList<SqlRow> rows = m_db->query(QStringLiteral("SELECT COUNT(*) AS n ") + sqlFromWhere);
    return rows.isEmpty() ? -1 : rows.first().integer(QStringLiteral("n")).value_or(-1);
}

QStringList SyncDevice::texts(const QString& sql) const
{
    QStringList values;
    for (const SqlRow& row : m_db->query(sql)) {
        const SqlValue value = row.valueAt(0);
        const QString* text = std::get_if<QString>(&value);
        values.append(text ? *text : QString());
    }
    return values;
}

AppTask SyncDevice::newTask(const QString& title, std::optional<QDateTime> updatedAt)
{
    AppTask task;
    task.id = UuidText::create();
    task.title = title;
    task.createdAt = Clock::now();
    task.updatedAt = updatedAt.value_or(task.createdAt);
    return task;
}

Goal SyncDevice::newGoal(const QString& title)
{
    Goal goal;
    goal.id = UuidText::create();
    goal.title = title;
    goal.color = QStringLiteral("#FF9500");
    goal.createdAt = Clock::now();
    goal.updatedAt = goal.createdAt;
    return goal;
}

Habit SyncDevice::newHabit(const QString& name)
{
    Habit habit;
    habit.id = UuidText::create();
    habit.name = name;
    habit.targetFocusSeconds = 1200;
    habit.weeklyFrequencyGoal = 5;
    habit.createdAt = Clock::now();
    habit.updatedAt = habit.createdAt;
    return habit;
}

ServerDatabase::ServerDatabase()
    : m_connection(std::make_unique<backend::PgConnection>())
    , m_policyName(QStringLiteral("test_broken_%1").arg(UuidText::create().toString(QUuid::Id128)))
{
    const bool opened = m_connection->open({TestBackend::fixtureValue("LIRN_BACKEND_DB_HOST"),
                                            TestBackend::fixtureValue("LIRN_BACKEND_DB_PORT").toInt(),
                                            TestBackend::fixtureValue("LIRN_BACKEND_DB_NAME"),
                                            TestBackend::fixtureValue("LIRN_BACKEND_DB_USER")});
    EXPECT_TRUE(opened) << qPrintable(m_connection->lastError());
}

ServerDatabase::~ServerDatabase()
{
    restoreReads();
}

qint64 ServerDatabase::count(const QString& sql, const QString& userId) const
{
    const backend::PgResult result = m_connection->exec(sql, {userId});
    EXPECT_TRUE(result.ok()) << qPrintable(result.message());
    return result.ok() ? result.text(0, 0).toLongLong() : -1;
}

QStringList ServerDatabase::texts(const QString& sql, const QString& userId) const
{
    const backend::PgResult result = m_connection->exec(sql, {userId});
    EXPECT_TRUE(result.ok()) << qPrintable(result.message());
    QStringList values;
    for (int row = 0; result.ok() && row < result.rowCount(); ++row) {
        values.append(result.text(row, 0));
    }
    return values;
}

bool ServerDatabase::execute(const QString& sql, const QStringList& parameters)
{
    const backend::PgResult result =
        m_connection->exec(sql, backend::PgParams(parameters.cbegin(), parameters.cend()));
    EXPECT_TRUE(result.ok()) << qPrintable(result.message());
    return result.ok();
}

void ServerDatabase::breakReads(const QString& table, const QString& userId)
{
    // Restrictive, for this user's reads only: other tests share the server. The division refers
    // to the row, so it fails while rows are read, not while the query is planned.
    const backend::PgResult result = m_connection->exec(
        QStringLiteral(
            "CREATE POLICY %1 ON public.%2 AS RESTRICTIVE FOR SELECT TO authenticated USING "
            "(CASE WHEN auth.uid() = '%3'::uuid THEN 1 / (length(id::text) - 36) = 1 ELSE true END)")
            .arg(m_policyName, table,
                 UuidText::parse(userId).value_or(QUuid()).toString(QUuid::WithoutBraces)));
    ASSERT_TRUE(result.ok()) << qPrintable(result.message());
    m_brokenTables.append(table);
}

void ServerDatabase::restoreReads()
{
    for (const QString& table : std::exchange(m_brokenTables, {})) {
        m_connection->exec(QStringLiteral("DROP POLICY IF EXISTS %1 ON public.%2").arg(m_policyName, table));
    }
}

} // namespace lirn::test
