#include "support/TestBackend.h"

#include "support/BlockingHttp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#ifndef LIRN_TEST_BACKEND_DIR
#error "LIRN_TEST_BACKEND_DIR names the folder where the lirn_backend fixture leaves backend.env"
#endif

namespace lirn::test {

namespace {

constexpr int kMaxRedirects = 10;
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QHash<QString, QString> readFixture()
{
    QHash<QString, QString> values;
    QFile file(QStringLiteral(LIRN_TEST_BACKEND_DIR "/backend.env"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the lirn_backend fixture has not run: " << qPrintable(file.fileName())
                      << " is missing";
        return values;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
        }
    }
    return values;
}

QString htmlUnescaped(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QHash<QString, QString> attributes(const QString& tag)
{
    static const QRegularExpression attribute(QStringLiteral(R"re(([a-zA-Z_-]+)\s*=\s*"([^"]*)")re"));
    QHash<QString, QString> result;
    for (auto it = attribute.globalMatch(tag); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result.insert(match.captured(1).toLower(), htmlUnescaped(match.captured(2)));
    }
    return result;
}

// The page's form as a browser fills it in: its action and its fields, e-mail and password typed.
std::optional<QPair<QUrl, QByteArray>> filledForm(const QUrl& page, const QString& html, const QString& email,
                                                  const QString& password)
{
    static const QRegularExpression formTag(QStringLiteral(R"(<form\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inputTag(QStringLiteral(R"(<input\b[^>]*>)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch form = formTag.match(html);
    if (!form.hasMatch()) {
        return std::nullopt;
    }
    QByteArray body;
    for (auto it = inputTag.globalMatch(html, form.capturedEnd()); it.hasNext();) {
        const QHash<QString, QString> input = attributes(it.next().captured());
        const QString type = input.value(QStringLiteral("type"), QStringLiteral("text")).toLower();
        const QString value = type == u"email"      ? email
                              : type == u"password" ? password
                                                    : input.value(QStringLiteral("value"));
        if (input.contains(QStringLiteral("name"))) {
            body += (body.isEmpty() ? "" : "&") +
                    QUrl::toPercentEncoding(input.value(QStringLiteral("name"))) + '=' +
                    QUrl::toPercentEncoding(value);
        }
    }
    return qMakePair(page.resolved(QUrl(attributes(form.captured()).value(QStringLiteral("action")))), body);
}

} // namespace

QString TestBackend::fixtureValue(const QString& key)
{
    static const QHash<QString, QString> values = readFixture();
    return values.value(key);
}

QUrl TestBackend::baseUrl()
{
    return QUrl(fixtureValue(QStringLiteral("LIRN_BACKEND_URL")));
}

QString TestBackend::publishableKey()
{
    return fixtureValue(QStringLiteral("LIRN_BACKEND_KEY"));
}

QString TestBackend::uniqueEmail()
{
    return QStringLiteral("user-%1@lirn.test").arg(QUuid::createUuid().toString(QUuid::Id128));
}

QUrl TestBackend::completeWebSignIn(const QUrl& signInUrl, const QString& email, const QString& password)
{
    const BlockingHttp::Response page = BlockingHttp::get(signInUrl);
    if (page.status != 200) {
        return {};
    }
    BlockingHttp::Response response = submitSignInForm(signInUrl, page.body, email, password);
    QUrl location = signInUrl;
    for (int redirects = 0; redirects < kMaxRedirects; ++redirects) {
        if (response.status < 300 || response.status > 399) {
            return {};
        }
        location = location.resolved(QUrl::fromEncoded(response.header("Location")));
        if (location.scheme() == u"lirn") {
            return location;
        }
        response = BlockingHttp::get(location);
    }
    return {};
}

BlockingHttp::Response TestBackend::submitSignInForm(const QUrl& pageUrl, const QByteArray& pageHtml,
                                                     const QString& email, const QString& password)
{
    const auto form = filledForm(pageUrl, QString::fromUtf8(pageHtml), email, password);
    if (!form) {
        return {};
    }
    return BlockingHttp::post(form->first, form->second,
                              {{"Content-Type", "application/x-www-form-urlencoded"}});
}

QJsonObject TestBackend::signIn(const QString& email, const QString& password)
{
    QByteArray random(32, Qt::Uninitialized);
    for (char& byte : random) {
        byte = char(QRandomGenerator::system()->bounded(256));
    }
    const QString verifier = QString::fromLatin1(random.toBase64(kBase64Url));
    const QString challenge = QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256).toBase64(kBase64Url));

    QUrl signInUrl = baseUrl();
    signInUrl.setPath(QStringLiteral("/signin"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("redirect_to"),
                       baseUrl().toString() + QStringLiteral("/auth/callback/desktop"));
    query.addQueryItem(QStringLiteral("code_challenge"), challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    signInUrl.setQuery(query);

    const QUrl callback = completeWebSignIn(signInUrl, email, password);
    const QString code = QUrlQuery(callback).queryItemValue(QStringLiteral("code"));
    if (code.isEmpty()) {
        return {};
    }
    QUrl tokenUrl = baseUrl();
    tokenUrl.setPath(QStringLiteral("/auth/v1/token"));
    tokenUrl.setQuery(QStringLiteral("grant_type=pkce"));
    const QJsonObject body{{QStringLiteral("auth_code"), code}, {QStringLiteral("code_verifier"), verifier}};
    const BlockingHttp::Response response =
        BlockingHttp::post(tokenUrl, QJsonDocument(body).toJson(QJsonDocument::Compact),
                           {{"apikey", publishableKey().toUtf8()}});
    return response.status == 200 ? response.json().object() : QJsonObject();
}

} // namespace lirn::test
