#include "SignInPages.h"

#include "AuthStore.h"
#include "HttpRequest.h"
#include "PasswordHasher.h"
#include "UrlEncodedForm.h"
#include "WebPage.h"

#include "core/Clock.h"
#include "core/Log.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace lirn::backend {

namespace {

const QString kAppCallback = QStringLiteral("lirn://auth-callback");
constexpr int kMinimumPasswordLength = 6;
constexpr int kMaximumPasswordLength = 1024;

bool isWellFormedChallenge(const QString& challenge)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{43,128}$"));
    return pattern.match(challenge).hasMatch();
}

bool isWellFormedCode(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{16,256}$"));
    return pattern.match(code).hasMatch();
}

bool isPlausibleEmail(const QString& email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+$)"));
    return email.size() <= 254 && pattern.match(email).hasMatch();
}

} // namespace

SignInPages::SignInPages(AuthStore& store, const PasswordHasher& hasher, int throttleWindowSeconds)
    : m_store(store)
    , m_hasher(hasher)
    , m_throttle(throttleWindowSeconds)
{}

HttpReply SignInPages::showForm(const HttpRequest& request) const
{
    const std::optional<Flow> flow = flowFrom(UrlEncodedForm::ofQuery(request.url()));
    if (!flow) {
        return invalidLinkPage();
    }
    return formPage(200, *flow, {}, {});
}

QCoro::Task<HttpReply> SignInPages::submitForm(HttpRequest request)
{
    const UrlEncodedForm form = UrlEncodedForm::parse(request.body());
    const std::optional<Flow> flow = flowFrom(form);
    if (!flow) {
        co_return invalidLinkPage();
    }
    const QString email = form.valueOr(QStringLiteral("email")).trimmed().toLower();
    const QString password = form.valueOr(QStringLiteral("password"));
    const QString address = request.peer().toString();
    if (const std::optional<int> wait = m_throttle.retryAfter(email, address, Clock::now())) {
        Log::write(
            QStringLiteral("⚠️ [Auth] Sign-in throttled for %1 s after repeated failures").arg(*wait));
        co_return throttledPage(*flow, email, *wait);
    }
    // Named tasks, not temporaries inside co_await: GCC 12 destroys such a temporary twice.
    QCoro::Task<std::variant<QString, Refusal>> signingIn = signIn(email, password);
    const std::variant<QString, Refusal> signedIn = co_await signingIn;
    if (const auto* refusal = std::get_if<Refusal>(&signedIn)) {
        if (refusal->status == 401) {
            m_throttle.recordFailure(email, address, Clock::now());
        }
        co_return formPage(refusal->status, *flow, email, refusal->message);
    }
    m_throttle.recordSuccess(email);
    const QString& userId = std::get<QString>(signedIn);
    const std::optional<QString> code = m_store.issueCode(userId, flow->challenge);
    if (!code) {
        co_return formPage(500, *flow, email, QStringLiteral("Signing in failed. Please try again."));
    }
    Log::write(QStringLiteral("🔐 [Auth] Sign-in code issued for user %1").arg(userId));
    QUrl target = flow->redirectTo;
    target.setQuery(QUrlQuery{{QStringLiteral("code"), *code}});
    co_return HttpReply::redirect(303, target);
}

QCoro::Task<std::variant<QString, SignInPages::Refusal>> SignInPages::signIn(QString email, QString password)
{
    const Refusal wrongCredentials{401, QStringLiteral("Invalid email or password.")};
    if (!isPlausibleEmail(email) || password.isEmpty() || password.size() > kMaximumPasswordLength) {
        co_return Refusal{400, QStringLiteral("Enter your e-mail address and your password.")};
    }
    const std::optional<AuthStore::User> user = m_store.userByEmail(email);
    if (user) {
        QCoro::Task<bool> verifying = verifyPassword(password, user->passwordHash);
        const bool matches = co_await verifying;
        if (!matches) {
            Log::write(QStringLiteral("❌ [Auth] Wrong password for user %1").arg(user->id));
            co_return wrongCredentials;
        }
        co_return user->id;
    }
    if (password.size() < kMinimumPasswordLength) {
        co_return Refusal{400,
                          QStringLiteral("Choose a password of at least %1 characters for your new account.")
                              .arg(kMinimumPasswordLength)};
    }
    const PasswordHasher hasher = m_hasher;
    QFuture<QString> hashing = QtConcurrent::run([hasher, password] { return hasher.hash(password); });
    const QString hash = co_await hashing;
    const std::optional<AuthStore::User> created = m_store.createUser(email, hash);
    if (created) {
        Log::write(QStringLiteral("👤 [Auth] Account created for user %1").arg(created->id));
        co_return created->id;
    }
    // Created by a sign-in running at the same moment: check the password against that one.
    const std::optional<AuthStore::User> existing = m_store.userByEmail(email);
    if (!existing) {
        co_return Refusal{500, QStringLiteral("Signing in failed. Please try again.")};
    }
    QCoro::Task<bool> verifying = verifyPassword(password, existing->passwordHash);
    const bool matches = co_await verifying;
    if (!matches) {
        co_return wrongCredentials;
    }
    co_return existing->id;
}

QCoro::Task<bool> SignInPages::verifyPassword(QString password, QString stored) const
{
    // A copy: the hasher is a value, and the worker must not reach into this object.
    const PasswordHasher hasher = m_hasher;
    QFuture<bool> verifying =
        QtConcurrent::run([hasher, password, stored] { return hasher.verify(password, stored); });
    co_return co_await verifying;
}

HttpReply SignInPages::signInForm(const QString& callbackPath, const QString& challenge) const
{
    const Flow flow{QUrl(callbackPath), challenge};
    Q_ASSERT(isOwnCallback(flow.redirectTo) && isWellFormedChallenge(challenge));
    return formPage(200, flow, {}, {});
}

HttpReply SignInPages::desktopCallback(const HttpRequest& request) const
{
    const QString code = UrlEncodedForm::ofQuery(request.url()).valueOr(QStringLiteral("code"));
    if (!isWellFormedCode(code)) {
        return invalidLinkPage();
    }
    QUrl target(kAppCallback);
    target.setQuery(QUrlQuery{{QStringLiteral("code"), code}});
    // Browsers may ask before opening another app, or not open it at all: the page keeps a link.
    const QString link = QString::fromLatin1(target.toEncoded()).toHtmlEscaped();
    return HttpReply::redirect(
        302, target,
        WebPage::document(QStringLiteral("Signed in"),
                          QStringLiteral("<h1>Signed in</h1><p>You can return to Lirn now.</p>"
                                         "<p><a class=\"button\" href=\"%1\">Open Lirn</a></p>")
                              .arg(link)));
}

std::optional<SignInPages::Flow> SignInPages::flowFrom(const UrlEncodedForm& form) const
{
    const QUrl redirectTo(form.valueOr(QStringLiteral("redirect_to")), QUrl::StrictMode);
    const QString challenge = form.valueOr(QStringLiteral("code_challenge"));
    if (!isOwnCallback(redirectTo) || !isWellFormedChallenge(challenge) ||
        form.valueOr(QStringLiteral("code_challenge_method")) != u"S256") {
        return std::nullopt;
    }
    return Flow{redirectTo, challenge};
}

bool SignInPages::isOwnCallback(const QUrl& url) const
{
    const bool callbackPath = url.path() == kDesktopCallbackPath || url.path() == kAccountCallbackPath;
    if (!url.isValid() || !callbackPath || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
        return false;
    }
    if (url.isRelative()) {
        return url.host().isEmpty();
    }
    const bool loopback = url.host() == u"127.0.0.1" || url.host() == u"localhost";
    return url.scheme() == u"http" && loopback && url.port() == m_port;
}

HttpReply SignInPages::formPage(int status, const Flow& flow, const QString& email, const QString& message)
{
    const QString notice = message.isEmpty()
                               ? QString()
                               : QStringLiteral("<p class=\"error\">%1</p>").arg(message.toHtmlEscaped());
    const QString body =
        QStringLiteral(
            "<h1>Lirn</h1><p class=\"sub\">Sign in to continue</p>%1"
            "<form method=\"post\" action=\"/signin\">"
            "<input type=\"hidden\" name=\"redirect_to\" value=\"%2\">"
            "<input type=\"hidden\" name=\"code_challenge\" value=\"%3\">"
            "<input type=\"hidden\" name=\"code_challenge_method\" value=\"S256\">"
            "<label>E-mail<input type=\"email\" name=\"email\" value=\"%4\" autocomplete=\"email\" required "
            "autofocus></label>"
            "<label>Password<input type=\"password\" name=\"password\" autocomplete=\"current-password\" "
            "required></label>"
            "<button type=\"submit\">Sign in</button>"
            "</form><p class=\"note\">The first sign-in with an e-mail address creates its account.</p>")
            .arg(notice, flow.redirectTo.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                 flow.challenge.toHtmlEscaped(), email.toHtmlEscaped());
    return HttpReply::html(status, WebPage::document(QStringLiteral("Sign in to Lirn"), body));
}

HttpReply SignInPages::throttledPage(const Flow& flow, const QString& email, int retryAfterSeconds)
{
    HttpReply reply =
        formPage(429, flow, email,
                 QStringLiteral("Too many failed sign-ins. Try again in %1 seconds.").arg(retryAfterSeconds));
    reply.setHeader("Retry-After", QByteArray::number(retryAfterSeconds));
    return reply;
}

HttpReply SignInPages::invalidLinkPage()
{
    const QString title = QStringLiteral("Invalid sign-in link");
    return WebPage::page(
        400, title,
        QStringLiteral("<p>This sign-in link is not valid. Start signing in from the Lirn app again.</p>"));
}

} // namespace lirn::backend
