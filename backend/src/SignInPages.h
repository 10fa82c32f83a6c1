#pragma once

#include "HttpReply.h"
#include "SignInThrottle.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>
#include <variant>

namespace lirn::backend {

class AuthStore;
class HttpRequest;
class PasswordHasher;
class UrlEncodedForm;

// The web site's part of sign-in: the /signin page that asks for e-mail and password (the first
// sign-in with an address creates the account) and, on success, sends the browser with a PKCE
// code to one of this server's own callbacks: /auth/callback/desktop, which hands over to the
// app's "lirn://auth-callback?code=…", or the account page's. Password hashing runs on worker
// threads, so a client trying passwords keeps nobody else waiting; repeated failures are slowed
// down by a SignInThrottle.
class SignInPages
{
public:
    static inline const QString kDesktopCallbackPath = QStringLiteral("/auth/callback/desktop");
    static inline const QString kAccountCallbackPath = QStringLiteral("/account/callback");

    SignInPages(AuthStore& store, const PasswordHasher& hasher,
                int throttleWindowSeconds = SignInThrottle::kDefaultWindowSeconds);

    // Only redirects to this port on loopback are accepted; set once the server listens.
    void setPort(quint16 port) { m_port = port; }

    HttpReply showForm(const HttpRequest& request) const;
    // The form for a flow this server starts itself, ending on one of its callback paths.
    HttpReply signInForm(const QString& callbackPath, const QString& challenge) const;
    QCoro::Task<HttpReply> submitForm(HttpRequest request);
    HttpReply desktopCallback(const HttpRequest& request) const;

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
    QCoro::Task<std::variant<QString, Refusal>> signIn(QString email, QString password);
    QCoro::Task<bool> verifyPassword(QString password, QString stored) const;
    static HttpReply throttledPage(const Flow& flow, const QString& email, int retryAfterSeconds);

    static HttpReply formPage(int status, const Flow& flow, const QString& email, const QString& message);
    static HttpReply invalidLinkPage();

    AuthStore& m_store;
    const PasswordHasher& m_hasher;
    SignInThrottle m_throttle;
    quint16 m_port = 0;
};

} // namespace lirn::backend
