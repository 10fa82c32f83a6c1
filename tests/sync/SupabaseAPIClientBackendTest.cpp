// The REST client against the local backend: upserts, paged reads by the server's clock, and the
// errors a real server gives.
#include "sync/SupabaseAPIClient.h"

#include "SyncDevice.h"
#include "platform/TcpNoDelay.h"
#include "support/TestBackend.h"

#include <QJsonArray>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace lirn;
using lirn::test::SyncAccount;
using lirn::test::SyncDevice;
using lirn::test::TestBackend;

namespace {

struct SignedIn
{
    QString accessToken;
    QString userId;
};

SignedIn signIn()
{
    const QJsonObject session = TestBackend::signIn(TestBackend::uniqueEmail(), SyncAccount::kPassword);
    EXPECT_FALSE(session.isEmpty());
    return {session.value("access_token").toString(),
            session.value("user").toObject().value("id").toString().toUpper()};
}

QJsonObject goal(const SignedIn& user, const QString& title)
{
    return QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                       {"user_id", user.userId},
                       {"title", title},
                       {"color", "#007AFF"},
                       {"is_completed", 0},
                       {"sort_order", 0},
                       {"created_at", "2025-03-01T08:15:30.250Z"},
                       {"updated_at", "2025-03-01T08:15:30.250Z"}};
}

} // namespace

TEST(SupabaseAPIClientBackendTest, UpsertsAndReadsPagesFromAServerTime)
{
    const SignedIn user = signIn();
    const SupabaseAPIClient client(SyncDevice::backend(), user.accessToken);
    QJsonArray goals{goal(user, "first"), goal(user, "second")};
    ASSERT_FALSE(QCoro::waitFor(client.upsert("goals", goals)));

    const SupabaseAPIClient::FetchResult all = QCoro::waitFor(client.fetch("goals", std::nullopt));
    ASSERT_FALSE(all.error) << qPrintable(all.error->errorDescription());
    ASSERT_EQ(all.rows.size(), 2);
    const QString firstTime = all.rows[0].value("server_updated_at").toString();
    EXPECT_TRUE(firstTime.contains('+')) << "PostgreSQL writes an offset: " << qPrintable(firstTime);
    EXPECT_EQ(all.rows[0].value("title"), "first");

    // From the first row's own server time, skipping that row: only the second is left.
    const SupabaseAPIClient::FetchResult rest =
        QCoro::waitFor(client.fetch("goals", SupabaseAPIClient::Since{firstTime, true}, 1));
    ASSERT_FALSE(rest.error) << qPrintable(rest.error->errorDescription());
    ASSERT_EQ(rest.rows.size(), 1);
    EXPECT_EQ(rest.rows[0].value("title"), "second");

    // Upserting again merges on id instead of adding a row.
    QJsonObject renamed = goals[0].toObject();
    renamed["title"] = "renamed";
    renamed["updated_at"] = "2025-03-02T00:00:00.000Z";
    QJsonArray again{renamed};
    ASSERT_FALSE(QCoro::waitFor(client.upsert("goals", again)));
    const SupabaseAPIClient::FetchResult after = QCoro::waitFor(client.fetch("goals", std::nullopt));
    ASSERT_EQ(after.rows.size(), 2);
    EXPECT_EQ(after.rows[1].value("title"), "renamed")
        << "the change moved it to the end of the server's order";
}

TEST(SupabaseAPIClientBackendTest, ServerRefusalsComeBackWithStatusAndBody)
{
    const SignedIn user = signIn();
    const SupabaseAPIClient client(SyncDevice::backend(), user.accessToken);
    const QString habit = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto completion = [&](const QString& id) {
        return QJsonObject{{"id", id},
                           {"user_id", user.userId},
                           {"habit_id", habit},
                           {"date", "2025-03-01"},
                           {"completed_at", "2025-03-01T05:00:00.000Z"},
                           {"updated_at", "2025-03-01T05:00:00.000Z"}};
    };
    // Fresh ids, so a run never meets rows another user left on the same server.
    QJsonArray first{completion(QUuid::createUuid().toString(QUuid::WithoutBraces))};
    ASSERT_FALSE(QCoro::waitFor(client.upsert("habit_completions", first)));
    QJsonArray second{completion(QUuid::createUuid().toString(QUuid::WithoutBraces))};
    const std::optional<SupabaseAPIError> conflict =
        QCoro::waitFor(client.upsert("habit_completions", second));
    ASSERT_TRUE(conflict);
    EXPECT_TRUE(conflict->isHttpStatus(409));
    EXPECT_TRUE(conflict->body().contains("23505")) << qPrintable(conflict->body());
    EXPECT_TRUE(conflict->errorDescription().startsWith("HTTP 409: {"));

    const SupabaseAPIClient stranger(SyncDevice::backend(), "not-a-token");
    const SupabaseAPIClient::FetchResult refused = QCoro::waitFor(stranger.fetch("tasks", std::nullopt));
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->isHttpStatus(401));

    QUrl closed = TestBackend::baseUrl();
    closed.setPort(1);
    const SupabaseAPIClient nowhere(BackendConfig{closed, TestBackend::publishableKey(), closed}, "t");
    const std::optional<SupabaseAPIError> unreachable = QCoro::waitFor(nowhere.upsert("goals", first));
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->kind(), SupabaseAPIError::Kind::Transport);
    EXPECT_FALSE(unreachable->errorDescription().isEmpty());
}

TEST(SupabaseAPIClientBackendTest, ItsConnectionsSendWithoutWaitingForAcknowledgements)
{
    // A large upload otherwise waits for the server's delayed acknowledgement before its last bytes.
    const SignedIn user = signIn();
    QNetworkAccessManager network;
    const SupabaseAPIClient client(SyncDevice::backend(), user.accessToken, &network);
    QJsonArray goals;
    for (int i = 0; i < 500; ++i) {
        goals.append(goal(user, QStringLiteral("goal %1").arg(i)));
    }
    const auto port = quint16(TestBackend::baseUrl().port());
    const QList<int> before = platform::TcpNoDelay::connectionsToPeer(port);
    ASSERT_FALSE(QCoro::waitFor(client.upsert("goals", goals)));
    QList<int> opened = platform::TcpNoDelay::connectionsToPeer(port);
    opened.removeIf([&before](int descriptor) { return before.contains(descriptor); });
    ASSERT_FALSE(opened.isEmpty()) << "kept alive for the next request";
    for (const int descriptor : opened) {
        EXPECT_TRUE(platform::TcpNoDelay::isEnabled(descriptor));
    }
}
