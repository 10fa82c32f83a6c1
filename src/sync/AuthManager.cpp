#include "sync/AuthManager.h"

#include "core/Clock.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "platform/QtKeychainSecretStore.h"
#include "sync/CallbackQuery.h"
#include "sync/HttpClient.h"
#include "sync/Keychain.h"
#include "sync/PKCEPair.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QStringDecoder>

#include <qcoro/qcorosignal.h>

namespace lirn {

namespace {

const QString kTokenPath = QStringLiteral("/auth/v1/token");
const QString kUserPath = QStringLiteral("/auth/v1/user");
const QString kLogoutPath = QStringLiteral("/auth/v1/logout");

QByteArray compactJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QUrlQuery grantType(const QString& grant)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("grant_type"), grant);
    return query;
}

// Tokens from a callback URL go into a header: anything but visible ASCII could split it.
bool isHeaderSafe(const QString& token)
{
    return std::all_of(token.begin(), token.end(),
                       [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

void setBearer(QNetworkRequest& request, const QString& accessToken)
{
    request.setRawHeader("Authorization", "Bearer " + accessToken.toLatin1());
}

// Tokens never reach the log: only whether one was there.
QString maskedToken(const std::optional<QString>& token)
{
    return token ? QStringLiteral("***") : QStringLiteral("none");
}

void postAuthSessionDidChange()
{
    NotificationCenter::instance().postAuthSessionDidChange();
}

} // namespace

AuthManager& AuthManager::shared()
{
    static auto* instance = new AuthManager(Dependencies{std::make_shared<platform::QtKeychainSecretStore>(),
                                                         nullptr, nullptr, BackendConfig::fromBuild()});
    return *instance;
}

AuthManager::AuthManager(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_secretStore(std::move(dependencies.secretStore))
    , m_urlOpener(std::move(dependencies.urlOpener))
    , m_network(dependencies.network)
    , m_backend(std::move(dependencies.backend))
{
    Q_ASSERT(m_secretStore);
}

void AuthManager::setSecretStore(std::shared_ptr<platform::SecretStore> store)
{
    Q_ASSERT(store);
    m_secretStore = std::move(store);
}

void AuthManager::setUrlOpener(std::shared_ptr<platform::UrlOpener> opener)
{
    m_urlOpener = std::move(opener);
}

void AuthManager::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    m_network = manager;
}

void AuthManager::setBackend(BackendConfig backend)
{
    m_backend = std::move(backend);
}

std::optional<SupabaseSession> AuthManager::currentSession() const
{
    return m_session;
}

void AuthManager::setSession(std::optional<SupabaseSession> session)
{
    if (m_session == session) {
        return;
    }
    m_session = std::move(session);
    emit sessionChanged();
}

void AuthManager::setIsRestoringSession(bool restoring)
{
    if (m_isRestoringSession == restoring) {
        return;
    }
    m_isRestoringSession = restoring;
    emit isRestoringSessionChanged();
}

// MARK: - Secret store

// Each holds its own reference to the store, so replacing it mid-operation frees nothing in use.
QCoro::Task<bool> AuthManager::saveSecret(QString account, QByteArray data)
{
    const auto store = m_secretStore;
    co_return co_await keychainSave(*store, std::move(account), std::move(data));
}

QCoro::Task<std::optional<QByteArray>> AuthManager::loadSecret(QString account)
{
    const auto store = m_secretStore;
    co_return co_await keychainLoad(*store, std::move(account));
}

QCoro::Task<bool> AuthManager::deleteSecret(QString account)
{
    const auto store = m_secretStore;
    co_return co_await keychainDelete(*store, std::move(account));
}

QCoro::Task<std::optional<QString>> AuthManager::loadVerifier()
{
    const std::optional<QByteArray> bytes = co_await loadSecret(kPkceVerifierAccount);
    if (!bytes) {
        co_return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString verifier = decoder(*bytes);
    if (decoder.hasError()) {
        co_return std::nullopt;
    }
    co_return verifier;
}

// MARK: - Sign-in

std::optional<QUrl> AuthManager::signInPageUrl(const QString& challenge) const
{
    const std::optional<QUrl> redirect = m_backend.webPage(QStringLiteral("/auth/callback/desktop"));
    if (!redirect) {
        return std::nullopt;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("redirect_to"), redirect->toString(QUrl::FullyEncoded));
    query.addQueryItem(QStringLiteral("code_challenge"), challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    return m_backend.webPage(QStringLiteral("/signin"), query);
}

QCoro::Task<> AuthManager::startSignIn()
{
    const PKCEPair pair = generatePKCEPair();
    // Stored before the browser opens: the callback can come back at once, or after a restart.
    co_await saveSecret(kPkceVerifierAccount, pair.verifier.toUtf8());
    const std::optional<QUrl> url = signInPageUrl(pair.challenge);
    if (!url) {
        co_return;
    }
    setSignInUrl(*url);
    if (!m_urlOpener || !m_urlOpener->open(*url)) {
        // The page holds only the challenge, so the view may show it for the user to open by hand.
        Log::write(QStringLiteral("⚠️ [Auth] Could not open the browser for sign-in"));
        emit signInBrowserFailed(*url);
    }
}

void AuthManager::setSignInUrl(QUrl url)
{
    if (m_signInUrl == url) {
        return;
    }
    m_signInUrl = std::move(url);
    emit signInUrlChanged();
}

QCoro::Task<> AuthManager::handleCallbackURL(QUrl url)
{
    if (url.scheme().compare(QLatin1String("lirn"), Qt::CaseInsensitive) != 0 || !url.isValid()) {
        co_return;
    }
    // Only the answer to a sign-in this app started counts, and only once: a "lirn" URL can be
    // opened by any program or web page, and must not be able to slip its own session in.
    const std::optional<QString> verifier = co_await loadVerifier();
    if (!verifier) {
        Log::write(QStringLiteral("❌ [Auth] No PKCE verifier in the secret service"));
        co_return;
    }
    co_await deleteSecret(kPkceVerifierAccount);
    setSignInUrl({});
    co_await handleAcceptedCallback(std::move(url), *verifier);
}

QCoro::Task<> AuthManager::handleAcceptedCallback(QUrl url, QString verifier)
{
    const CallbackQuery query(url);
    if (const std::optional<QString> error = query.value(u"error")) {
        const QString description = query.value(u"error_description").value_or(*error);
        Log::write(QStringLiteral("❌ [Auth] Error in callback: ") + Log::printable(*error) +
                   QStringLiteral(" — ") + Log::printable(description));
        co_return;
    }
    // Our sign-in is always the code flow, so tokens are never the answer to our own request: they
    // would sign the app into whichever account they belong to.
    if (query.value(u"access_token") || query.value(u"refresh_token")) {
        Log::write(
            QStringLiteral("❌ [Auth] tokens in callback refused (access_token=%1, refresh_token=%2)")
                .arg(maskedToken(query.value(u"access_token")), maskedToken(query.value(u"refresh_token"))));
        co_return;
    }
    if (const std::optional<QString> code = query.value(u"code")) {
        std::optional<SupabaseSession> session = co_await exchangeCodeForSession(*code, verifier);
        co_await completeCodeExchange(std::move(session));
        co_return;
    }
    Log::write(QStringLiteral("❌ [Auth] No 'code' in callback URL"));
}

QCoro::Task<std::optional<SupabaseSession>> AuthManager::exchangeCodeForSession(QString code,
                                                                                QString verifier)
{
    std::optional<QNetworkRequest> request = m_backend.request(kTokenPath, grantType(QStringLiteral("pkce")));
    if (!request) {
        co_return std::nullopt;
    }
    request->setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("auth_code"), code}, {QStringLiteral("code_verifier"), verifier}};
    const HttpResponse response = co_await send(*request, "POST", compactJson(body));
    if (!response.isSuccess()) {
        co_return std::nullopt;
    }
    co_return SupabaseSession::fromJsonBytes(response.body);
}

QCoro::Task<> AuthManager::completeCodeExchange(std::optional<SupabaseSession> result)
{
    if (!result) {
        Log::write(QStringLiteral("❌ [Auth] PKCE exchange failed"));
        co_return;
    }
    co_await adoptSignedInSession(std::move(*result));
}

QCoro::Task<> AuthManager::signInWithTokens(QString accessToken, QString refreshToken,
                                            std::optional<qint64> expiresAt)
{
    std::optional<SupabaseUser> user = co_await fetchUser(accessToken);
    if (!user) {
        Log::write(QStringLiteral("❌ [Auth] Could not fetch user for token-based session"));
        co_return;
    }
    // Named, not a braced temporary inside co_await: GCC 12 destroys such a temporary twice.
    SupabaseSession session{accessToken, refreshToken, expiresAt, std::move(*user)};
    co_await adoptSignedInSession(std::move(session));
}

QCoro::Task<std::optional<SupabaseUser>> AuthManager::fetchUser(QString accessToken)
{
    std::optional<QNetworkRequest> request = m_backend.request(kUserPath);
    if (!request || !isHeaderSafe(accessToken)) {
        co_return std::nullopt;
    }
    setBearer(*request, accessToken);
    const HttpResponse response = co_await send(*request, "GET");
    if (!response.isSuccess()) {
        co_return std::nullopt;
    }
    const std::optional<QJsonObject> object = JsonReader::parseObject(response.body);
    co_return object ? SupabaseUser::fromJson(*object) : std::nullopt;
}

QCoro::Task<> AuthManager::adoptSignedInSession(SupabaseSession session)
{
    co_await saveSecret(kSessionAccount, session.toJsonBytes());
    setSession(std::move(session));
    postAuthSessionDidChange();
}

// MARK: - Restore, refresh, sign-out

QCoro::Task<> AuthManager::restoreSession()
{
    const std::optional<QByteArray> stored = co_await loadSecret(kSessionAccount);
    std::optional<SupabaseSession> session;
    if (stored) {
        session = SupabaseSession::fromJsonBytes(*stored);
        if (!session) {
            // Left in place: the next sign-in overwrites it.
            Log::write(QStringLiteral("⚠️ [Auth] Stored session is unreadable; signed out"));
        }
    }
    if (session && session->isExpired(Clock::now())) {
        const RefreshResult result = co_await refreshSession(session->refreshToken);
        co_await finishRestore(result, *session);
        co_return;
    }
    setSession(std::move(session));
    setIsRestoringSession(false);
    postAuthSessionDidChange();
}

QCoro::Task<RefreshResult> AuthManager::refreshSession(QString refreshToken)
{
    std::optional<QNetworkRequest> request =
        m_backend.request(kTokenPath, grantType(QStringLiteral("refresh_token")));
    if (!request) {
        co_return RefreshResult::unavailable();
    }
    request->setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("refresh_token"), refreshToken}};
    const HttpResponse response = co_await send(*request, "POST", compactJson(body));
    co_return RefreshResult::fromResponse(response);
}

QCoro::Task<> AuthManager::finishRestore(RefreshResult result, SupabaseSession stored)
{
    switch (result.outcome) {
    case RefreshResult::Outcome::Refreshed:
        co_await saveSecret(kSessionAccount, result.session->toJsonBytes());
        setSession(std::move(result.session));
        break;
    case RefreshResult::Outcome::Unavailable:
        // Offline or a failing server: the user keeps working locally; the refresh is tried again
        // before the next request that needs the token.
        Log::write(QStringLiteral("⚠️ [Auth] Could not refresh the expired session; keeping it for now"));
        setSession(std::move(stored));
        break;
    case RefreshResult::Outcome::Rejected:
        Log::write(QStringLiteral("❌ [Auth] The backend refused the session's refresh token; signed out"));
        co_await deleteSecret(kSessionAccount);
        setSession(std::nullopt);
        break;
    }
    setIsRestoringSession(false);
    postAuthSessionDidChange();
}

QCoro::Task<std::optional<SupabaseSession>> AuthManager::ensureFreshSession()
{
    // Refresh tokens are single-use: a second refresh with the same one would be refused and sign
    // the user out, so callers that find a refresh running take its result.
    if (m_refreshing) {
        co_await qCoro(this, &AuthManager::refreshSettled);
        co_return currentSession();
    }
    if (!m_session || !m_session->expiresWithin(kRefreshMarginSeconds, Clock::now())) {
        co_return currentSession();
    }
    const SupabaseSession before = *m_session;
    m_refreshing = true;
    RefreshResult result = co_await refreshSession(before.refreshToken);
    m_refreshing = false;
    // A sign-in or sign-out while the request ran has the last word.
    if (m_session == before) {
        co_await applyRuntimeRefresh(std::move(result), before);
    }
    emit refreshSettled();
    co_return currentSession();
}

QCoro::Task<> AuthManager::applyRuntimeRefresh(RefreshResult result, SupabaseSession before)
{
    switch (result.outcome) {
    case RefreshResult::Outcome::Refreshed:
        if (result.session->user.id != before.user.id) {
            Log::write(QStringLiteral("❌ [Auth] Refreshed session belongs to another user; ignored"));
            co_return;
        }
        co_await saveSecret(kSessionAccount, result.session->toJsonBytes());
        if (m_session == before) {
            setSession(std::move(result.session));
        }
        co_return;
    case RefreshResult::Outcome::Unavailable:
        Log::write(QStringLiteral("⚠️ [Auth] Could not refresh the session; trying again later"));
        co_return;
    case RefreshResult::Outcome::Rejected:
        Log::write(QStringLiteral("❌ [Auth] The backend refused the session's refresh token; signed out"));
        setSession(std::nullopt);
        co_await deleteSecret(kSessionAccount);
        postAuthSessionDidChange();
        co_return;
    }
}

QCoro::Task<> AuthManager::signOut()
{
    // Local state goes first, so quitting while the server is asked cannot leave anyone signed in.
    const std::optional<SupabaseSession> previous = m_session;
    setSession(std::nullopt);
    setSignInUrl({});
    co_await deleteSecret(kPkceVerifierAccount);
    co_await deleteSecret(kSessionAccount);
    postAuthSessionDidChange();
    if (previous) {
        co_await revoke(*previous);
    }
}

QCoro::Task<> AuthManager::revoke(SupabaseSession session)
{
    QString accessToken = session.accessToken;
    // The server takes a logout only with a live access token; an expired one is renewed first
    // (the renewed session is never kept) so that the refresh token is still revoked.
    if (session.isExpired(Clock::now())) {
        const RefreshResult renewed = co_await refreshSession(session.refreshToken);
        if (renewed.outcome != RefreshResult::Outcome::Refreshed) {
            co_return;
        }
        accessToken = renewed.session->accessToken;
    }
    std::optional<QNetworkRequest> request = m_backend.request(kLogoutPath);
    if (!request || !isHeaderSafe(accessToken)) {
        co_return;
    }
    setBearer(*request, accessToken);
    co_await send(*request, "POST");
}

QCoro::Task<HttpResponse> AuthManager::send(QNetworkRequest request, QByteArray verb, QByteArray body)
{
    QNetworkAccessManager& manager = m_network ? *m_network : HttpClient::sharedManager();
    co_return co_await HttpClient::send(manager, std::move(request), std::move(verb), std::move(body));
}

} // namespace lirn
