// AuthManager on fakes of the platform and a backend that is not running: every path that ends
// before the network, or on a backend that cannot be reached.
#include "sync/AuthManager.h"

#include "core/LogCapture.h"
#include "core/NotificationCenter.h"
#include "support/FakeClock.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingUrlOpener.h"
#include "sync/Keychain.h"
#include "sync/PKCEPair.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace lirn;
using lirn::platform::SecretStatus;
using lirn::test::FakeSecretStore;
using lirn::test::RecordingUrlOpener;

namespace {

const QDateTime kNow = lirn::test::utcTime(2026, 3, 1, 8, 0, 0, 500);
const QByteArray kVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";

// A loopback address where nothing listens: the backend is stopped.
QUrl stoppedBackendUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

SupabaseSession sessionExpiringAt(std::optional<qint64> expiresAt, const QString& suffix = "1")
{
    return SupabaseSession{"access-" + suffix, "refresh-" + suffix, expiresAt,
                           SupabaseUser{QUuid("{6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B}"), "ada@example.com"}};
}

// What the manager did, in order: announcements and the requests that reached the network layer.
class AuthManagerTest : public ::testing::Test
{
protected:
    AuthManagerTest()
        : m_clock(kNow)
    {
        m_auth = std::make_unique<AuthManager>(AuthManager::Dependencies{
            m_store, m_opener, &m_network,
            BackendConfig{stoppedBackendUrl(), "test-publishable-key", QUrl("https://lirn.example")}});
        QObject::connect(&m_network, &QNetworkAccessManager::finished, &m_network,
                         [this](QNetworkReply* reply) { m_requests.append(reply->request()); });
        m_announcement = QObject::connect(&NotificationCenter::instance(),
                                          &NotificationCenter::authSessionDidChange, [this] {
                                              m_announcedSessions.append(m_auth->session());
                                              m_requestsAtAnnouncement.append(m_requests.size());
                                          });
    }
    ~AuthManagerTest() override { QObject::disconnect(m_announcement); }

    void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }
    void storeSession(const SupabaseSession& session)
    {
        m_store->put(kSessionAccount, session.toJsonBytes());
    }
    std::optional<SupabaseSession> storedSession() const
    {
        const auto bytes = m_store->item(kSessionAccount);
        return bytes ? SupabaseSession::fromJsonBytes(*bytes) : std::nullopt;
    }

    lirn::test::ScopedFakeClock m_clock;
    std::shared_ptr<FakeSecretStore> m_store = std::make_shared<FakeSecretStore>();
    std::shared_ptr<RecordingUrlOpener> m_opener = std::make_shared<RecordingUrlOpener>();
    QNetworkAccessManager m_network;
    std::unique_ptr<AuthManager> m_auth;
    QList<QNetworkRequest> m_requests;
    QList<std::optional<SupabaseSession>> m_announcedSessions;
    QList<qsizetype> m_requestsAtAnnouncement;
    QMetaObject::Connection m_announcement;
    LogCapture m_log;
};

} // namespace

TEST_F(AuthManagerTest, SignInPageCarriesRedirectChallengeAndMethodInOrder)
{
    const auto url = m_auth->signInPageUrl("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(QUrl::FullyEncoded),
              "https://lirn.example/signin?redirect_to=https://lirn.example/auth/callback/desktop"
              "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM&code_challenge_method=S256");
}

TEST_F(AuthManagerTest, StartSignInStoresTheVerifierThenOpensThePageWithItsChallenge)
{
    run(m_auth->startSignIn());
    const auto verifier = m_store->item(kPkceVerifierAccount);
    ASSERT_TRUE(verifier);
    EXPECT_EQ(verifier->size(), 43);
    ASSERT_EQ(m_opener->urls().size(), 1);
    const QUrlQuery query(m_opener->urls().first());
    EXPECT_EQ(query.queryItemValue("code_challenge"), PKCEPair::challengeFor(QString::fromUtf8(*verifier)));

    EXPECT_EQ(m_auth->signInUrl(), m_opener->urls().first());

    run(m_auth->startSignIn());
    EXPECT_NE(m_store->item(kPkceVerifierAccount), verifier) << "each click replaces the verifier";
    EXPECT_EQ(m_opener->urls().size(), 2);
    EXPECT_EQ(m_auth->signInUrl(), m_opener->urls().last());
    EXPECT_TRUE(m_requests.isEmpty());
    EXPECT_TRUE(m_announcedSessions.isEmpty());
    EXPECT_FALSE(m_auth->session());
    EXPECT_TRUE(m_log.lines().isEmpty());
}

TEST_F(AuthManagerTest, SignInWithoutABrowserSaysSoAndOffersThePage)
{
    QSignalSpy failures(m_auth.get(), &AuthManager::signInBrowserFailed);
    m_opener->setOpens(false);
    run(m_auth->startSignIn());
    EXPECT_EQ(m_log.lines(), QStringList{"⚠️ [Auth] Could not open the browser for sign-in"});
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().first().toUrl(), m_opener->urls().first());
    EXPECT_EQ(m_auth->signInUrl(), m_opener->urls().first());
    EXPECT_TRUE(m_store->contains(kPkceVerifierAccount)) << "the page may still be opened by hand";

    m_auth->setUrlOpener(nullptr);
    m_log.clear();
    run(m_auth->startSignIn());
    EXPECT_EQ(m_log.lines(), QStringList{"⚠️ [Auth] Could not open the browser for sign-in"});
    EXPECT_EQ(failures.size(), 2);
    EXPECT_NE(m_auth->signInUrl(), m_opener->urls().first()) << "the new sign-in has its own page";

    QSignalSpy urlChanges(m_auth.get(), &AuthManager::signInUrlChanged);
    run(m_auth->handleCallbackURL(QUrl("lirn://cb?error=access_denied")));
    EXPECT_TRUE(m_auth->signInUrl().isEmpty()) << "an answered sign-in has no page to show";
    EXPECT_EQ(urlChanges.size(), 1);
}

TEST_F(AuthManagerTest, CallbackPrecedenceWithASignInPending)
{
    const QString noCode = "❌ [Auth] No 'code' in callback URL";
    const QString tokensRefused = "❌ [Auth] tokens in callback refused (access_token=***, refresh_token=***)";
    const QString exchangeFailed = "❌ [Auth] PKCE exchange failed";
    struct Case
    {
        const char* url;
        QString line;
        int requests;
    };
    const Case cases[] = {
        {"LIRN://auth-callback?error=access_denied",
         "❌ [Auth] Error in callback: access_denied — access_denied", 0},
        {"lirn://"
         "cb?error=server_error&error_description=Try%20again%0A%E2%9C%85%20forged&access_token=a&refresh_"
         "token=r"
         "&code=c",
         "❌ [Auth] Error in callback: server_error — Try again✅ forged", 0},
        {"lirn://cb?error=&error_description", "❌ [Auth] Error in callback:  — ", 0},
        {"lirn://cb?error&access_token=a&refresh_token=r&code=c", tokensRefused, 0},
        {"lirn://cb?code=c&access_token=a&refresh_token=r&expires_at=12.5", tokensRefused, 0},
        {"lirn://cb?access_token=a&code=c",
         "❌ [Auth] tokens in callback refused (access_token=***, refresh_token=none)", 0},
        {"lirn://cb?refresh_token=r",
         "❌ [Auth] tokens in callback refused (access_token=none, refresh_token=***)", 0},
        {"lirn://cb?access_token=a%0D%0AX-Injected:%201&refresh_token=r", tokensRefused, 0},
        {"lirn://cb?code=c&access_token", exchangeFailed, 1},
        {"lirn://cb?code", noCode, 0},
        {"lirn://cb", noCode, 0},
        {"lirn://cb#code=c&access_token=a&refresh_token=r", noCode, 0},
    };
    for (const Case& c : cases) {
        m_store->put(kPkceVerifierAccount, kVerifier);
        m_log.clear();
        m_requests.clear();
        run(m_auth->handleCallbackURL(QUrl(c.url)));
        EXPECT_EQ(m_log.lines(), QStringList{c.line}) << c.url;
        EXPECT_EQ(m_requests.size(), c.requests) << c.url;
        EXPECT_FALSE(m_store->contains(kPkceVerifierAccount))
            << c.url << ": an accepted callback consumes the sign-in";
    }
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_store->contains(kSessionAccount));
    EXPECT_TRUE(m_announcedSessions.isEmpty());
}

TEST_F(AuthManagerTest, CallbacksWithoutAPendingSignInAreIgnored)
{
    const char* urls[] = {
        "lirn://cb?code=c",
        "lirn://cb?access_token=a&refresh_token=r&expires_at=4102444800",
        "lirn://cb?error=access_denied",
        "lirn://cb",
    };
    for (const char* url : urls) {
        m_log.clear();
        run(m_auth->handleCallbackURL(QUrl(url)));
        EXPECT_EQ(m_log.lines(), QStringList{"❌ [Auth] No PKCE verifier in the secret service"}) << url;
    }
    m_store->put(kPkceVerifierAccount, "\xff\xfe not UTF-8");
    m_log.clear();
    run(m_auth->handleCallbackURL(QUrl("lirn://cb?code=c")));
    EXPECT_EQ(m_log.lines(), QStringList{"❌ [Auth] No PKCE verifier in the secret service"});

    m_store->put(kPkceVerifierAccount, kVerifier);
    m_store->failWith(SecretStatus::TimedOut);
    m_log.clear();
    run(m_auth->handleCallbackURL(QUrl("lirn://cb?access_token=a&refresh_token=r")));
    EXPECT_EQ(m_log.lines(), QStringList{"❌ [Auth] No PKCE verifier in the secret service"})
        << "an unreadable store is no pending sign-in";

    EXPECT_TRUE(m_requests.isEmpty());
    EXPECT_TRUE(m_announcedSessions.isEmpty());
    EXPECT_FALSE(m_auth->session());
}

TEST_F(AuthManagerTest, OtherSchemesChangeAndLogNothing)
{
    m_store->put(kPkceVerifierAccount, kVerifier);
    run(m_auth->handleCallbackURL(QUrl("https://lirn.example/auth?code=c")));
    run(m_auth->handleCallbackURL(QUrl("auth-callback?code=c")));
    EXPECT_TRUE(m_log.lines().isEmpty());
    EXPECT_EQ(m_store->item(kPkceVerifierAccount), kVerifier);
    EXPECT_EQ(m_store->operations(), QStringList());
}

TEST_F(AuthManagerTest, RestoreWithNothingStoredEndsSignedOutWithOneAnnouncement)
{
    QSignalSpy sessionChanged(m_auth.get(), &AuthManager::sessionChanged);
    QSignalSpy restoringChanged(m_auth.get(), &AuthManager::isRestoringSessionChanged);
    EXPECT_TRUE(m_auth->isRestoringSession());
    run(m_auth->restoreSession());
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_auth->isRestoringSession());
    EXPECT_EQ(m_announcedSessions.size(), 1);
    EXPECT_EQ(sessionChanged.count(), 0) << "none to none is no change";
    EXPECT_EQ(restoringChanged.count(), 1);
    EXPECT_TRUE(m_log.lines().isEmpty());
}

TEST_F(AuthManagerTest, RestoreAdoptsAnUnexpiredSessionWithoutAsking)
{
    // One second before its expiry, and without any expiry at all.
    for (const std::optional<qint64> expiry :
         {std::optional<qint64>(kNow.toSecsSinceEpoch() + 1), std::optional<qint64>()}) {
        const SupabaseSession stored = sessionExpiringAt(expiry);
        storeSession(stored);
        run(m_auth->restoreSession());
        EXPECT_EQ(m_auth->session(), stored);
    }
    EXPECT_TRUE(m_requests.isEmpty());
    EXPECT_EQ(m_announcedSessions.size(), 2);
    EXPECT_TRUE(m_log.lines().isEmpty());
}

TEST_F(AuthManagerTest, RestoreOfTheSameSessionAgainAnnouncesWithoutAPropertyChange)
{
    storeSession(sessionExpiringAt(std::nullopt));
    run(m_auth->restoreSession());
    QSignalSpy sessionChanged(m_auth.get(), &AuthManager::sessionChanged);
    run(m_auth->restoreSession());
    EXPECT_EQ(sessionChanged.count(), 0);
    EXPECT_EQ(m_announcedSessions.size(), 2);
}

TEST_F(AuthManagerTest, RestoreLeavesAnUnreadableSessionInPlaceAndEndsSignedOut)
{
    m_store->put(kSessionAccount,
                 R"({"access_token":"a","refresh_token":"r","expires_at":"soon","user":{}})");
    run(m_auth->restoreSession());
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_auth->isRestoringSession());
    EXPECT_EQ(m_announcedSessions.size(), 1);
    EXPECT_TRUE(m_store->contains(kSessionAccount));
    EXPECT_EQ(m_log.lines(), QStringList{"⚠️ [Auth] Stored session is unreadable; signed out"});
}

TEST_F(AuthManagerTest, RestoreWithAnUnreadableStoreOverwritesNothing)
{
    storeSession(sessionExpiringAt(std::nullopt));
    m_store->failWith(SecretStatus::Denied);
    run(m_auth->restoreSession());
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_auth->isRestoringSession());
    EXPECT_EQ(m_announcedSessions.size(), 1);
    EXPECT_EQ(m_store->operations(), QStringList{"read supabase.session"});
}

TEST_F(AuthManagerTest, RestoreOfAnExpiredSessionWhileTheBackendIsDownKeepsAndAdoptsIt)
{
    const SupabaseSession stored = sessionExpiringAt(kNow.toSecsSinceEpoch());
    storeSession(stored);
    run(m_auth->restoreSession());
    ASSERT_EQ(m_requests.size(), 1) << "one refresh was tried";
    EXPECT_EQ(m_requests.first().url().path(), "/auth/v1/token");
    EXPECT_EQ(m_requests.first().url().query(), "grant_type=refresh_token");
    EXPECT_EQ(m_auth->session(), stored);
    EXPECT_EQ(storedSession(), stored);
    EXPECT_FALSE(m_auth->isRestoringSession());
    EXPECT_EQ(m_announcedSessions, QList<std::optional<SupabaseSession>>{stored});
    EXPECT_EQ(m_log.lines(),
              QStringList{"⚠️ [Auth] Could not refresh the expired session; keeping it for now"});
}

TEST_F(AuthManagerTest, FinishRestoreAdoptsKeepsOrDropsByTheRefreshOutcome)
{
    const SupabaseSession stored = sessionExpiringAt(1);
    const SupabaseSession refreshed = sessionExpiringAt(kNow.toSecsSinceEpoch() + 3600, "2");

    storeSession(stored);
    run(m_auth->finishRestore(RefreshResult{RefreshResult::Outcome::Refreshed, refreshed}, stored));
    EXPECT_EQ(m_auth->session(), refreshed);
    EXPECT_EQ(storedSession(), refreshed);

    storeSession(stored);
    run(m_auth->finishRestore(RefreshResult{RefreshResult::Outcome::Rejected, std::nullopt}, stored));
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_store->contains(kSessionAccount));

    EXPECT_EQ(m_announcedSessions, (QList<std::optional<SupabaseSession>>{refreshed, std::nullopt}));
    EXPECT_FALSE(m_auth->isRestoringSession());
}

TEST_F(AuthManagerTest, SignOutWhileSignedOutSendsNothingAndClearsBothItems)
{
    m_store->put(kPkceVerifierAccount, kVerifier);
    storeSession(sessionExpiringAt(std::nullopt));
    run(m_auth->signOut());
    EXPECT_TRUE(m_requests.isEmpty());
    EXPECT_FALSE(m_store->contains(kPkceVerifierAccount));
    EXPECT_FALSE(m_store->contains(kSessionAccount));
    EXPECT_EQ(m_announcedSessions.size(), 1);
}

TEST_F(AuthManagerTest, SignOutClearsLocallyAndAnnouncesBeforeTheLogoutIsSent)
{
    const SupabaseSession session = sessionExpiringAt(kNow.toSecsSinceEpoch() + 3600);
    storeSession(session);
    m_store->put(kPkceVerifierAccount, kVerifier);
    run(m_auth->restoreSession());
    m_announcedSessions.clear();
    m_requestsAtAnnouncement.clear();

    run(m_auth->signOut());
    EXPECT_FALSE(m_auth->session());
    EXPECT_FALSE(m_store->contains(kPkceVerifierAccount));
    EXPECT_FALSE(m_store->contains(kSessionAccount));
    EXPECT_EQ(m_announcedSessions, QList<std::optional<SupabaseSession>>{std::nullopt});
    EXPECT_EQ(m_requestsAtAnnouncement, QList<qsizetype>{0}) << "announced before the logout request ended";
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_EQ(m_requests.first().url().path(), "/auth/v1/logout");
    EXPECT_EQ(m_requests.first().rawHeader("Authorization"), "Bearer access-1");
    EXPECT_EQ(m_requests.first().rawHeader("apikey"), "test-publishable-key");
}

TEST_F(AuthManagerTest, EnsureFreshSessionRefreshesOnlyNearExpiryAndOnceForConcurrentCallers)
{
    EXPECT_FALSE(QCoro::waitFor(m_auth->ensureFreshSession()));

    const SupabaseSession fresh = sessionExpiringAt(kNow.toSecsSinceEpoch() + 61);
    storeSession(fresh);
    run(m_auth->restoreSession());
    EXPECT_EQ(QCoro::waitFor(m_auth->ensureFreshSession()), fresh);
    EXPECT_TRUE(m_requests.isEmpty());

    m_clock->advanceSeconds(2);
    auto first = m_auth->ensureFreshSession();
    auto second = m_auth->ensureFreshSession();
    EXPECT_EQ(QCoro::waitFor(std::move(first)), fresh) << "an unreachable backend keeps the session";
    EXPECT_EQ(QCoro::waitFor(std::move(second)), fresh);
    EXPECT_EQ(m_requests.size(), 1) << "one refresh for both callers";
    EXPECT_EQ(storedSession(), fresh);
    EXPECT_EQ(m_log.lines(), QStringList{"⚠️ [Auth] Could not refresh the session; trying again later"});
}
