/*
 * Answers the auth endpoints and issues sessions. handle dispatches by endpoint and method. token
 * reads grant_type from the query string and either exchanges a PKCE code or rotates a refresh
 * token; both paths end in issueSession, which signs a fresh JWT and pairs it with the store's
 * refresh token. user and logout first check the bearer token through bearerClaims. Persistent
 * state lives in AuthStore, and the only field of its own is the issuer, which stays empty until
 * setIssuer is called.
 */
#include "AuthApi.h"

#include "AuthStore.h"
#include "HttpRequest.h"
#include "JwtCodec.h"
#include "TokenCrypto.h"
#include "UrlEncodedForm.h"

#include "core/Clock.h"
#include "core/JsonReader.h"
#include "core/Log.h"

#include <QRegularExpression>

namespace lirn::backend {

namespace {

using Method = HttpRequest::Method;

qint64 nowSeconds()
{
    return Clock::now().toSecsSinceEpoch();
}

// RFC 7636: 43 to 128 unreserved characters.
bool isWellFormedVerifier(const QString& verifier)
{
    // Anchored, so the whole verifier must be 43 to 128 of these characters: a 42-character
    // verifier, or one containing '+', fails.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._~-]{43,128}$"));
    return pattern.match(verifier).hasMatch();
}

} // namespace

AuthApi::AuthApi(AuthStore& store, const JwtCodec& jwt)
    : m_store(store)
    , m_jwt(jwt)
{}

HttpReply AuthApi::handle(const HttpRequest& request, const QString& endpoint)
{
    const Method method = request.method();
    if (endpoint == u"token") {
        // A known endpoint reached with the wrong method answers 405 with an empty message, so
        // error repeats the code as msg.
        return method == Method::Post ? token(request) : error(405, QStringLiteral("method_not_allowed"), {});
    }
    if (endpoint == u"user") {
        return method == Method::Get ? user(request) : error(405, QStringLiteral("method_not_allowed"), {});
    }
    if (endpoint == u"logout") {
        return method == Method::Post ? logout(request)
                                      : error(405, QStringLiteral("method_not_allowed"), {});
    }
    return error(404, QStringLiteral("not_found"), QStringLiteral("Not found"));
}

HttpReply AuthApi::token(const HttpRequest& request)
{
    // grant_type comes from the query string, not the body; an absent one reads as empty and ends
    // at unsupported_grant_type.
    const QString grantType = UrlEncodedForm::ofQuery(request.url()).valueOr(QStringLiteral("grant_type"));
    // The body is parsed before the grant type is looked at, so a body that is not a JSON object
    // is refused as bad_json whatever the grant.
    const std::optional<QJsonObject> body = JsonReader::parseObject(request.body());
    if (!body) {
        return error(400, QStringLiteral("bad_json"), QStringLiteral("Could not parse request body as JSON"));
    }
    if (grantType == u"pkce") {
        // Absent fields read as empty strings, which exchangeCode refuses with validation_failed.
        return sessionReply(exchangeCode(body->value(QStringLiteral("auth_code")).toString(),
                                         body->value(QStringLiteral("code_verifier")).toString()));
    }
    if (grantType == u"refresh_token") {
        return refresh(*body);
    }
    return error(400, QStringLiteral("unsupported_grant_type"),
                 QStringLiteral("unsupported_grant_type: only pkce and refresh_token are supported"));
}

AuthApi::SessionOrRefusal AuthApi::exchangeCode(const QString& code, const QString& verifier)
{
    // Checked first, so an empty request never reaches the store and uses up no code.
    if (code.isEmpty() || verifier.isEmpty()) {
        return error(400, QStringLiteral("validation_failed"),
                     QStringLiteral("invalid request: both auth code and code verifier should be non-empty"));
    }
    // The code is used up before the verifier is checked, so a wrong guess costs the code.
    const AuthStore::CodeRedemption redemption = m_store.redeemCode(code);
    switch (redemption.status) {
    case AuthStore::CodeStatus::Failed:
        return error(500, QStringLiteral("unexpected_failure"), QStringLiteral("Database error"));
    // NotFound covers both a code never issued and one already redeemed, since redeemCode matches
    // only unused codes.
    case AuthStore::CodeStatus::NotFound:
        Log::write(QStringLiteral("❌ [Auth] Code exchange refused: unknown or used code"));
        return error(404, QStringLiteral("flow_state_not_found"),
                     QStringLiteral("invalid flow state, no valid flow state found"));
    // The store has marked an expired code used as well, so retrying it gives
    // flow_state_not_found.
    case AuthStore::CodeStatus::Expired:
        Log::write(QStringLiteral("❌ [Auth] Code exchange refused: code expired"));
        return error(400, QStringLiteral("flow_state_expired"),
                     QStringLiteral("invalid flow state, flow state has expired"));
    case AuthStore::CodeStatus::Redeemed:
        break;
    }
    // Well-formedness is tested before the challenge is computed. The computed and stored
    // challenges are compared as Latin-1 bytes in constant time.
    if (!isWellFormedVerifier(verifier) ||
        !TokenCrypto::constantTimeEquals(TokenCrypto::s256Challenge(verifier).toLatin1(),
                                         redemption.challenge.toLatin1())) {
        Log::write(QStringLiteral("❌ [Auth] Code exchange refused: verifier does not match the challenge"));
        return error(403, QStringLiteral("bad_code_verifier"),
                     QStringLiteral("code challenge does not match previously saved code verifier"));
    }
    // Only after the verifier passes is a session row created, together with its first refresh
    // token.
    const std::optional<AuthStore::IssuedSession> session = m_store.createSession(redemption.userId);
    if (!session) {
        return error(500, QStringLiteral("unexpected_failure"), QStringLiteral("Database error"));
    }
    Log::write(QStringLiteral("🔑 [Auth] Session started for user %1").arg(redemption.userId));
    return issueSession(redemption.userId, session->sessionId, session->refreshToken);
}

HttpReply AuthApi::refresh(const QJsonObject& body)
{
    const QString refreshToken = body.value(QStringLiteral("refresh_token")).toString();
    if (refreshToken.isEmpty()) {
        return error(400, QStringLiteral("validation_failed"), QStringLiteral("Refresh Token is required"));
    }
    const AuthStore::RefreshRotation rotation = m_store.rotateRefreshToken(refreshToken);
    switch (rotation.status) {
    case AuthStore::RefreshStatus::Failed:
        return error(500, QStringLiteral("unexpected_failure"), QStringLiteral("Database error"));
    case AuthStore::RefreshStatus::NotFound:
        return error(400, QStringLiteral("refresh_token_not_found"),
                     QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    // By now the store has already ended the whole session, so the client has to sign in again.
    case AuthStore::RefreshStatus::Reused:
        Log::write(QStringLiteral("⚠️ [Auth] A used refresh token came back - session of user %1 revoked")
                       .arg(rotation.userId));
        return error(400, QStringLiteral("refresh_token_already_used"),
                     QStringLiteral("Invalid Refresh Token: Already Used"));
    case AuthStore::RefreshStatus::Rotated:
        break;
    }
    Log::write(QStringLiteral("🔄 [Auth] Session refreshed for user %1").arg(rotation.userId));
    // The new access token is signed for the session the refresh token belonged to, so session_id
    // stays the same across refreshes.
    return sessionReply(issueSession(rotation.userId, rotation.sessionId, rotation.refreshToken));
}

std::variant<QJsonObject, HttpReply> AuthApi::bearerClaims(const HttpRequest& request) const
{
    const JwtCodec::Check check = m_jwt.verifyBearer(request.value("Authorization"), nowSeconds());
    // No Authorization header gives 401; a present but unverifiable one gives 403 with the codec's
    // reason appended.
    if (check.missing) {
        return error(401, QStringLiteral("no_authorization"),
                     QStringLiteral("This endpoint requires a Bearer token"));
    }
    if (!check.ok()) {
        return error(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid JWT: ") + check.error);
    }
    return check.claims;
}

HttpReply AuthApi::user(const HttpRequest& request)
{
    const auto verified = bearerClaims(request);
    if (const auto* refusal = std::get_if<HttpReply>(&verified)) {
        return *refusal;
    }
    const QJsonObject& claims = std::get<QJsonObject>(verified);
    const QString userId = claims.value(QStringLiteral("sub")).toString();
    const QString sessionId = claims.value(QStringLiteral("session_id")).toString();
    // A signed JWT stays valid until exp, so this lookup is what makes user refuse tokens whose
    // session was ended by logout or refresh-token reuse.
    if (!m_store.sessionExists(sessionId, userId)) {
        return error(403, QStringLiteral("session_not_found"),
                     QStringLiteral("Session from session_id claim in JWT does not exist"));
    }
    const std::optional<AuthStore::User> account = m_store.userById(userId);
    if (!account) {
        return error(404, QStringLiteral("user_not_found"),
                     QStringLiteral("User from sub claim in JWT does not exist"));
    }
    return HttpReply::json(200, userJson(account->id, account->email, account->createdAt));
}

HttpReply AuthApi::logout(const HttpRequest& request)
{
    const auto verified = bearerClaims(request);
    if (const auto* refusal = std::get_if<HttpReply>(&verified)) {
        return *refusal;
    }
    const QJsonObject& claims = std::get<QJsonObject>(verified);
    // Deleting a session that is already gone still succeeds, so a repeated logout with the same
    // token also answers 204.
    if (!m_store.endSession(claims.value(QStringLiteral("session_id")).toString())) {
        return error(500, QStringLiteral("unexpected_failure"), QStringLiteral("Database error"));
    }
    Log::write(
        QStringLiteral("👋 [Auth] Signed out user %1").arg(claims.value(QStringLiteral("sub")).toString()));
    return HttpReply::empty(204);
}

AuthApi::SessionOrRefusal AuthApi::issueSession(const QString& userId, const QString& sessionId,
                                                const QString& refreshToken)
{
    // A missing account answers 500 like a store failure.
    const std::optional<AuthStore::User> account = m_store.userById(userId);
    if (!account) {
        return error(500, QStringLiteral("unexpected_failure"), QStringLiteral("Database error"));
    }
    // Runs on refreshes as well as sign-ins, so last_sign_in_at also moves on each refresh.
    m_store.recordSignIn(userId);
    const qint64 issuedAt = nowSeconds();
    // For example, issuedAt 1000 gives exp 4600; that same absolute value is returned as
    // expires_at.
    const qint64 expiresAt = issuedAt + kAccessTokenLifetimeSeconds;
    // session_id ties the token to the sessions row that user and the account page check; iss is
    // empty unless setIssuer ran first.
    const QJsonObject claims{
        {QStringLiteral("iss"), m_issuer},
        {QStringLiteral("sub"), account->id},
        {QStringLiteral("aud"), QStringLiteral("authenticated")},
        {QStringLiteral("exp"), expiresAt},
        {QStringLiteral("iat"), issuedAt},
        {QStringLiteral("email"), account->email},
        {QStringLiteral("role"), QStringLiteral("authenticated")},
        {QStringLiteral("aal"), QStringLiteral("aal1")},
        {QStringLiteral("session_id"), sessionId},
    };
    return Session{m_jwt.sign(claims), expiresAt, refreshToken,
                   userJson(account->id, account->email, account->createdAt)};
}

HttpReply AuthApi::sessionReply(const SessionOrRefusal& session)
{
    if (const auto* refusal = std::get_if<HttpReply>(&session)) {
        return *refusal;
    }
    const Session& issued = std::get<Session>(session);
    // expires_in is the fixed lifetime in seconds, while expires_at is the absolute second
    // computed in issueSession.
    return HttpReply::json(200, QJsonObject{
                                    {QStringLiteral("access_token"), issued.accessToken},
                                    {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                    {QStringLiteral("expires_in"), kAccessTokenLifetimeSeconds},
                                    {QStringLiteral("expires_at"), issued.expiresAt},
                                    {QStringLiteral("refresh_token"), issued.refreshToken},
                                    {QStringLiteral("user"), issued.user},
                                });
}

QJsonObject AuthApi::userJson(const QString& id, const QString& email, const QString& createdAt)
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("aud"), QStringLiteral("authenticated")},
        {QStringLiteral("role"), QStringLiteral("authenticated")},
        {QStringLiteral("email"), email},
        {QStringLiteral("created_at"), createdAt},
    };
}

HttpReply AuthApi::error(int status, const QString& errorCode, const QString& message)
{
    // The body repeats the HTTP status as code; an empty message falls back to the error code,
    // which the 405 answers rely on.
    return HttpReply::json(status,
                           QJsonObject{{QStringLiteral("code"), status},
                                       {QStringLiteral("error_code"), errorCode},
                                       {QStringLiteral("msg"), message.isEmpty() ? errorCode : message}});
}

} // namespace lirn::backend
