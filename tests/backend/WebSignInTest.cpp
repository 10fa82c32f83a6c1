// The sign-in pages as a browser meets them: the form, wrong passwords, refused links and the
// hand-over to the app.
#include "BackendTestClient.h"
#include "TokenCrypto.h"
#include "support/TestBackend.h"

#include <QThread>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace lirn::test;
using lirn::backend::TokenCrypto;

namespace {

QString ownCallback()
{
    return TestBackend::baseUrl().toString() + "/auth/callback/desktop";
}

QUrlQuery flowQuery(const QString& redirectTo, const QString& challenge, const QString& method = "S256")
{
    QUrlQuery query;
    query.addQueryItem("redirect_to", redirectTo);
    query.addQueryItem("code_challenge", challenge);
    query.addQueryItem("code_challenge_method", method);
    return query;
}

QUrl signInUrl(const QUrlQuery& query)
{
    return BackendTestClient::url("/signin", query.toString(QUrl::FullyEncoded));
}

BlockingHttp::Response submit(QUrlQuery form, const QString& email, const QString& password)
{
    form.addQueryItem("email", QString::fromLatin1(QUrl::toPercentEncoding(email)));
    form.addQueryItem("password", QString::fromLatin1(QUrl::toPercentEncoding(password)));
    return BlockingHttp::post(BackendTestClient::url("/signin"), form.toString(QUrl::FullyEncoded).toUtf8(),
                              {{"Content-Type", "application/x-www-form-urlencoded"}});
}

} // namespace

TEST(WebSignIn, FirstSignInCreatesTheAccountAndLaterOnesNeedItsPassword)
{
    const QString email = TestBackend::uniqueEmail();
    const QUrlQuery flow = flowQuery(ownCallback(), TokenCrypto::s256Challenge(TokenCrypto::randomToken()));

    const QUrl callback = TestBackend::completeWebSignIn(signInUrl(flow), email, "first password");
    ASSERT_TRUE(callback.isValid());
    EXPECT_EQ(callback.toString(QUrl::RemoveQuery), "lirn://auth-callback");
    EXPECT_FALSE(QUrlQuery(callback).queryItemValue("code").isEmpty());

    EXPECT_FALSE(TestBackend::completeWebSignIn(signInUrl(flow), email, "second password").isValid());
    const BlockingHttp::Response refused = submit(flow, email, "second password");
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(refused.header("Location").isEmpty());
    EXPECT_TRUE(refused.body.contains("Invalid email or password.")) << "the form comes back with the reason";
    EXPECT_TRUE(refused.body.contains("name=\"password\""));

    EXPECT_TRUE(TestBackend::completeWebSignIn(signInUrl(flow), email.toUpper(), "first password").isValid())
        << "addresses are compared without letter case";
    EXPECT_FALSE(
        TestBackend::completeWebSignIn(signInUrl(flow), TestBackend::uniqueEmail(), "short").isValid())
        << "a new account needs a password of six characters";
}

TEST(WebSignIn, OnlyThisServersCallbackAndAnS256ChallengeAreAccepted)
{
    const QString challenge = TokenCrypto::s256Challenge(TokenCrypto::randomToken());
    QUrl otherPort = TestBackend::baseUrl();
    otherPort.setPort(otherPort.port() == 1 ? 2 : 1);
    struct Case
    {
        const char* what;
        QUrlQuery query;
    };
    const Case cases[] = {
        {"another site", flowQuery("https://evil.example/auth/callback/desktop", challenge)},
        {"another port", flowQuery(otherPort.toString() + "/auth/callback/desktop", challenge)},
        {"another path", flowQuery(TestBackend::baseUrl().toString() + "/account", challenge)},
        {"a query of its own", flowQuery(ownCallback() + "?next=https://evil.example", challenge)},
        {"no challenge", flowQuery(ownCallback(), "")},
        {"a plain challenge", flowQuery(ownCallback(), challenge, "plain")},
        {"markup as challenge", flowQuery(ownCallback(), "\"><script>alert(1)</script>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockingHttp::Response page = BlockingHttp::get(signInUrl(c.query));
        EXPECT_EQ(page.status, 400);
        EXPECT_FALSE(page.body.contains("<form"));
        EXPECT_FALSE(page.body.contains("<script>"));
        const BlockingHttp::Response posted = submit(c.query, TestBackend::uniqueEmail(), "a good password");
        EXPECT_EQ(posted.status, 400);
        EXPECT_TRUE(posted.header("Location").isEmpty()) << "never redirected";
    }
    const BlockingHttp::Response good = BlockingHttp::get(signInUrl(flowQuery(ownCallback(), challenge)));
    EXPECT_EQ(good.status, 200);
    EXPECT_TRUE(good.body.contains("<form"));
    EXPECT_EQ(good.header("X-Frame-Options"), "DENY");
}

TEST(WebSignIn, TheCallbackHandsTheCodeToTheApp)
{
    const QString code = TokenCrypto::randomToken();
    const BlockingHttp::Response handover =
        BlockingHttp::get(BackendTestClient::url("/auth/callback/desktop", "code=" + code));
    EXPECT_EQ(handover.status, 302);
    EXPECT_EQ(handover.header("Location"), "lirn://auth-callback?code=" + code.toLatin1());
    EXPECT_TRUE(handover.body.contains("href=\"lirn://auth-callback?code=" + code.toLatin1() + "\""))
        << "a link for browsers that do not follow the redirect";

    for (const QString& query : {QString(), QString("code="), QString("code=%22%3E%3Cscript%3E")}) {
        const BlockingHttp::Response refused =
            BlockingHttp::get(BackendTestClient::url("/auth/callback/desktop", query));
        EXPECT_EQ(refused.status, 400) << qPrintable(query);
        EXPECT_TRUE(refused.header("Location").isEmpty());
    }
}

TEST(WebSignIn, RepeatedWrongPasswordsAreSlowedDownUntilTheWindowPasses)
{
    const QString email = TestBackend::uniqueEmail();
    const QUrlQuery flow = flowQuery(ownCallback(), TokenCrypto::s256Challenge(TokenCrypto::randomToken()));
    ASSERT_TRUE(TestBackend::completeWebSignIn(signInUrl(flow), email, "right password").isValid());

    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_EQ(submit(flow, email, "wrong password").status, 401);
    }
    const BlockingHttp::Response throttled = submit(flow, email, "right password");
    EXPECT_EQ(throttled.status, 429) << "even the right password waits";
    const int retryAfter = throttled.header("Retry-After").toInt();
    EXPECT_GE(retryAfter, 1);
    EXPECT_LE(retryAfter, 60);
    EXPECT_TRUE(throttled.body.contains("Too many failed sign-ins.")) << "the form says why";
    EXPECT_TRUE(
        TestBackend::completeWebSignIn(signInUrl(flow), TestBackend::uniqueEmail(), "own password").isValid())
        << "another user on the same machine still signs in";

    // The fixture's window is a few seconds long.
    QThread::sleep(retryAfter);
    EXPECT_EQ(submit(flow, email, "right password").status, 303) << "served again once the window has passed";
}
