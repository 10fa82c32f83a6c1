#pragma once

#include "HttpListener.h"
#include "HttpReply.h"

#include <QString>

#include <atomic>
#include <optional>

namespace lirn::backend {

class AccountPages;
class AuthApi;
class HttpRequest;
class PgConnection;
class RestApi;
class SignInPages;

// Routes each request to the web site's pages (sign-in, account and export, the plain pages the
// app links to), the auth service or the table interface. Before a
// request's body is read it must name this server in its Host header (a page reaching 127.0.0.1
// through a rebound DNS name does not) and, on the two APIs, carry the publishable key. One log
// line per request says method, path and status only: queries and bodies may carry codes and tokens.
class BackendServer
{
public:
    BackendServer(QString publishableKey, PgConnection& connection, SignInPages& pages, AccountPages& account,
                  AuthApi& auth, RestApi& rest, HttpListener::Limits limits = {});

    // Listens on 127.0.0.1; the port, or 0 when it cannot.
    quint16 listen(quint16 port);

private:
    std::optional<HttpReply> screen(const HttpRequest& head) const;
    bool isOwnHost(const QByteArray& host) const;
    std::optional<HttpReply> refusedApiKey(const HttpRequest& request) const;
    QCoro::Task<HttpReply> route(HttpRequest request);

    const QByteArray m_publishableKey;
    PgConnection& m_connection;
    SignInPages& m_pages;
    AccountPages& m_account;
    AuthApi& m_auth;
    RestApi& m_rest;
    // Read by the listener's thread.
    std::atomic<quint16> m_port = 0;
    HttpListener m_listener;
};

} // namespace lirn::backend
