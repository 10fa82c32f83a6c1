#pragma once

#include "HttpReply.h"

#include <QAbstractHttpServer>
#include <QString>

#include <optional>

class QHttpServerResponder;

namespace lirn::backend {

class AuthApi;
class PgConnection;
class RestApi;
class SignInPages;

// The HTTP side: routes each request to the sign-in pages, the auth service or the table
// interface, checks the publishable key on the two APIs and writes one log line per request
// (method, path and status only: queries and bodies may carry codes and tokens).
class BackendServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    BackendServer(QString publishableKey, PgConnection& connection, SignInPages& pages, AuthApi& auth,
                  RestApi& rest, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    HttpReply route(const QHttpServerRequest& request);
    std::optional<HttpReply> refusedApiKey(const QHttpServerRequest& request) const;
    static void send(QHttpServerResponder& responder, const HttpReply& reply);

    QString m_publishableKey;
    PgConnection& m_connection;
    SignInPages& m_pages;
    AuthApi& m_auth;
    RestApi& m_rest;
};

} // namespace lirn::backend
