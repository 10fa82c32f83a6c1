#pragma once

#include "HttpReply.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lirn::backend {

class AuthApi;
class AuthStore;
class HttpRequest;
class JwtCodec;
class RestApi;
class SignInPages;

// The web site's account page, where "Export Data" leads: the signed-in user's tasks and habits as
// CSV files, one per table. Without a session it shows the sign-in form, in a PKCE flow of its own
// whose verifier waits in a cookie; the callback swaps the code for an access token exactly as the
// app does and keeps it in a cookie for the page. Exports run as that user, so the tables'
// row-level security decides which rows they hold, as for the REST interface.
class AccountPages
{
public:
    AccountPages(const SignInPages& signIn, AuthApi& auth, AuthStore& store, const JwtCodec& jwt,
                 RestApi& rest);

    // Whether the path is one of these pages.
    static bool serves(const QString& path);
    // A GET of one of these pages.
    HttpReply handle(const HttpRequest& request);

private:
    struct Export
    {
        QString path;
        QString fileName;
        QString label; // of its link on the page
        QString sql;
    };
    static const QList<Export>& exports();
    static const Export* exportAt(const QString& path);

    HttpReply overview(const HttpRequest& request);
    HttpReply callback(const HttpRequest& request);
    HttpReply download(const HttpRequest& request, const Export& table);
    // The claims of the request's session cookie while its session lasts; nothing otherwise.
    std::optional<QJsonObject> session(const HttpRequest& request);
    HttpReply signInForm() const;

    static HttpReply exportPage(const QJsonObject& claims);
    static HttpReply signedOutPage();
    static HttpReply failedSignInPage(int status);

    const SignInPages& m_signIn;
    AuthApi& m_auth;
    AuthStore& m_store;
    const JwtCodec& m_jwt;
    RestApi& m_rest;
};

} // namespace lirn::backend
