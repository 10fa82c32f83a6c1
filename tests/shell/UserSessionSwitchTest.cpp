// The shell on real user sessions: each user's database in a temporary data folder, sync through a
// sign-in manager that reaches no backend.
#include "AppDelegateFixture.h"

#include "core/Clock.h"
#include "database/HabitRepository.h"
#include "session/UserSession.h"
#include "shell/UserAppSession.h"
#include "shell/UserSessionFactory.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "support/FakeShellWindows.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lirn;
using namespace lirn::test;

namespace {

class UserSessionSwitchTest : public AppDelegateFixture
{
protected:
    void SetUp() override
    {
        AppDelegateFixture::SetUp();
        UserSession::Environment environment;
        environment.dataRoot = data.path();
        environment.sync.auth = &auth;
        environment.sync.backend = BackendConfig{};
        sessions = std::make_shared<UserSessionFactory>(std::move(environment));
    }

    UserSession& current() const { return static_cast<UserAppSession*>(delegate->userSession())->session(); }
    QString databasePath(const QString& userId) const
    {
        return data.path() + "/Lirn/users/" + userId + "/productivity.db";
    }
    // Where a log line that starts so stands among the events; -1 when it is not there.
    qsizetype logIndex(const QString& start) const
    {
        for (qsizetype i = 0; i < events.size(); ++i) {
            if (events.at(i).startsWith("log " + start)) {
                return i;
            }
        }
        return -1;
    }
    bool watchFollows(UserSession& session) const
    {
        const DistractingAppsManager& watch = DistractingAppsManager::shared();
        return watch.focusSessionStore() == &session.focusSessionStore() &&
               watch.appGroupStore() == &session.appGroupStore();
    }

    QTemporaryDir data;
    FakeShellWindows shellWindows;
};

} // namespace

TEST_F(UserSessionSwitchTest, EachUsersDatabaseIsClosedBeforeTheNextOneOpens)
{
    startQuietly();
    EXPECT_EQ(current().userId(), kPlaceholder);
    EXPECT_FALSE(watchFollows(current())) << "the launch placeholder stays unconnected";

    restoreAs(sessionFor(kUserA));
    ASSERT_EQ(current().userId(), kIdA);
    EXPECT_TRUE(QFileInfo::exists(databasePath(kIdA)));
    EXPECT_TRUE(current().db()->isOpen());
    EXPECT_NE(current().syncEngine(), nullptr);
    EXPECT_TRUE(watchFollows(current()));

    events.clear();
    restoreAs(sessionFor(kUserB));
    ASSERT_EQ(current().userId(), kIdB);
    const qsizetype closedA = logIndex("✅ [DB:" + databasePath(kIdA) + "] Closed on thread");
    const qsizetype openedB = logIndex(QStringLiteral("✅ [DB:productivity.db] Opened on thread"));
    ASSERT_GE(closedA, 0) << "user A's database was closed";
    EXPECT_GT(openedB, closedA) << "before user B's opened";
    EXPECT_TRUE(QFileInfo::exists(databasePath(kIdB)));
    EXPECT_TRUE(watchFollows(current()));

    events.clear();
    signOut();
    EXPECT_EQ(current().userId(), kPlaceholder);
    EXPECT_GE(logIndex("✅ [DB:" + databasePath(kIdB) + "] Closed on thread"), 0);
    EXPECT_EQ(current().syncEngine(), nullptr);
    EXPECT_TRUE(watchFollows(current())) << "a placeholder after a sign-out is connected";
}

TEST_F(UserSessionSwitchTest, DayChangeReadsTheDaysRecordsAgain)
{
    startQuietly();
    restoreAs(sessionFor(kUserA));
    // A habit that reached the database without the store (another device's, pulled overnight).
    Habit habit;
    habit.id = QUuid::createUuid();
    habit.name = QStringLiteral("Read");
    habit.weeklyFrequencyGoal = 7;
    habit.createdAt = Clock::now();
    habit.updatedAt = habit.createdAt;
    ASSERT_TRUE(HabitRepository(current().db()).save(habit));
    const int version = current().habitStore().completionVersion();
    ASSERT_TRUE(current().habitStore().habits().isEmpty());

    emit delegate->dayChangeMonitor().dayChanged();
    ASSERT_EQ(current().habitStore().habits().size(), 1);
    EXPECT_EQ(current().habitStore().habits().constFirst().id, habit.id);
    EXPECT_EQ(current().habitStore().completionVersion(), version + 1);
    EXPECT_GE(logIndex(QStringLiteral("🕛 [DayChange] Midnight rollover — refreshing stores")), 0);
}

TEST_F(UserSessionSwitchTest, ShutdownStartsAFinalSyncAndClosesTheDatabase)
{
    startQuietly();
    restoreAs(sessionFor(kUserA));
    events.clear();

    delegate->applicationWillTerminate();
    const qsizetype syncCalled = logIndex(QStringLiteral("▶️ [Sync] syncNow() called"));
    const qsizetype closed = logIndex("✅ [DB:" + databasePath(kIdA) + "] Closed on thread");
    ASSERT_GE(syncCalled, 0) << "a final sync is started";
    EXPECT_GT(closed, syncCalled) << "and not awaited: the database closes right after";
    EXPECT_GE(logIndex("✅ UserSession torn down for user: " + kIdA), 0);
    EXPECT_FALSE(current().db()->isOpen());
}

TEST_F(UserSessionSwitchTest, OnlyAUserIdThatIsAUuidNamesADatabaseFolder)
{
    startQuietly();
    const QByteArray traversal =
        R"({"access_token":"a","refresh_token":"r","user":{"id":"../../outside","email":"x@example.com"}})";
    secrets->put(kSessionAccount, traversal);
    QCoro::waitFor(auth.restoreSession());
    EXPECT_EQ(current().userId(), kPlaceholder)
        << "a stored session whose user id is no UUID signs no one in";
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/Lirn")) << "and no folder is made for it";

    const QByteArray lowerCase = R"({"access_token":"a","refresh_token":"r","user":{"id":")" +
                                 kIdA.toLower().toUtf8() + R"(","email":"x@example.com"}})";
    secrets->put(kSessionAccount, lowerCase);
    QCoro::waitFor(auth.restoreSession());
    EXPECT_EQ(current().userId(), kIdA);
    EXPECT_TRUE(QFileInfo::exists(databasePath(kIdA))) << "the folder is named by the id's one written form";
}
