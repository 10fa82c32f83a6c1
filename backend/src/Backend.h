#pragma once

#include "AccountPages.h"
#include "AuthApi.h"
#include "AuthStore.h"
#include "BackendOptions.h"
#include "BackendServer.h"
#include "JwtCodec.h"
#include "PasswordHasher.h"
#include "PgConnection.h"
#include "RestApi.h"
#include "SignInPages.h"
#include "TableCatalog.h"

#include <QUrl>

#include <memory>

namespace lirn::backend {

// The whole backend of one process: its database connection, the signing secret, the request
// handlers and the HTTP server on 127.0.0.1.
class Backend
{
public:
    // Everything up and listening, or nothing after a log line saying what failed.
    static std::unique_ptr<Backend> start(const BackendOptions& options);

    QUrl baseUrl() const { return m_baseUrl; }

private:
    Backend(const BackendOptions& options, QByteArray secret);

    bool connectDatabase();
    bool listen();
    bool writeUrlFile() const;

    BackendOptions m_options;
    PgConnection m_connection;
    TableCatalog m_catalog;
    JwtCodec m_jwt;
    PasswordHasher m_hasher;
    AuthStore m_store;
    SignInPages m_pages;
    AuthApi m_auth;
    RestApi m_rest;
    AccountPages m_account;
    BackendServer m_server;
    QUrl m_baseUrl;
};

} // namespace lirn::backend
