// The auth service over HTTP: the PKCE code exchange, refresh rotation, the user and sign-out.
#include "BackendTestClient.h"
#include "PgConnection.h"
#include "TokenCrypto.h"
#include "support/TestBackend.h"

#include "core/UuidText.h"

#include <QDateTime>
#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace lirn::test;
using lirn::backend::TokenCrypto;

namespace {

struct PendingCode
{
    QString code;
    QString verifier;
};

// The browser's half of sign-in for a verifier of our own; the code is not exchanged yet.
PendingCode browserCode(const QString& email)
{
    const QString verifier = TokenCrypto::randomToken();
    QUrlQuery query;
    query.addQueryItem("redirect_to", TestBackend::baseUrl().toString() + "/auth/callback/desktop");
    query.addQueryItem("code_challenge", TokenCrypto::s256Challenge(verifier));
    query.addQueryItem("code_challenge_method", "S256");
    const QUrl callback =
        TestBackend::completeWebSignIn(BackendTestClient::url("/signin", query.toString(QUrl::FullyEncoded)),
                                       email, BackendTestClient::kPassword);
    EXPECT_EQ(callback.scheme(), "lirn");
    return {QUrlQuery(callback).queryItemValue("code"), verifier};
}

BlockingHttp::Response exchange(const QString& code, const QString& verifier)
{
    return BackendTestClient::token("pkce", {{"auth_code", code}, {"code_verifier", verifier}});
}

BlockingHttp::Response refresh(const QString& refreshToken)
{
    return BackendTestClient::token("refresh_token", {{"refresh_token", refreshToken}});
}

// An error answer must never be mistaken for a session.
void expectRefusal(const BlockingHttp::Response& response, int status)
{
    EXPECT_EQ(response.status, status) << response.body.constData();
    const QJsonObject body = response.json().object();
    for (const char* key : {"access_token", "refresh_token", "user"}) {
        EXPECT_FALSE(body.contains(key)) << "an error answer carries " << key;
    }
}

} // namespace

TEST(AuthToken, CodeExchangeAnswersASessionForTheSignedInUser)
{
    const QString email = TestBackend::uniqueEmail();
    const PendingCode pending = browserCode(email);
    const BlockingHttp::Response response = exchange(pending.code, pending.verifier);
    ASSERT_EQ(response.status, 200) << response.body.constData();

    const QJsonObject session = response.json().object();
    EXPECT_FALSE(session.value("access_token").toString().isEmpty());
    EXPECT_FALSE(session.value("refresh_token").toString().isEmpty());
    ASSERT_TRUE(session.value("expires_at").isDouble());
    const qint64 expiresAt = session.value("expires_at").toInteger();
    EXPECT_EQ(double(expiresAt), session.value("expires_at").toDouble()) << "a whole number of seconds";
    EXPECT_NEAR(double(expiresAt - QDateTime::currentSecsSinceEpoch()), 3600.0, 60.0);
    const QJsonObject user = session.value("user").toObject();
    EXPECT_TRUE(lirn::UuidText::parse(user.value("id").toString()));
    EXPECT_EQ(user.value("email").toString(), email);

    const BlockingHttp::Response me =
        BackendTestClient::authWithBearer("GET", "user", session.value("access_token").toString());
    ASSERT_EQ(me.status, 200) << me.body.constData();
    EXPECT_EQ(me.json().object().value("id"), user.value("id"));
    EXPECT_EQ(me.json().object().value("email").toString(), email);
}

TEST(AuthToken, CodeIsSingleUseAndBoundToItsChallenge)
{
    const PendingCode first = browserCode(TestBackend::uniqueEmail());
    expectRefusal(exchange(first.code, TokenCrypto::randomToken()), 403);
    expectRefusal(exchange(first.code, first.verifier), 404); // a wrong verifier used the code up

    const PendingCode second = browserCode(TestBackend::uniqueEmail());
    ASSERT_EQ(exchange(second.code, second.verifier).status, 200);
    expectRefusal(exchange(second.code, second.verifier), 404);

    expectRefusal(exchange("", second.verifier), 400);
    expectRefusal(exchange(TokenCrypto::randomToken(), second.verifier), 404);
}

TEST(AuthToken, ExpiredCodeIsRefused)
{
    const PendingCode pending = browserCode(TestBackend::uniqueEmail());
    const auto database = BackendTestClient::database();
    const auto aged =
        database->exec("UPDATE auth.flow_states SET created_at = now() - interval '301 seconds' "
                       "WHERE code_hash = $1",
                       {TokenCrypto::storedHash(pending.code)});
    ASSERT_EQ(aged.affectedRows(), 1) << qPrintable(aged.message());

    const BlockingHttp::Response response = exchange(pending.code, pending.verifier);
    expectRefusal(response, 400);
    EXPECT_EQ(response.json().object().value("error_code").toString(), "flow_state_expired");
}

TEST(AuthToken, RefreshRotatesAndAReusedTokenEndsTheSession)
{
    const BackendUser user = BackendTestClient::newUser();
    const BlockingHttp::Response rotated = refresh(user.refreshToken);
    ASSERT_EQ(rotated.status, 200) << rotated.body.constData();
    const QJsonObject next = rotated.json().object();
    const QString nextRefresh = next.value("refresh_token").toString();
    EXPECT_FALSE(nextRefresh.isEmpty());
    EXPECT_NE(nextRefresh, user.refreshToken);
    EXPECT_EQ(next.value("user").toObject().value("id").toString(), user.id);
    EXPECT_EQ(BackendTestClient::authWithBearer("GET", "user", next.value("access_token").toString()).status,
              200);

    // The old token again: someone else holds a copy, so nobody keeps the session.
    expectRefusal(refresh(user.refreshToken), 400);
    expectRefusal(refresh(nextRefresh), 400);
    EXPECT_EQ(BackendTestClient::authWithBearer("GET", "user", next.value("access_token").toString()).status,
              403);

    expectRefusal(refresh(TokenCrypto::randomToken()), 400);
    expectRefusal(BackendTestClient::token("refresh_token", {}), 400);
    expectRefusal(BackendTestClient::token("password", {{"email", user.email}}), 400);
}

TEST(AuthToken, LogoutRevokesOnlyThatSession)
{
    const QString email = TestBackend::uniqueEmail();
    const QJsonObject kept = TestBackend::signIn(email, BackendTestClient::kPassword);
    const QJsonObject ended = TestBackend::signIn(email, BackendTestClient::kPassword);
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_FALSE(ended.isEmpty());

    const QString endedToken = ended.value("access_token").toString();
    EXPECT_EQ(BackendTestClient::authWithBearer("POST", "logout", endedToken).status, 204);
    expectRefusal(refresh(ended.value("refresh_token").toString()), 400);
    EXPECT_EQ(BackendTestClient::authWithBearer("GET", "user", endedToken).status, 403);

    EXPECT_EQ(refresh(kept.value("refresh_token").toString()).status, 200)
        << "the other device stays signed in";
}

TEST(AuthToken, RequestsNeedTheKeyAndAValidToken)
{
    const BackendUser user = BackendTestClient::newUser();
    const QUrl userUrl = BackendTestClient::url("/auth/v1/user");
    const QByteArray bearer = "Bearer " + user.accessToken.toUtf8();
    EXPECT_EQ(BlockingHttp::get(userUrl, {{"Authorization", bearer}}).status, 401);
    EXPECT_EQ(BlockingHttp::get(userUrl, {{"apikey", "not-the-key"}, {"Authorization", bearer}}).status, 401);
    EXPECT_EQ(BlockingHttp::get(userUrl, {{"apikey", TestBackend::publishableKey().toUtf8()}}).status, 401);

    QString tampered = user.accessToken;
    tampered[tampered.lastIndexOf('.') + 3] = tampered[tampered.lastIndexOf('.') + 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(BackendTestClient::authWithBearer("GET", "user", tampered).status, 403);
    EXPECT_EQ(BackendTestClient::authWithBearer("POST", "logout", tampered).status, 403);
    EXPECT_EQ(BackendTestClient::postRaw("/auth/v1/token", "grant_type=pkce", "{not json", {}).status, 400);
}

TEST(AuthToken, SecretsAreNeitherLoggedNorKeptInTheClear)
{
    const QString email = TestBackend::uniqueEmail();
    const PendingCode pending = browserCode(email);
    const QJsonObject session = exchange(pending.code, pending.verifier).json().object();
    const QString rotated =
        refresh(session.value("refresh_token").toString()).json().object().value("refresh_token").toString();
    ASSERT_FALSE(rotated.isEmpty());

    QFile log(TestBackend::fixtureValue("LIRN_BACKEND_DATA") + "/lirn-backend.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("[Auth]")) << "the backend logs sign-ins";
    for (const QString& secret :
         {pending.code, pending.verifier, session.value("access_token").toString(),
          session.value("refresh_token").toString(), rotated, BackendTestClient::kPassword}) {
        EXPECT_FALSE(text.contains(secret)) << "a secret in the log";
    }

    const QFile secret(TestBackend::fixtureValue("LIRN_BACKEND_DATA") + "/jwt-secret");
    ASSERT_TRUE(secret.exists());
    EXPECT_EQ(secret.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner)
        << "the signing secret is for its owner only";

    const auto database = BackendTestClient::database();
    const auto stored = database->exec("SELECT password_hash FROM auth.users WHERE email = $1", {email});
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_TRUE(stored.text(0, 0).startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(stored.text(0, 0).contains(BackendTestClient::kPassword));
}
