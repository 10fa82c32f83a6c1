// AuthManager against the local backend over real HTTP: the browser sign-in, code exchange,
// forged token callbacks, restore with refresh, refresh rotation and sign-out.
#include "sync/AuthManager.h"

#include "core/LogCapture.h"
#include "core/NotificationCenter.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestBackend.h"
#include "sync/Keychain.h"
#include "sync/PKCEPair.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace lirn;
using lirn::test::FakeSecretStore;
using lirn::test::RecordingUrlOpener;
using lirn::test::TestBackend;

namespace {

const QString kPassword = QStringLiteral("correct horse battery staple");

class AuthBackendTest : public ::testing::Test
{
protected:
    AuthBackendTest()
    {
        // A fake secret store, a URL opener that records instead of opening, and a real network
        // manager pointed at the fixture backend. Each authSessionDidChange records the session
        // current at that moment, so tests can check both the count and the order of
        // announcements.
        m_auth = std::make_unique<AuthManager>(AuthManager::Dependencies{
            m_store, m_opener, &m_network,
            BackendConfig{TestBackend::baseUrl(), TestBackend::publishableKey(), TestBackend::baseUrl()}});
        m_announcement =
            QObject::connect(&NotificationCenter::instance(), &NotificationCenter::authSessionDidChange,
                             [this] { m_announcedSessions.append(m_auth->session()); });
    }
    // The lambda captures this, while the singleton outlives the fixture.
    ~AuthBackendTest() override { QObject::disconnect(m_announcement); }

    void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    // Login click, the browser's part, and the callback's URL (not yet handed to the app).
    QUrl browserSignIn(const QString& email)
    {
        // A sign-in that opened no URL returns an invalid QUrl, which the callers' isValid
        // assertions catch.
        run(m_auth->startSignIn());
        if (m_opener->urls().isEmpty()) {
            return {};
        }
        // The last URL is used because one test starts sign-in several times in a row.
        return TestBackend::completeWebSignIn(m_opener->urls().last(), email, kPassword);
    }

    SupabaseSession signedInSession()
    {
        // Signs in at the backend directly, bypassing AuthManager. A failure is recorded and a
        // default session returned, so the test can still report further expectations.
        const auto session =
            SupabaseSession::fromJson(TestBackend::signIn(TestBackend::uniqueEmail(), kPassword));
        EXPECT_TRUE(session) << "the test backend gave no session";
        return session.value_or(SupabaseSession{});
    }

    std::optional<SupabaseSession> storedSession() const
    {
        const auto bytes = m_store->item(kSessionAccount);
        // Reads the raw stored bytes, so the test sees what the store itself holds rather than
        // what AuthManager keeps in memory.
        return bytes ? SupabaseSession::fromJsonBytes(*bytes) : std::nullopt;
    }

    static qint64 nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

    std::shared_ptr<FakeSecretStore> m_store = std::make_shared<FakeSecretStore>();
    std::shared_ptr<RecordingUrlOpener> m_opener = std::make_shared<RecordingUrlOpener>();
    QNetworkAccessManager m_network;
    std::unique_ptr<AuthManager> m_auth;
    QList<std::optional<SupabaseSession>> m_announcedSessions;
    QMetaObject::Connection m_announcement;
    // Captures the log lines, so tests can demand exact lines or none at all.
    LogCapture m_log;
};

} // namespace

TEST_F(AuthBackendTest, BrowserSignInExchangesTheCodeAndKeepsTheSession)
{
    const QString email = TestBackend::uniqueEmail();
    QSignalSpy sessionChanged(m_auth.get(), &AuthManager::sessionChanged);
    const QUrl callback = browserSignIn(email);
    ASSERT_EQ(m_opener->urls().size(), 1);
    const QUrl page = m_opener->urls().first();
    EXPECT_EQ(page.path(), "/signin");
    EXPECT_EQ(QUrlQuery(page).queryItemValue("redirect_to", QUrl::FullyDecoded),
              TestBackend::baseUrl().toString() + "/auth/callback/desktop");
    ASSERT_TRUE(callback.isValid()) << "the web sign-in did not come back";
    EXPECT_EQ(callback.scheme(), "lirn");

    run(m_auth->handleCallbackURL(callback));
    ASSERT_TRUE(m_auth->session());
    const SupabaseSession session = *m_auth->session();
    EXPECT_EQ(session.user.email, email);
    EXPECT_TRUE(session.expiresAt && *session.expiresAt > nowSeconds());
    EXPECT_EQ(storedSession(), session);
    // A successful exchange consumes the stored verifier.
    EXPECT_FALSE(m_store->contains(kPkceVerifierAccount));
    EXPECT_EQ(m_announcedSessions, QList<std::optional<SupabaseSession>>{session})
        << "one announcement, after the set";
    EXPECT_EQ(sessionChanged.count(), 1);
    // The backend accepting the access token shows it is a live server session.
    EXPECT_EQ(QCoro::waitFor(m_auth->fetchUser(session.accessToken)), session.user) << "the token is live";
    EXPECT_TRUE(m_log.lines().isEmpty());
}

TEST_F(AuthBackendTest, ExchangeFailsWithAWrongVerifierAndWithAReusedCode)
{
    const QUrl wrongVerifierCallback = browserSignIn(TestBackend::uniqueEmail());
    ASSERT_TRUE(wrongVerifierCallback.isValid());
    // Overwrites the verifier from startSignIn with a fresh one that does not match the challenge
    // already sent, so the server refuses the exchange and nothing is stored.
    m_store->put(kPkceVerifierAccount, generatePKCEPair().verifier.toUtf8());
    run(m_auth->handleCallbackURL(wrongVerifierCallback));
    EXPECT_EQ(m_log.lines(), QStringList{"❌ [Auth] PKCE exchange failed"});
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_store->contains(kSessionAccount));

    const QUrl callback = browserSignIn(TestBackend::uniqueEmail());
    ASSERT_TRUE(callback.isValid());
    // Copied now, because the successful exchange deletes it.
    const QByteArray verifier = m_store->item(kPkceVerifierAccount).value_or(QByteArray());
    run(m_auth->handleCallbackURL(callback));
    ASSERT_TRUE(m_auth->session());
    const SupabaseSession first = *m_auth->session();

    m_log.clear();
    // Handling the callback again, with the verifier already used up, fails before reaching the
    // server.
    run(m_auth->handleCallbackURL(callback));
    EXPECT_EQ(m_log.lines(), QStringList{"❌ [Auth] No PKCE verifier in the secret service"});
    m_store->put(kPkceVerifierAccount, verifier);
    m_log.clear();
    // With the verifier put back, the server itself refuses the reused code.
    run(m_auth->handleCallbackURL(callback));
    EXPECT_EQ(m_log.lines(), QStringList{"❌ [Auth] PKCE exchange failed"}) << "a code buys one session only";
    EXPECT_EQ(m_auth->session(), first);
    // Only the single successful exchange was announced.
    EXPECT_EQ(m_announcedSessions.size(), 1);
}

TEST_F(AuthBackendTest, CallbackWithAnotherAccountsLiveTokensNeverSignsIn)
{
    const SupabaseSession stranger = signedInSession();
    QUrlQuery query;
    query.addQueryItem("access_token", stranger.accessToken);
    query.addQueryItem("refresh_token", stranger.refreshToken);
    query.addQueryItem("expires_at", QString::number(*stranger.expiresAt));
    QUrl forged("lirn://auth-callback");
    forged.setQuery(query);
    int requests = 0;
    // Counts every finished request. The expected zero shows the forged tokens are refused without
    // contacting the server.
    QObject::connect(&m_network, &QNetworkAccessManager::finished, [&requests] { ++requests; });

    // With no sign-in started, the missing verifier is what stops it.
    run(m_auth->handleCallbackURL(forged));
    EXPECT_EQ(m_log.lines(), QStringList{"❌ [Auth] No PKCE verifier in the secret service"});

    // A pending sign-in leaves a verifier, so this time the tokens in the callback are what is
    // refused.
    run(m_auth->startSignIn());
    m_log.clear();
    run(m_auth->handleCallbackURL(forged));
    EXPECT_EQ(m_log.lines(),
              QStringList{"❌ [Auth] tokens in callback refused (access_token=***, refresh_token=***)"});
    // The refusal logs only masked token values.
    EXPECT_FALSE(m_log.lines().join('\n').contains(stranger.accessToken));
    EXPECT_FALSE(m_store->contains(kPkceVerifierAccount)) << "the forged answer used up the sign-in";

    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_store->contains(kSessionAccount));
    EXPECT_TRUE(m_announcedSessions.isEmpty());
}

TEST_F(AuthBackendTest, RestoreRefreshesAnExpiredSessionAndDropsARefusedOne)
{
    SupabaseSession expired = signedInSession();
    // An expiry 10 seconds in the past makes restore refresh the session before adopting it.
    expired.expiresAt = nowSeconds() - 10;
    m_store->put(kSessionAccount, expired.toJsonBytes());
    run(m_auth->restoreSession());
    ASSERT_TRUE(m_auth->session());
    const SupabaseSession refreshed = *m_auth->session();
    EXPECT_EQ(refreshed.user, expired.user);
    EXPECT_NE(refreshed.refreshToken, expired.refreshToken);
    EXPECT_TRUE(refreshed.expiresAt && *refreshed.expiresAt > nowSeconds());
    EXPECT_EQ(storedSession(), refreshed);
    EXPECT_EQ(m_announcedSessions, QList<std::optional<SupabaseSession>>{refreshed});

    // The refresh token that was just used up is refused: the stored session goes.
    m_store->put(kSessionAccount, expired.toJsonBytes());
    // The old refresh token was rotated away by the first restore, so this refresh is rejected.
    run(m_auth->restoreSession());
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_store->contains(kSessionAccount));
    EXPECT_FALSE(m_auth->isRestoringSession());
    // The second announcement is the drop.
    EXPECT_EQ(m_announcedSessions.size(), 2);
}

TEST_F(AuthBackendTest, RefreshRotatesTheRefreshToken)
{
    const SupabaseSession original = signedInSession();
    const RefreshResult first = QCoro::waitFor(m_auth->refreshSession(original.refreshToken));
    ASSERT_EQ(first.outcome, RefreshResult::Outcome::Refreshed);
    EXPECT_EQ(first.session->user, original.user);
    EXPECT_NE(first.session->refreshToken, original.refreshToken);

    const RefreshResult second = QCoro::waitFor(m_auth->refreshSession(first.session->refreshToken));
    ASSERT_EQ(second.outcome, RefreshResult::Outcome::Refreshed);
    EXPECT_NE(second.session->refreshToken, first.session->refreshToken);
    EXPECT_EQ(QCoro::waitFor(m_auth->fetchUser(second.session->accessToken)), original.user);

    // A rotated-away token and one never issued are both reported as Rejected.
    EXPECT_EQ(QCoro::waitFor(m_auth->refreshSession(original.refreshToken)).outcome,
              RefreshResult::Outcome::Rejected);
    EXPECT_EQ(QCoro::waitFor(m_auth->refreshSession("never-issued")).outcome,
              RefreshResult::Outcome::Rejected);
}

TEST_F(AuthBackendTest, RunningRefreshKeepsTheUserAndSignsOutOnlyOnARefusal)
{
    SupabaseSession nearExpiry = signedInSession();
    // Expiry 30 seconds from now: restore adopts the session unchanged, as the assertion below
    // shows, while ensureFreshSession refreshes it.
    nearExpiry.expiresAt = nowSeconds() + 30;
    m_store->put(kSessionAccount, nearExpiry.toJsonBytes());
    run(m_auth->restoreSession());
    ASSERT_EQ(m_auth->session(), nearExpiry);
    m_announcedSessions.clear();

    const auto fresh = QCoro::waitFor(m_auth->ensureFreshSession());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->user, nearExpiry.user);
    EXPECT_NE(fresh->refreshToken, nearExpiry.refreshToken);
    EXPECT_EQ(m_auth->session(), fresh);
    EXPECT_EQ(storedSession(), fresh);
    EXPECT_TRUE(m_announcedSessions.isEmpty()) << "the same user goes on: no session switch";

    // Its refresh token is used up elsewhere (another refresh rotated it): the next refresh here is
    // refused, which signs out, deletes the stored session and is announced.
    const RefreshResult elsewhere = QCoro::waitFor(m_auth->refreshSession(fresh->refreshToken));
    // Rotates the token behind AuthManager's back, so the copy it is about to hold is stale.
    ASSERT_EQ(elsewhere.outcome, RefreshResult::Outcome::Refreshed);
    SupabaseSession stale = *fresh;
    stale.expiresAt = nowSeconds() + 30;
    m_store->put(kSessionAccount, stale.toJsonBytes());
    run(m_auth->restoreSession());
    ASSERT_EQ(m_auth->session(), stale);
    m_announcedSessions.clear();
    // A refusal yields no session, signs out and announces the empty session.
    EXPECT_FALSE(QCoro::waitFor(m_auth->ensureFreshSession()));
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_store->contains(kSessionAccount));
    EXPECT_EQ(m_announcedSessions, QList<std::optional<SupabaseSession>>{std::nullopt});
}

TEST_F(AuthBackendTest, SignOutEndsTheSessionAtTheServerAlsoPastItsExpiry)
{
    // Runs once with the stored expiry intact and once with it already past.
    for (const bool pastExpiry : {false, true}) {
        const SupabaseSession issued = signedInSession();
        ASSERT_TRUE(QCoro::waitFor(m_auth->fetchUser(issued.accessToken))) << "the session is live";
        SupabaseSession session = issued;
        if (pastExpiry) {
            // Past its expiry here (the server's token still lives): the logout renews it first.
            session.expiresAt = nowSeconds() - 5;
        }
        m_store->put(kSessionAccount, session.toJsonBytes());
        // Leaves a verifier in the store, so the sign-out can be checked to remove it too.
        run(m_auth->startSignIn());
        // Adopted as after an offline start, so an expired session is in use as it stands.
        run(m_auth->finishRestore(RefreshResult::unavailable(), session));
        ASSERT_EQ(m_auth->session(), session);
        m_announcedSessions.clear();

        run(m_auth->signOut());
        EXPECT_FALSE(m_auth->session());
        EXPECT_FALSE(m_store->contains(kSessionAccount));
        EXPECT_FALSE(m_store->contains(kPkceVerifierAccount));
        EXPECT_EQ(m_announcedSessions, QList<std::optional<SupabaseSession>>{std::nullopt});
        // The old access token failing at the server shows the logout ended the session there, not
        // only on this side.
        EXPECT_FALSE(QCoro::waitFor(m_auth->fetchUser(issued.accessToken))) << "past expiry: " << pastExpiry;
        EXPECT_EQ(QCoro::waitFor(m_auth->refreshSession(issued.refreshToken)).outcome,
                  RefreshResult::Outcome::Rejected)
            << "past expiry: " << pastExpiry;
    }
}
