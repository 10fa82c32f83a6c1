#pragma once

#include "platform/SecretStore.h"
#include "platform/UrlOpener.h"
#include "sync/BackendConfig.h"
#include "sync/RefreshResult.h"
#include "sync/SupabaseSession.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include <QNetworkAccessManager>

namespace lirn {

struct HttpResponse;

// The signed-in state of the app: browser sign-in with PKCE, the session in the secret store,
// restore at start-up, refresh and sign-out. Confined to the main thread. Every sign-in, the end of
// every restore and every sign-out is announced with NotificationCenter's authSessionDidChange.
class AuthManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<lirn::SupabaseSession> session READ session NOTIFY sessionChanged)
    Q_PROPERTY(QUrl signInUrl READ signInUrl NOTIFY signInUrlChanged)
    Q_PROPERTY(bool isRestoringSession READ isRestoringSession WRITE setIsRestoringSession NOTIFY
                   isRestoringSessionChanged)

public:
    // A session that expires within this many seconds is refreshed before it is used.
    static constexpr qint64 kRefreshMarginSeconds = 60;

    struct Dependencies
    {
        std::shared_ptr<platform::SecretStore> secretStore;
        // Set by the app at start-up (it needs the desktop); without one the sign-in page cannot open.
        std::shared_ptr<platform::UrlOpener> urlOpener;
        // Not owned; null means HttpClient::sharedManager().
        QNetworkAccessManager* network = nullptr;
        BackendConfig backend = BackendConfig::fromBuild();
    };

    // The app's one instance, on the real secret store and the build's backend; never released.
    static AuthManager& shared();

    // The app uses shared(); tests build their own on fakes and a test backend.
    explicit AuthManager(Dependencies dependencies, QObject* parent = nullptr);

    void setSecretStore(std::shared_ptr<platform::SecretStore> store);
    void setUrlOpener(std::shared_ptr<platform::UrlOpener> opener);
    void setNetworkAccessManager(QNetworkAccessManager* manager);
    void setBackend(BackendConfig backend);

    const std::optional<SupabaseSession>& session() const { return m_session; }
    bool isRestoringSession() const { return m_isRestoringSession; }
    // The shell ends the restoring state itself when it does not restore at start-up.
    void setIsRestoringSession(bool restoring);

    // The web sign-in page for a challenge; nothing when the web site URL is not usable.
    std::optional<QUrl> signInPageUrl(const QString& challenge) const;

    // The sign-in page of the pending sign-in, empty when none is pending. It carries only the PKCE
    // challenge, so a view may show it when the browser could not be opened.
    const QUrl& signInUrl() const { return m_signInUrl; }

    // Browser sign-in. When no browser opens, signInBrowserFailed is emitted with the page to open.
    QCoro::Task<> startSignIn();
    QCoro::Task<> handleCallbackURL(QUrl url);
    QCoro::Task<std::optional<SupabaseSession>> exchangeCodeForSession(QString code, QString verifier);
    QCoro::Task<> completeCodeExchange(std::optional<SupabaseSession> result);
    // For a session obtained outside the browser sign-in; never taken from a callback URL.
    QCoro::Task<> signInWithTokens(QString accessToken, QString refreshToken,
                                   std::optional<qint64> expiresAt);
    QCoro::Task<std::optional<SupabaseUser>> fetchUser(QString accessToken);

    // Restore, refresh and sign-out.
    QCoro::Task<> restoreSession();
    QCoro::Task<RefreshResult> refreshSession(QString refreshToken);
    // Ends a restore whose stored session had expired: adopts the refreshed session, keeps the stored
    // one when the server could not be asked, and drops it when the server refused its refresh token.
    QCoro::Task<> finishRestore(RefreshResult result, SupabaseSession stored);
    // The session to send requests with, refreshed first when it expires within kRefreshMarginSeconds.
    // Nothing when signed out (also when the server refuses the refresh token, which signs out).
    QCoro::Task<std::optional<SupabaseSession>> ensureFreshSession();
    QCoro::Task<> signOut();

signals:
    void sessionChanged();
    void isRestoringSessionChanged();
    void signInUrlChanged();
    // startSignIn could not open the sign-in page in a browser; the user may open url by hand.
    void signInBrowserFailed(QUrl url);
    // A refresh started by ensureFreshSession has ended (callers that found one running wait for it).
    void refreshSettled();

private:
    void setSession(std::optional<SupabaseSession> session);
    void setSignInUrl(QUrl url);
    // A copy for co_return: QCoro moves from a returned lvalue, which would empty the member.
    std::optional<SupabaseSession> currentSession() const;
    // Stores the session, makes it current and announces it, in this order.
    QCoro::Task<> adoptSignedInSession(SupabaseSession session);
    QCoro::Task<bool> saveSecret(QString account, QByteArray data);
    QCoro::Task<std::optional<QByteArray>> loadSecret(QString account);
    QCoro::Task<bool> deleteSecret(QString account);
    QCoro::Task<std::optional<QString>> loadVerifier();
    QCoro::Task<> handleAcceptedCallback(QUrl url, QString verifier);
    QCoro::Task<> applyRuntimeRefresh(RefreshResult result, SupabaseSession before);
    // Logs the session out at the server; the outcome is not examined.
    QCoro::Task<> revoke(SupabaseSession session);
    QCoro::Task<HttpResponse> send(QNetworkRequest request, QByteArray verb, QByteArray body = {});

    std::shared_ptr<platform::SecretStore> m_secretStore;
    std::shared_ptr<platform::UrlOpener> m_urlOpener;
    QPointer<QNetworkAccessManager> m_network;
    BackendConfig m_backend;
    std::optional<SupabaseSession> m_session;
    QUrl m_signInUrl;
    bool m_isRestoringSession = true;
    bool m_refreshing = false;
};

} // namespace lirn
