#include "support/HeadlessBrowser.h"

#include "support/BlockingHttp.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

namespace lirn::test {

namespace {

const QString kChromium = QStringLiteral("/usr/bin/chromium");
const QString kChromedriver = QStringLiteral("/usr/bin/chromedriver");
// The key under which WebDriver answers carry an element's reference.
const QString kElementKey = QStringLiteral("element-6066-11e4-a52e-4f735466cecf");
constexpr int kDriverStartMs = 15000;

// A loopback port that was free a moment ago (chromedriver cannot report one it picked itself).
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

QJsonObject sessionCapabilities(const QString& profile)
{
    // Running as root needs --no-sandbox; the background services would otherwise reach for
    // the network, which the test machine refuses.
    const QJsonArray arguments{QStringLiteral("--headless"),
                               QStringLiteral("--no-sandbox"),
                               QStringLiteral("--disable-gpu"),
                               QStringLiteral("--disable-quic"),
                               QStringLiteral("--no-first-run"),
                               QStringLiteral("--disable-background-networking"),
                               QStringLiteral("--disable-component-update"),
                               QStringLiteral("--disable-sync"),
                               QStringLiteral("--user-data-dir=") + profile};
    const QJsonObject chrome{{QStringLiteral("binary"), kChromium}, {QStringLiteral("args"), arguments}};
    const QJsonObject logging{{QStringLiteral("performance"), QStringLiteral("ALL")}};
    const QJsonObject wanted{{QStringLiteral("browserName"), QStringLiteral("chrome")},
                             {QStringLiteral("goog:chromeOptions"), chrome},
                             {QStringLiteral("goog:loggingPrefs"), logging}};
    return {{QStringLiteral("capabilities"), QJsonObject{{QStringLiteral("alwaysMatch"), wanted}}}};
}

// The URLs of the requests a page of the browser was about to send, in the order of its network log.
QList<QUrl> requestedUrls(const QJsonArray& performanceLog)
{
    QList<QUrl> urls;
    for (const QJsonValue& entry : performanceLog) {
        const QJsonObject event =
            QJsonDocument::fromJson(entry[QStringLiteral("message")].toString().toUtf8())
                .object()[QStringLiteral("message")]
                .toObject();
        if (event[QStringLiteral("method")].toString() == u"Network.requestWillBeSent") {
            urls.append(QUrl::fromEncoded(
                event[QStringLiteral("params")][QStringLiteral("request")][QStringLiteral("url")]
                    .toString()
                    .toUtf8()));
        }
    }
    return urls;
}

} // namespace

HeadlessBrowser::HeadlessBrowser()
{
    if (startDriver()) {
        startSession();
    }
}

HeadlessBrowser::~HeadlessBrowser()
{
    // Ending the session closes Chromium; ending chromedriver alone would leave it running.
    if (isReady()) {
        command("DELETE", QStringLiteral("/session/") + m_session);
    }
    if (m_driver.state() != QProcess::NotRunning) {
        m_driver.terminate();
        if (!m_driver.waitForFinished(5000)) {
            m_driver.kill();
            m_driver.waitForFinished(5000);
        }
    }
}

bool HeadlessBrowser::startDriver()
{
    if (!QFileInfo(kChromium).isExecutable() || !QFileInfo(kChromedriver).isExecutable()) {
        m_lastError = QStringLiteral("chromium or chromedriver is missing (scripts/bootstrap installs them)");
        return false;
    }
    if (!m_profile.isValid()) {
        m_lastError = QStringLiteral("no temporary folder for the browser profile");
        return false;
    }
    const quint16 port = freeLoopbackPort();
    m_driverUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    m_driver.setProgram(kChromedriver);
    m_driver.setArguments(
        {QStringLiteral("--port=%1").arg(port),
         QStringLiteral("--log-path=") + m_profile.filePath(QStringLiteral("chromedriver.log"))});
    m_driver.setStandardOutputFile(QProcess::nullDevice());
    m_driver.setStandardErrorFile(QProcess::nullDevice());
    m_driver.start();
    if (!m_driver.waitForStarted()) {
        m_lastError = QStringLiteral("chromedriver did not start: ") + m_driver.errorString();
        return false;
    }
    const bool ready = QTest::qWaitFor(
        [this] {
            const BlockingHttp::Response status = BlockingHttp::get(m_driverUrl.resolved(QUrl("/status")));
            return status.status == 200 || m_driver.state() == QProcess::NotRunning;
        },
        kDriverStartMs);
    if (!ready || m_driver.state() == QProcess::NotRunning) {
        m_lastError = QStringLiteral("chromedriver did not answer on port %1").arg(port);
        return false;
    }
    return true;
}

bool HeadlessBrowser::startSession()
{
    const std::optional<QJsonValue> created =
        command("POST", QStringLiteral("/session"), sessionCapabilities(m_profile.filePath("profile")));
    if (!created) {
        return false;
    }
    m_session = (*created)[QStringLiteral("sessionId")].toString();
    if (m_session.isEmpty()) {
        m_lastError = QStringLiteral("chromedriver started no session");
    }
    return isReady();
}

bool HeadlessBrowser::open(const QUrl& url)
{
    return isReady() && command("POST", QStringLiteral("/session/%1/url").arg(m_session),
                                {{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}});
}

bool HeadlessBrowser::type(const QString& selector, const QString& text)
{
    const std::optional<QString> element = elementId(selector);
    return element && command("POST", QStringLiteral("/session/%1/element/%2/value").arg(m_session, *element),
                              {{QStringLiteral("text"), text}});
}

bool HeadlessBrowser::click(const QString& selector)
{
    const std::optional<QString> element = elementId(selector);
    return element &&
           command("POST", QStringLiteral("/session/%1/element/%2/click").arg(m_session, *element), {});
}

std::optional<QUrl> HeadlessBrowser::waitForNavigation(const QString& scheme, int timeoutMs)
{
    std::optional<QUrl> found;
    const bool seen = QTest::qWaitFor(
        [&] {
            const std::optional<QJsonValue> log =
                command("POST", QStringLiteral("/session/%1/se/log").arg(m_session),
                        {{QStringLiteral("type"), QStringLiteral("performance")}});
            if (!log) {
                return true;
            }
            for (const QUrl& url : requestedUrls(log->toArray())) {
                if (url.scheme() == scheme) {
                    found = url;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    if (!seen) {
        m_lastError = QStringLiteral("the browser went to no %1: URL").arg(scheme);
    }
    return found;
}

std::optional<QString> HeadlessBrowser::elementId(const QString& selector)
{
    if (!isReady()) {
        return std::nullopt;
    }
    const std::optional<QJsonValue> element = command(
        "POST", QStringLiteral("/session/%1/element").arg(m_session),
        {{QStringLiteral("using"), QStringLiteral("css selector")}, {QStringLiteral("value"), selector}});
    if (!element) {
        return std::nullopt;
    }
    return (*element)[kElementKey].toString();
}

std::optional<QJsonValue> HeadlessBrowser::command(const QByteArray& verb, const QString& path,
                                                   const QJsonObject& body)
{
    QNetworkRequest request(m_driverUrl.resolved(QUrl(path)));
    request.setRawHeader("Content-Type", "application/json");
    const QByteArray payload =
        verb == "POST" ? QJsonDocument(body).toJson(QJsonDocument::Compact) : QByteArray();
    const BlockingHttp::Response response = BlockingHttp::send(verb, request, payload);
    const QJsonValue value = response.json().object()[QStringLiteral("value")];
    if (response.status != 200) {
        m_lastError = QStringLiteral("%1 %2 answered %3: %4")
                          .arg(QString::fromLatin1(verb), path, QString::number(response.status),
                               value[QStringLiteral("message")].toString().section(QLatin1Char('\n'), 0, 0));
        return std::nullopt;
    }
    return value;
}

} // namespace lirn::test
