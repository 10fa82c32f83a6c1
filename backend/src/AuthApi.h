#pragma once

#include "HttpReply.h"

#include <QJsonObject>
#include <QString>

#include <variant>
namespace lirn::backend {

class HttpRequest;
class AuthStore;
class JwtCodec;

// The auth service's endpoints under /auth/v1: the PKCE code exchange and the refresh
// (POST token), the signed-in user (GET user) and sign-out (POST logout). Answers are
// sessions as Supabase sends them; every error is non-2xx and never looks like a session.
class AuthApi
{
public:
    static constexpr qint64 kAccessTokenLifetimeSeconds = 3600;

    // A session just started or refreshed, as its answer carries it.
    struct Session
    {
        QString accessToken;
        qint64 expiresAt = 0;
        QString refreshToken;
        QJsonObject user;
    };
    // The session, or the error answer that refuses it.
    using SessionOrRefusal = std::variant<Session, HttpReply>;

    AuthApi(AuthStore& store, const JwtCodec& jwt);

    // The "iss" of the tokens: this server's auth URL, known once it listens.
    void setIssuer(const QString& issuer) { m_issuer = issuer; }

    // endpoint is the path after "/auth/v1/".
    HttpReply handle(const HttpRequest& request, const QString& endpoint);
    // The PKCE code exchange of POST token: a new session for a good code and verifier.
    SessionOrRefusal exchangeCode(const QString& code, const QString& verifier);

private:
    HttpReply token(const HttpRequest& request);
    HttpReply refresh(const QJsonObject& body);
    HttpReply user(const HttpRequest& request);
    HttpReply logout(const HttpRequest& request);
    // The claims of the request's bearer token, or the refusal to answer.
    std::variant<QJsonObject, HttpReply> bearerClaims(const HttpRequest& request) const;

    // A user's session: a fresh access token beside the given refresh token.
    SessionOrRefusal issueSession(const QString& userId, const QString& sessionId,
                                  const QString& refreshToken);
    // The answer as Supabase sends it: the session, or its refusal as it stands.
    static HttpReply sessionReply(const SessionOrRefusal& session);
    static QJsonObject userJson(const QString& id, const QString& email, const QString& createdAt);
    static HttpReply error(int status, const QString& errorCode, const QString& message);

    AuthStore& m_store;
    const JwtCodec& m_jwt;
    QString m_issuer;
};

} // namespace lirn::backend
