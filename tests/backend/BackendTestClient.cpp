#include "BackendTestClient.h"

#include "PgConnection.h"
#include "support/TestBackend.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace lirn::test {

BackendUser BackendTestClient::newUser()
{
    const QString email = TestBackend::uniqueEmail();
    const QJsonObject session = TestBackend::signIn(email, kPassword);
    EXPECT_FALSE(session.isEmpty()) << "signing in " << qPrintable(email) << " failed";
    return {session.value("user").toObject().value("id").toString(), email,
            session.value("access_token").toString(), session.value("refresh_token").toString()};
}

QUrl BackendTestClient::url(const QString& path, const QString& encodedQuery)
{
    QUrl url = TestBackend::baseUrl();
    url.setPath(path);
    if (!encodedQuery.isEmpty()) {
        url.setQuery(encodedQuery, QUrl::StrictMode);
    }
    return url;
}

BlockingHttp::Response BackendTestClient::fetch(const BackendUser& user, const QString& table,
                                                const QString& encodedQuery)
{
    return BlockingHttp::get(url("/rest/v1/" + table, encodedQuery),
                             {{"apikey", TestBackend::publishableKey().toUtf8()},
                              {"Authorization", "Bearer " + user.accessToken.toUtf8()},
                              {"Accept", "application/json"},
                              {"Prefer", "count=none"}});
}

BlockingHttp::Response BackendTestClient::upsert(const BackendUser& user, const QString& table,
                                                 const QJsonArray& rows, const QByteArray& prefer)
{
    return postRaw("/rest/v1/" + table, "on_conflict=id", QJsonDocument(rows).toJson(QJsonDocument::Compact),
                   {{"Authorization", "Bearer " + user.accessToken.toUtf8()}, {"Prefer", prefer}});
}

BlockingHttp::Response BackendTestClient::postRaw(const QString& path, const QString& encodedQuery,
                                                  const QByteArray& body,
                                                  const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QList<QPair<QByteArray, QByteArray>> all{{"apikey", TestBackend::publishableKey().toUtf8()},
                                             {"Content-Type", "application/json"}};
    all.append(headers);
    return BlockingHttp::post(url(path, encodedQuery), body, all);
}

BlockingHttp::Response BackendTestClient::token(const QString& grantType, const QJsonObject& body)
{
    return postRaw("/auth/v1/token", "grant_type=" + grantType,
                   QJsonDocument(body).toJson(QJsonDocument::Compact), {});
}

BlockingHttp::Response BackendTestClient::authWithBearer(const QByteArray& verb, const QString& endpoint,
                                                         const QString& accessToken)
{
    QNetworkRequest request(url("/auth/v1/" + endpoint));
    request.setRawHeader("apikey", TestBackend::publishableKey().toUtf8());
    request.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    return BlockingHttp::send(verb, request);
}

QJsonArray BackendTestClient::rows(const BlockingHttp::Response& response)
{
    EXPECT_EQ(response.status, 200) << response.body.constData();
    EXPECT_TRUE(response.json().isArray()) << response.body.constData();
    return response.json().array();
}

std::unique_ptr<backend::PgConnection> BackendTestClient::database()
{
    auto connection = std::make_unique<backend::PgConnection>();
    const bool opened = connection->open({TestBackend::fixtureValue("LIRN_BACKEND_DB_HOST"),
                                          TestBackend::fixtureValue("LIRN_BACKEND_DB_PORT").toInt(),
                                          TestBackend::fixtureValue("LIRN_BACKEND_DB_NAME"),
                                          TestBackend::fixtureValue("LIRN_BACKEND_DB_USER")});
    EXPECT_TRUE(opened) << qPrintable(connection->lastError());
    return connection;
}

} // namespace lirn::test
