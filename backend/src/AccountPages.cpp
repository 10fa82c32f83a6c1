/*
 * Serves the account page, its sign-in callback and the CSV downloads. handle picks by path: the
 * callback path goes to callback, an export path to download, and anything else to overview. A
 * visitor without a valid session gets the sign-in form, which stores a fresh PKCE verifier in a
 * cookie. The callback reads that cookie back, exchanges the code through AuthApi, and replaces
 * the verifier cookie with a session cookie holding the access token. session turns that cookie
 * back into claims only while the JWT verifies and its session row still exists, and download runs
 * the table's fixed query with those claims.
 */
#include "AccountPages.h"

#include "AuthApi.h"
#include "AuthStore.h"
#include "CsvExport.h"
#include "HttpRequest.h"
#include "JwtCodec.h"
#include "RestApi.h"
#include "SignInPages.h"
#include "SqlStatement.h"
#include "TokenCrypto.h"
#include "UrlEncodedForm.h"
#include "WebPage.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "sync/WebSitePaths.h"

namespace lirn::backend {

namespace {

const QByteArray kSessionCookie = "lirn_account_session";
const QByteArray kVerifierCookie = "lirn_account_verifier";
// Long enough to type an e-mail address and a password.
constexpr int kVerifierLifetimeSeconds = 1800;

// Fixed statements: nothing from the request reaches the SQL. Deleted rows are left out.
const QString kTasksSql = QStringLiteral(
    "SELECT id, title, is_completed, priority, due_date, project_tag, goal_id, focus_session_id, "
    "sort_order, created_at, updated_at FROM public.tasks WHERE deleted_at IS NULL "
    "ORDER BY created_at, id");
const QString kHabitsSql = QStringLiteral(
    "SELECT id, name, description, color, target_focus_seconds, weekly_frequency_goal, is_archived, "
    "auto_complete_from_focus, daily_time_goal_minutes, sort_order, created_at, updated_at "
    "FROM public.habits WHERE deleted_at IS NULL ORDER BY sort_order, created_at, id");

// Returns the value of the first pair in the Cookie header whose name is exactly name, or empty
// when none matches. Only the first '=' splits, so "lirn_account_session=a=b" yields "a=b". Pairs
// without '=' or with an empty name are skipped, and an empty value looks the same as a missing
// cookie, which callers treat alike.
QByteArray cookie(const HttpRequest& request, const QByteArray& name)
{
    for (const QByteArray& pair : request.value("Cookie").split(';')) {
        const QByteArray trimmed = pair.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        if (equals > 0 && trimmed.left(equals) == name) {
            return trimmed.mid(equals + 1);
        }
    }
    return {};
}

// Only these pages read the cookies; scripts never do.
QByteArray setCookie(const QByteArray& name, const QByteArray& value, qint64 maxAgeSeconds)
{
    // An empty value with a Max-Age of 0, as callback sends for the verifier, makes the browser
    // drop the cookie.
    return name + '=' + value + "; Path=" + WebSitePaths::kAccount.toLatin1() +
           "; Max-Age=" + QByteArray::number(maxAgeSeconds) + "; HttpOnly; SameSite=Lax";
}

QString accountLink(const QString& label)
{
    return QStringLiteral("<a class=\"button\" href=\"%1\">%2</a>").arg(WebSitePaths::kAccount, label);
}

} // namespace

AccountPages::AccountPages(const SignInPages& signIn, AuthApi& auth, AuthStore& store, const JwtCodec& jwt,
                           RestApi& rest)
    : m_signIn(signIn)
    , m_auth(auth)
    , m_store(store)
    , m_jwt(jwt)
    , m_rest(rest)
{}

const QList<AccountPages::Export>& AccountPages::exports()
{
    // Built once on first call; exportAt hands out pointers into this list, and they stay valid
    // for the life of the program.
    static const QList<Export> exports{
        {WebSitePaths::kAccount + QStringLiteral("/tasks.csv"), QStringLiteral("lirn-tasks.csv"),
         QStringLiteral("Tasks"), kTasksSql},
        {WebSitePaths::kAccount + QStringLiteral("/habits.csv"), QStringLiteral("lirn-habits.csv"),
         QStringLiteral("Habits"), kHabitsSql},
    };
    return exports;
}

const AccountPages::Export* AccountPages::exportAt(const QString& path)
{
    for (const Export& table : exports()) {
        if (table.path == path) {
            return &table;
        }
    }
    return nullptr;
}

bool AccountPages::serves(const QString& path)
{
    // Exact string matches only, so a path with a trailing slash is not served.
    return path == WebSitePaths::kAccount || path == SignInPages::kAccountCallbackPath || exportAt(path);
}

HttpReply AccountPages::handle(const HttpRequest& request)
{
    const QString path = request.url().path();
    if (path == SignInPages::kAccountCallbackPath) {
        return callback(request);
    }
    if (const Export* table = exportAt(path)) {
        return download(request, *table);
    }
    // Any served path that is neither the callback nor an export is the account page itself.
    return overview(request);
}

HttpReply AccountPages::overview(const HttpRequest& request)
{
    const std::optional<QJsonObject> claims = session(request);
    return claims ? exportPage(*claims) : signInForm();
}

HttpReply AccountPages::signInForm() const
{
    // A new verifier is drawn on every render and overwrites the cookie, so only the most recently
    // shown form can complete. Only its challenge goes into the page.
    const QString verifier = TokenCrypto::randomToken();
    HttpReply reply =
        m_signIn.signInForm(SignInPages::kAccountCallbackPath, TokenCrypto::s256Challenge(verifier));
    reply.addHeader("Set-Cookie", setCookie(kVerifierCookie, verifier.toLatin1(), kVerifierLifetimeSeconds));
    return reply;
}

HttpReply AccountPages::callback(const HttpRequest& request)
{
    const QString code = UrlEncodedForm::ofQuery(request.url()).valueOr(QStringLiteral("code"));
    const QString verifier = QString::fromLatin1(cookie(request, kVerifierCookie));
    // A missing code or verifier fails here, before exchangeCode, so nothing is redeemed; a
    // verifier cookie past its 1800 seconds reads as empty.
    if (code.isEmpty() || verifier.isEmpty()) {
        return failedSignInPage(400);
    }
    const AuthApi::SessionOrRefusal exchanged = m_auth.exchangeCode(code, verifier);
    if (const auto* refusal = std::get_if<HttpReply>(&exchanged)) {
        // The API's JSON refusal is not shown. Store failures (500) stay 500, and every other
        // refusal becomes 400, such as 404 for an unknown code or 403 for a wrong verifier.
        return failedSignInPage(refusal->status >= 500 ? 500 : 400);
    }
    const QString& token = std::get<AuthApi::Session>(exchanged).accessToken;
    // A 303 sends the browser on to the account page with a GET, so reloading it does not replay
    // the spent code.
    HttpReply reply = HttpReply::redirect(303, QUrl(WebSitePaths::kAccount));
    // The session cookie lives as long as the access token, 3600 seconds; the verifier cookie is
    // cleared next because its code is now used up.
    reply.addHeader("Set-Cookie",
                    setCookie(kSessionCookie, token.toLatin1(), AuthApi::kAccessTokenLifetimeSeconds));
    reply.addHeader("Set-Cookie", setCookie(kVerifierCookie, {}, 0));
    return reply;
}

HttpReply AccountPages::download(const HttpRequest& request, const Export& table)
{
    const std::optional<QJsonObject> claims = session(request);
    if (!claims) {
        return signedOutPage();
    }
    // The statement carries no parameters; only the claims passed beside it tie the query to the
    // user.
    const PgResult rows = m_rest.runAsUser(*claims, SqlStatement{table.sql, {}});
    const QString userId = claims->value(QStringLiteral("sub")).toString();
    if (!rows.ok()) {
        Log::write(QStringLiteral("❌ [Export] %1 for user %2 failed: %3")
                       .arg(table.fileName, userId, rows.message()));
        return WebPage::page(500, QStringLiteral("Export failed"),
                             QStringLiteral("<p>Your data could not be read. Please try again.</p>") +
                                 accountLink(QStringLiteral("Back")));
    }
    Log::write(QStringLiteral("📤 [Export] %1 (%2 rows) for user %3")
                   .arg(table.fileName)
                   .arg(rows.rowCount())
                   .arg(userId));
    // The body is the whole result rendered by CsvExport; no-store keeps the download out of
    // caches and nosniff stops browsers treating it as anything but CSV.
    HttpReply reply{200, {}, CsvExport::fromResult(rows)};
    reply.setHeader("Content-Type", "text/csv; charset=utf-8");
    reply.setHeader("Content-Disposition", "attachment; filename=\"" + table.fileName.toLatin1() + '"');
    reply.setHeader("Cache-Control", "no-store");
    reply.setHeader("X-Content-Type-Options", "nosniff");
    return reply;
}

std::optional<QJsonObject> AccountPages::session(const HttpRequest& request)
{
    const QByteArray token = cookie(request, kSessionCookie);
    if (token.isEmpty()) {
        return std::nullopt;
    }
    // verifyBearer takes an Authorization header value, so the cookie's token gets the same
    // "Bearer " prefix.
    const JwtCodec::Check check = m_jwt.verifyBearer("Bearer " + token, Clock::now().toSecsSinceEpoch());
    if (!check.ok()) {
        return std::nullopt;
    }
    // A signed-out session ends its page session too, before its token runs out.
    const QString sessionId = check.claims.value(QStringLiteral("session_id")).toString();
    // The session must also belong to the token's sub; a failed lookup counts as signed out.
    if (!m_store.sessionExists(sessionId, check.claims.value(QStringLiteral("sub")).toString())) {
        return std::nullopt;
    }
    return check.claims;
}

HttpReply AccountPages::exportPage(const QJsonObject& claims)
{
    // The e-mail comes from the token and is escaped before it enters the HTML; the paths and
    // labels are fixed strings.
    const QString email = claims.value(QStringLiteral("email")).toString().toHtmlEscaped();
    QString links;
    for (const Export& table : exports()) {
        links += QStringLiteral("<a class=\"button\" href=\"%1\" download>%2 (CSV)</a>")
                     .arg(table.path, table.label);
    }
    return WebPage::page(200, QStringLiteral("Export Data"),
                         QStringLiteral("<p class=\"sub\">Signed in as %1</p>"
                                        "<p>Your tasks and habits as CSV files, one per table.</p>")
                                 .arg(email) +
                             links);
}

HttpReply AccountPages::signedOutPage()
{
    return WebPage::page(401, QStringLiteral("Not signed in"),
                         QStringLiteral("<p>Sign in to export your data.</p>") +
                             accountLink(QStringLiteral("Sign in")));
}

HttpReply AccountPages::failedSignInPage(int status)
{
    return WebPage::page(status, QStringLiteral("Signing in failed"),
                         QStringLiteral("<p>This sign-in did not complete or has expired.</p>") +
                             accountLink(QStringLiteral("Sign in again")));
}

} // namespace lirn::backend
