#pragma once

#include "support/BlockingHttp.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

namespace lirn::test {

// The local backend that the CTest fixture "lirn_backend" starts for test programs declared
// with BACKEND (PostgreSQL and lirn-backend on a free loopback port). Every call blocks in a
// local event loop (tests only).
class TestBackend
{
public:
    // The fixture's http://127.0.0.1:PORT (no trailing slash).
    static QUrl baseUrl();
    static QString publishableKey();
    // A new lower-case address per call, so tests never share a user.
    static QString uniqueEmail();

    // Does what a browser does with the app's sign-in URL (the /signin page with redirect_to,
    // code_challenge and code_challenge_method=S256): loads the page, submits e-mail and password,
    // follows the redirects and returns the final "lirn://auth-callback?code=…" URL; an invalid
    // QUrl when sign-in fails (for example a wrong password).
    static QUrl completeWebSignIn(const QUrl& signInUrl, const QString& email, const QString& password);
    // Fills in the sign-in form of a page already loaded from pageUrl (e-mail, password, its hidden
    // fields) and submits it: the answer to that POST, redirects not followed.
    static BlockingHttp::Response submitSignInForm(const QUrl& pageUrl, const QByteArray& pageHtml,
                                                   const QString& email, const QString& password);

    // A full session JSON object (access_token, refresh_token, expires_at, user{id, email}) for
    // the user, through the real PKCE flow; an empty object when sign-in fails.
    static QJsonObject signIn(const QString& email, const QString& password);

    // Another value the fixture left in its backend.env ("LIRN_BACKEND_DB_HOST", …); empty when absent.
    static QString fixtureValue(const QString& key);
};

} // namespace lirn::test
