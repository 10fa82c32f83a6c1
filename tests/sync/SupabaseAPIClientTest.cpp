// The REST client's request forms and error texts; the exchanges themselves are tested against the
// local backend (SyncBackendTest).
#include "sync/SupabaseAPIClient.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace lirn;

namespace {

const BackendConfig kBackend{QUrl("https://example.supabase.co"), "publishable", QUrl("https://lirn.app")};

QList<QPair<QString, QString>> itemsOf(const QNetworkRequest& request)
{
    return QUrlQuery(request.url()).queryItems(QUrl::FullyEncoded);
}

} // namespace

TEST(SupabaseAPIClientTest, UpsertRequestMergesOnIdWithTheFourHeaders)
{
    const SupabaseAPIClient client(kBackend, "token-1");
    const std::optional<QNetworkRequest> request = client.upsertRequest("goals");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url().toString(QUrl::FullyEncoded),
              "https://example.supabase.co/rest/v1/goals?on_conflict=id");
    EXPECT_EQ(request->rawHeader("apikey"), "publishable");
    EXPECT_EQ(request->rawHeader("Authorization"), "Bearer token-1");
    EXPECT_EQ(request->rawHeader("Content-Type"), "application/json");
    EXPECT_EQ(request->rawHeader("Prefer"), "resolution=merge-duplicates,return=minimal");
}

TEST(SupabaseAPIClientTest, FetchRequestPagesByTheServersClock)
{
    const SupabaseAPIClient client(kBackend, "token-1");
    const auto everything = client.fetchRequest("tasks", std::nullopt, 0);
    ASSERT_TRUE(everything);
    EXPECT_EQ(everything->url().path(), "/rest/v1/tasks");
    EXPECT_EQ(itemsOf(*everything), (QList<QPair<QString, QString>>{
                                        {"select", "*"},
                                        {"order", "server_updated_at.asc,id.asc"},
                                        {"limit", "1000"},
                                    }));
    EXPECT_EQ(everything->rawHeader("Accept"), "application/json");
    EXPECT_EQ(everything->rawHeader("Prefer"), "count=none");
    EXPECT_EQ(everything->rawHeader("Authorization"), "Bearer token-1");
    EXPECT_EQ(everything->rawHeader("apikey"), "publishable");

    // A server time as PostgreSQL writes it: its "+" must not arrive as a space.
    const auto page = client.fetchRequest(
        "tasks", SupabaseAPIClient::Since{"2025-03-01T08:15:30.123456+00:00", true}, 2000);
    ASSERT_TRUE(page);
    EXPECT_EQ(itemsOf(*page), (QList<QPair<QString, QString>>{
                                  {"select", "*"},
                                  {"server_updated_at", "gte.2025-03-01T08:15:30.123456%2B00:00"},
                                  {"order", "server_updated_at.asc,id.asc"},
                                  {"limit", "1000"},
                                  {"offset", "2000"},
                              }));
    const auto after =
        client.fetchRequest("tasks", SupabaseAPIClient::Since{"2025-03-01T08:15:30Z", false}, 0);
    ASSERT_TRUE(after);
    EXPECT_EQ(QUrlQuery(after->url()).queryItemValue("server_updated_at"), "gt.2025-03-01T08:15:30Z");
}

TEST(SupabaseAPIClientTest, AnUnusableBaseUrlSendsNothing)
{
    const SupabaseAPIClient client(BackendConfig{QUrl("http://example.com"), "k", QUrl()}, "t");
    EXPECT_FALSE(client.upsertRequest("tasks")) << "plain http to another machine would expose the token";
    EXPECT_FALSE(client.fetchRequest("tasks", std::nullopt, 0));
    const SupabaseAPIClient::FetchResult result = QCoro::waitFor(client.fetch("tasks", std::nullopt));
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind(), SupabaseAPIError::Kind::Transport);
}

TEST(SupabaseAPIClientTest, UpsertOfNoRowsSucceedsWithoutARequest)
{
    // The base URL is unusable: any request would fail.
    const SupabaseAPIClient client(BackendConfig{QUrl("http://example.com"), "k", QUrl()}, "t");
    EXPECT_FALSE(QCoro::waitFor(client.upsert("tasks", QJsonArray())));
}

TEST(SupabaseAPIErrorTest, DescriptionsNameTheStatusAndBody)
{
    const QByteArray conflict = R"({"code":"23505","message":"duplicate key"})";
    const SupabaseAPIError http = SupabaseAPIError::httpError(409, conflict);
    EXPECT_EQ(http.errorDescription(), "HTTP 409: " + QString::fromUtf8(conflict));
    EXPECT_TRUE(http.isHttpStatus(409));
    EXPECT_FALSE(http.isHttpStatus(400));
    EXPECT_EQ(SupabaseAPIError::httpError(300, "").errorDescription(), "HTTP 300: ");
    EXPECT_EQ(SupabaseAPIError::httpError(500, QByteArray("\xff\xfe bad", 6)).errorDescription(),
              "HTTP 500: ")
        << "a body that is not UTF-8 is left out";
    EXPECT_EQ(SupabaseAPIError::badResponse().errorDescription(), "Invalid response from Supabase");
    EXPECT_FALSE(SupabaseAPIError::badResponse().isHttpStatus(0));
    EXPECT_EQ(SupabaseAPIError::transport("Connection refused").errorDescription(), "Connection refused");
}
