#pragma once

#include "HttpReply.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

class QHttpServerRequest;

namespace lirn::backend {

class AuthStore;
class PasswordHasher;
class UrlEncodedForm;

// The web site's part of sign-in: the /signin page that asks for e-mail and password (the first
// sign-in with an address creates the account) and, on success, sends the browser to this
// server's own /auth/callback/desktop with a PKCE code, which hands over to the app's
// "lirn://auth-callback?code=…".
class SignInPages
{
public:
    SignInPages(AuthStore& store, const PasswordHasher& hasher);

    // Only redirects to this port on loopback are accepted; set once the server listens.
    void setPort(quint16 port) { m_port = port; }

    HttpReply showForm(const QHttpServerRequest& request) const;
    HttpReply submitForm(const QHttpServerRequest& request);
    HttpReply desktopCallback(const QHttpServerRequest& request) const;

private:
    struct Flow
    {
        QUrl redirectTo;
        QString challenge;
    };

    // The flow parameters of a request, or nothing when any of them is missing or not acceptable.
    std::optional<Flow> flowFrom(const UrlEncodedForm& form) const;
    bool isOwnCallback(const QUrl& url) const;
    struct Refusal
    {
        int status;
        QString message;
    };
    // The user id for a valid e-mail and password, creating the account on first sign-in; why
    // not otherwise.
    std::variant<QString, Refusal> signIn(const QString& email, const QString& password);

    static HttpReply formPage(int status, const Flow& flow, const QString& email, const QString& message);
    static HttpReply invalidLinkPage();
    static QString document(const QString& title, const QString& body);

    AuthStore& m_store;
    const PasswordHasher& m_hasher;
    quint16 m_port = 0;
};

} // namespace lirn::backend
