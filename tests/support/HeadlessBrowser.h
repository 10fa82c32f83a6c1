#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

namespace lirn::test {

// A headless Chromium driven through chromedriver's WebDriver HTTP interface, as a user's browser
// would load a page, type into it and press its buttons (tests only; every call blocks). Needs
// /usr/bin/chromium and /usr/bin/chromedriver (Debian's chromium and chromium-driver).
class HeadlessBrowser
{
public:
    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // Whether chromedriver runs and holds a browser session; `lastError()` says why not.
    bool isReady() const { return !m_session.isEmpty(); }
    const QString& lastError() const { return m_lastError; }

    // Loads the page and waits until it has loaded.
    bool open(const QUrl& url);
    // Types the text into the first element the CSS selector finds.
    bool type(const QString& selector, const QString& text);
    bool click(const QString& selector);

    // The first navigation since the last call to a URL of that scheme, redirects included, within
    // the time-out. Chromium does not load a scheme no program of it handles ("lirn:"): the request
    // it was about to make is read from its network log.
    std::optional<QUrl> waitForNavigation(const QString& scheme, int timeoutMs = 15000);

private:
    bool startDriver();
    bool startSession();
    std::optional<QString> elementId(const QString& selector);
    // One WebDriver command against the session root or, with an empty session, the driver; its
    // "value", or nothing with `lastError()` set.
    std::optional<QJsonValue> command(const QByteArray& verb, const QString& path,
                                      const QJsonObject& body = {});

    QProcess m_driver;
    QTemporaryDir m_profile;
    QUrl m_driverUrl;
    QString m_session;
    QString m_lastError;
};

} // namespace lirn::test
