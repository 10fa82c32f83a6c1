// The real program under Xvfb with openbox, a real Secret Service and the local backend: a user
// signs in on the web page in a headless Chromium, and a second launch with the browser's sign-in
// callback signs the running app in.
#include "core/UuidText.h"
#include "platform/QtKeychainSecretStore.h"
#include "support/HeadlessBrowser.h"
#include "support/QStringPrinter.h"
#include "support/TestBackend.h"
#include "sync/AuthManager.h"
#include "sync/Keychain.h"
#include "sync/PKCEPair.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace lirn;
using lirn::test::HeadlessBrowser;
using lirn::test::TestBackend;

namespace {

const QString kPassword = QStringLiteral("correct horse battery staple");

// The running app, its standard output read as it comes.
class RunningApp
{
public:
    explicit RunningApp(const QStringList& arguments = {})
    {
        m_process.setProgram(QStringLiteral(LIRN_E2E_APP));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~RunningApp()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits for a line matching the pattern; its match, or nothing after the time-out.
    std::optional<QRegularExpressionMatch> waitForLine(const QString& pattern, int timeoutMs = 20000)
    {
        const QRegularExpression expression(pattern);
        std::optional<QRegularExpressionMatch> found;
        // Whether it came or the app ended or time ran out, `found` tells.
        [[maybe_unused]] const bool ended = QTest::qWaitFor(
            [&] {
                m_output += QString::fromUtf8(m_process.readAllStandardOutput());
                for (const QString& line : m_output.split(QLatin1Char('\n'))) {
                    const QRegularExpressionMatch match = expression.match(line);
                    if (match.hasMatch()) {
                        found = match;
                        return true;
                    }
                }
                return m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return found;
    }

    // Ends the app as the desktop would (SIGTERM); its exit code.
    int terminate()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    const QString& output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

// What the app stored in the Secret Service under an account.
std::optional<QByteArray> keychainItem(const QString& account)
{
    platform::QtKeychainSecretStore keychain;
    const platform::SecretResult result = QCoro::waitFor(keychain.read(account));
    return result.ok() ? std::optional<QByteArray>(result.data) : std::nullopt;
}

} // namespace

TEST(AppEndToEnd, ASecondLaunchCarriesTheSignInCallbackToTheRunningApp)
{
    RunningApp app;
    ASSERT_TRUE(app.waitForLine(QStringLiteral("^✅ App startup complete$"))) << app.output().toStdString();

    // The sign-in the app started: its verifier waits in the keychain while the browser signs in.
    const PKCEPair pair = generatePKCEPair();
    platform::QtKeychainSecretStore keychain;
    ASSERT_TRUE(QCoro::waitFor(keychain.write(kPkceVerifierAccount, pair.verifier.toUtf8())).ok())
        << "no Secret Service in the test session";
    const QUrl backend = TestBackend::baseUrl();
    AuthManager pages(
        AuthManager::Dependencies{std::make_shared<platform::QtKeychainSecretStore>(), nullptr, nullptr,
                                  BackendConfig{backend, TestBackend::publishableKey(), backend}});
    const std::optional<QUrl> signInPage = pages.signInPageUrl(pair.challenge);
    ASSERT_TRUE(signInPage);
    // A user's browser: the page opens, the user types and presses the button, and the backend's
    // redirects end at the lirn: URL that the desktop hands to the app.
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.isReady()) << browser.lastError().toStdString();
    ASSERT_TRUE(browser.open(*signInPage)) << browser.lastError().toStdString();
    ASSERT_TRUE(browser.type(QStringLiteral("input[type=email]"), TestBackend::uniqueEmail()))
        << browser.lastError().toStdString();
    ASSERT_TRUE(browser.type(QStringLiteral("input[type=password]"), kPassword))
        << browser.lastError().toStdString();
    ASSERT_TRUE(browser.click(QStringLiteral("button[type=submit]"))) << browser.lastError().toStdString();
    const std::optional<QUrl> navigated = browser.waitForNavigation(QStringLiteral("lirn"));
    ASSERT_TRUE(navigated) << browser.lastError().toStdString();
    const QUrl callback = *navigated;
    EXPECT_EQ(callback.host(), QStringLiteral("auth-callback"));
    const QString code = QUrlQuery(callback).queryItemValue(QStringLiteral("code"));
    ASSERT_FALSE(code.isEmpty());

    // The desktop hands the callback to a second lirn, which forwards it and exits.
    QProcess second;
    second.start(QStringLiteral(LIRN_E2E_APP), {callback.toString(QUrl::FullyEncoded)});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty()) << "the second launch started no app of its own";

    const auto switched = app.waitForLine(QStringLiteral("^🔄 Auth changed: none → ([0-9A-F-]{36})$"));
    ASSERT_TRUE(switched) << app.output().toStdString();
    const QString userId = switched->captured(1);
    EXPECT_TRUE(
        app.output().contains(QStringLiteral("🔗 [DeepLink] Full URL: lirn://auth-callback?code=***")));

    // The user's own database is open, and the first sync with the backend has run on it.
    const QString database =
        qEnvironmentVariable("XDG_DATA_HOME") + "/Lirn/users/" + userId + "/productivity.db";
    ASSERT_TRUE(app.waitForLine("^📊 \\[UserSession\\] Loaded for " + userId + ":"))
        << app.output().toStdString();
    EXPECT_TRUE(app.output().contains(QStringLiteral("✅ [DB:productivity.db] Opened on thread")));
    EXPECT_TRUE(QFileInfo::exists(database));
    EXPECT_TRUE(app.waitForLine(QStringLiteral("^✅ \\[Sync\\] Initial full sync complete")))
        << app.output().toStdString();

    const std::optional<QByteArray> stored = keychainItem(kSessionAccount);
    ASSERT_TRUE(stored) << "the signed-in session is kept in the keychain";
    const std::optional<SupabaseSession> session = SupabaseSession::fromJsonBytes(*stored);
    ASSERT_TRUE(session);
    EXPECT_EQ(UuidText::format(session->user.id), userId);
    EXPECT_FALSE(keychainItem(kPkceVerifierAccount)) << "the verifier was used up";

    EXPECT_EQ(app.terminate(), 0);
    EXPECT_TRUE(app.output().contains("✅ [DB:" + database + "] Closed on thread")) << "shutdown closes it";
    EXPECT_TRUE(app.output().contains("✅ UserSession torn down for user: " + userId));
    EXPECT_FALSE(app.output().contains(code)) << "the one-time code never reaches the log";
}

TEST(AppEndToEnd, AUrlGivenToTheFirstLaunchIsOpenedOnceStartUpIsOver)
{
    RunningApp app({QStringLiteral("https://example.com/welcome?token=first-launch-secret")});
    ASSERT_TRUE(app.waitForLine(
        QStringLiteral("^⚠️ \\[DeepLink\\] GUARD FAILED — scheme 'https' is not 'lirn', skipping$")))
        << app.output().toStdString();
    const QString output = app.output();
    EXPECT_LT(output.indexOf(QStringLiteral("✅ App startup complete")),
              output.indexOf(QStringLiteral("URL hand-over fired with 1 URL(s)")));
    EXPECT_EQ(app.terminate(), 0);
    EXPECT_FALSE(app.output().contains(QStringLiteral("first-launch-secret")));
}
