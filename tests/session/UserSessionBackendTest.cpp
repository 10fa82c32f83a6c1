// A signed-in user session against the local backend: its first sync brings another device's
// records into the stores, and a write through a store reaches the server after the debounce.
#include "session/UserSession.h"

#include "core/UuidText.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/FakeSecretStore.h"
#include "support/FakeShellWindows.h"
#include "support/QtPrinters.h"
#include "support/TempSettings.h"
#include "support/TestBackend.h"
#include "sync/AuthManager.h"
#include "sync/SupabaseAPIClient.h"
#include "sync/SupabaseSession.h"
#include "sync/SyncStore.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace lirn;
using namespace std::chrono_literals;
using lirn::test::TestBackend;

TEST(UserSessionBackendTest, FirstSyncFillsTheStoresAndStoreWritesReachTheServer)
{
    const test::TempSettings settings;
    const test::FakeShellWindows windows;
    const QTemporaryDir root;
    QNetworkAccessManager network;
    const BackendConfig backend{TestBackend::baseUrl(), TestBackend::publishableKey(),
                                TestBackend::baseUrl()};
    AuthManager auth(
        AuthManager::Dependencies{std::make_shared<test::FakeSecretStore>(), nullptr, &network, backend});
    const std::optional<SupabaseSession> signedIn = SupabaseSession::fromJson(
        TestBackend::signIn(TestBackend::uniqueEmail(), "correct horse battery staple"));
    ASSERT_TRUE(signedIn);
    QCoro::waitFor(auth.signInWithTokens(signedIn->accessToken, signedIn->refreshToken, signedIn->expiresAt));
    ASSERT_TRUE(auth.session());
    const QString userId = UuidText::format(signedIn->user.id);

    // Another device pushed a habit and a task before this one first signed in.
    const SupabaseAPIClient otherDevice(backend, signedIn->accessToken, &network);
    const QString stamp = QStringLiteral("2025-03-01T08:00:00.000Z");
    QJsonArray habits{QJsonObject{{"id", UuidText::format(UuidText::create())},
                                  {"user_id", userId},
                                  {"name", "Read"},
                                  {"color", "green"},
                                  {"created_at", stamp},
                                  {"updated_at", stamp}}};
    QJsonArray tasks{QJsonObject{{"id", UuidText::format(UuidText::create())},
                                 {"user_id", userId},
                                 {"title", "From the laptop"},
                                 {"created_at", stamp},
                                 {"updated_at", stamp}}};
    ASSERT_FALSE(QCoro::waitFor(otherDevice.upsert("habits", habits)));
    ASSERT_FALSE(QCoro::waitFor(otherDevice.upsert("tasks", tasks)));

    const std::unique_ptr<UserSession> session = UserSession::initWithUserId(
        userId, UserSession::Environment{root.path(), SyncEngine::Services{&auth, backend, &network},
                                         SyncEngine::Timing{50ms, 600s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->syncStore().lastSyncAt().has_value(); }, 10'000));
    ASSERT_EQ(session->taskStore().tasks().size(), 1) << "reloaded after the pull";
    EXPECT_EQ(session->taskStore().tasks().first().title, "From the laptop");
    EXPECT_EQ(session->habitStore().habits().size(), 1);

    session->taskStore().addTask("From the desktop", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->db()->pendingSyncItems().isEmpty(); }, 10'000))
        << "pushed by the debounced cycle";
    const SupabaseAPIClient::FetchResult onServer = QCoro::waitFor(otherDevice.fetch("tasks", std::nullopt));
    ASSERT_FALSE(onServer.error);
    EXPECT_EQ(onServer.rows.size(), 2);
    session->teardown();
}
