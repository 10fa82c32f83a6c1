#include "shell/AppDelegate.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/MaskedUrl.h"
#include "core/NotificationCenter.h"
#include "core/Settings.h"
#include "core/UuidText.h"
#include "model/Appearance.h"
#include "platform/InstanceGuard.h"
#include "session/UserSession.h"
#include "shell/AppSessionFactory.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/LirnPanel.h"
#include "shell/TimerPanel.h"
#include "shell/UpdaterManager.h"
#include "shell/WindowManager.h"
#include "sync/AuthManager.h"
#include "ui/components/AppTheme.h"

#include <QGuiApplication>
#include <QTimer>

namespace lirn {

namespace {

const QString kSeparator = QStringLiteral("🔗 [DeepLink] ") + QString(33, QChar(0x2500));

QString orNil(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("nil") : Log::printable(text);
}

bool isSignInScheme(const QString& scheme)
{
    return scheme.compare(QLatin1String("lirn"), Qt::CaseInsensitive) == 0;
}

} // namespace

AppDelegate::AppDelegate(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_auth(dependencies.auth ? *dependencies.auth : AuthManager::shared())
    , m_windowManager(dependencies.windowManager ? *dependencies.windowManager : WindowManager::shared())
    , m_hotkey(dependencies.hotkey ? *dependencies.hotkey : GlobalHotkeyManager::shared())
    , m_dependencies(std::move(dependencies))
{
    Q_ASSERT(m_dependencies.sessions);
}

AppDelegate::~AppDelegate()
{
    if (m_windowManager.window() == m_myWindow.get()) {
        m_windowManager.setWindow(nullptr);
    }
}

// MARK: - Start-up

void AppDelegate::applicationWillFinishLaunching(platform::InstanceGuard* guard)
{
    if (!guard || !guard->listen()) {
        return;
    }
    connect(guard, &platform::InstanceGuard::linesReceived, this, &AppDelegate::openUrlLines);
    Log::write(QStringLiteral("🔗 [DeepLink] Single-instance socket URL handler registered"));
}

void AppDelegate::applicationDidFinishLaunching()
{
    Log::write(QStringLiteral("🚀 APP LAUNCHED"));
    createUpdater();
    applyAppearance();
    buildMainPanel();
    buildPlaceholderSession();
    showMainPanel();
    setupTimerWindow();
    setupHandleWindow();
    preloadSound();
    setupGlobalHotkey();
    setupKeyRestoreMonitor();
    setupDistributedObservers();
    registerObservers();
    restoreSignIn();
    Log::write(QStringLiteral("✅ App startup complete"));
}

void AppDelegate::createUpdater()
{
    if (m_dependencies.updaterManager) {
        m_dependencies.updaterManager();
    } else {
        UpdaterManager::shared();
    }
}

void AppDelegate::applyAppearance()
{
    AppTheme::apply(currentAppearance());
}

void AppDelegate::buildMainPanel()
{
    // Built at WindowManager::panelFrame(), the fallback frame when there is no screen.
    m_myWindow = std::make_unique<LirnPanel>();
    m_windowManager.setWindow(m_myWindow.get());
}

void AppDelegate::buildPlaceholderSession()
{
    // Left unconnected to the distracting-app watch: nothing is recorded before the first sign-in change.
    m_userSession = m_dependencies.sessions->makePlaceholder();
    setupContent(*m_userSession);
}

void AppDelegate::showMainPanel()
{
    m_myWindow->orderFront();
    activateApplication();
}

void AppDelegate::activateApplication()
{
    if (m_myWindow) {
        m_myWindow->makeKey();
    }
}

void AppDelegate::setupTimerWindow()
{
    // Both read the session current when they run, so a session switch needs no new window.
    auto content = [this]() -> QWidget* {
        QWidget* view = m_userSession ? m_userSession->makeTimerView() : nullptr;
        return view ? view : new QWidget();
    };
    auto running = [this] { return m_userSession && m_userSession->isFocusSessionRunning(); };
    m_timerWindow = TimerPanel::setupTimerWindow(m_dependencies.workspace, content, running);
}

void AppDelegate::setupHandleWindow()
{
    m_windowManager.setupHandleWindow();
}

void AppDelegate::preloadSound()
{
    if (m_dependencies.preloadSound) {
        m_dependencies.preloadSound();
    }
}

void AppDelegate::setupGlobalHotkey()
{
    m_hotkey.setupGlobalHotkey();
}

void AppDelegate::setupKeyRestoreMonitor()
{
    m_myWindow->installKeyRestoreMonitor();
}

void AppDelegate::setupDistributedObservers()
{
    if (m_dependencies.workspace) {
        m_windowManager.setupDistributedObservers(*m_dependencies.workspace);
    }
}

void AppDelegate::registerObservers()
{
    connect(&NotificationCenter::instance(), &NotificationCenter::authSessionDidChange, this,
            &AppDelegate::handleAuthChange);
    connect(&m_dayChange, &DayChangeMonitor::dayChanged, this, &AppDelegate::handleDayChange);
    m_dayChange.start();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            handleDidBecomeActive();
        }
    });
    connect(&Settings::instance(), &Settings::changed, this, &AppDelegate::handleSettingsChange);
    connect(&m_windowManager, &WindowManager::panelShown, this, &AppDelegate::handlePanelShown);
}

void AppDelegate::restoreSignIn()
{
    if (!Settings::instance().boolValue(QString::fromLatin1(kHasSeenExplainerKey), false)) {
        // The first-run explainer starts the restore when the user has gone through it.
        m_auth.setIsRestoringSession(false);
        return;
    }
    // After start-up has finished; its outcome arrives as "authSessionDidChange".
    QTimer::singleShot(0, this, [this] { m_auth.restoreSession(); });
}

// MARK: - Sessions

void AppDelegate::handleAuthChange()
{
    const std::optional<SupabaseSession>& signedIn = m_auth.session();
    const std::optional<QUuid> newId = signedIn ? std::optional<QUuid>(signedIn->user.id) : std::nullopt;
    const std::optional<QString> newText =
        newId ? std::optional<QString>(UuidText::format(*newId)) : std::nullopt;
    std::optional<QString> currentText;
    if (m_userSession && m_userSession->userId() != UserSession::kPlaceholderUserId) {
        currentText = m_userSession->userId();
    }
    if (newText == currentText) {
        return;
    }
    const QString none = QStringLiteral("none");
    Log::write(QStringLiteral("🔄 Auth changed: ") + currentText.value_or(none) + QStringLiteral(" → ") +
               newText.value_or(none));

    // The old database is closed before the next one opens; the old session object itself stays
    // until the views that show it have been replaced.
    std::unique_ptr<AppSession> previous = std::move(m_userSession);
    if (previous) {
        previous->teardown();
    }
    m_userSession =
        newId ? m_dependencies.sessions->makeUserSession(*newId) : m_dependencies.sessions->makePlaceholder();
    m_userSession->connectDistractingApps();
    // The throttle of the sync on showing the panel belonged to the previous user.
    m_lastActiveSync.reset();
    setupContent(*m_userSession);
}

void AppDelegate::setupContent(AppSession& session)
{
    if (!m_myWindow) {
        return;
    }
    m_myWindow->setContentView(
        session.makeRootView(RootViewServices{m_auth, m_windowManager, m_hotkey, m_dayChange}));
    m_myWindow->applyPanelCorners();
    if (m_timerWindow) {
        m_timerWindow->rebuildContent();
    }
}

// MARK: - Observers

void AppDelegate::handleDayChange()
{
    if (!m_userSession) {
        return;
    }
    Log::write(QStringLiteral("🕛 [DayChange] Midnight rollover — refreshing stores"));
    m_userSession->reloadForNewDay();
}

void AppDelegate::handleDidBecomeActive()
{
    if (!m_userSession) {
        return;
    }
    syncOnBecomingActive(QStringLiteral("🖥️ [Sync] App became active - triggering foreground sync"));
    m_hotkey.retryOnActivation();
}

void AppDelegate::handlePanelShown()
{
    if (!m_userSession) {
        return;
    }
    if (m_lastActiveSync && m_lastActiveSync->secsTo(Clock::now()) < kPanelShownSyncIntervalSeconds) {
        return;
    }
    syncOnBecomingActive(QStringLiteral("🖥️ [Sync] Panel shown - triggering foreground sync"));
}

void AppDelegate::syncOnBecomingActive(const QString& logLine)
{
    if (!m_userSession->hasSyncEngine()) {
        return;
    }
    Log::write(logLine);
    m_lastActiveSync = Clock::now();
    m_userSession->syncNow();
}

void AppDelegate::handleSettingsChange(const QString& key)
{
    if (m_myWindow) {
        m_myWindow->applyPanelCorners();
    }
    if (key == QLatin1String(kIsDarkModeSettingsKey)) {
        applyAppearance();
    }
}

// MARK: - Sign-in callbacks

void AppDelegate::openUrlLines(const QStringList& lines)
{
    QList<QUrl> urls;
    for (const QString& line : lines) {
        const QUrl url(line, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty()) {
            // The text itself is not shown: it may be a callback with a code that failed to parse.
            Log::write(QStringLiteral(
                           "⚠️ [DeepLink] Ignored a forwarded argument that is not a URL (%1 characters)")
                           .arg(line.size()));
            continue;
        }
        urls.append(url);
    }
    if (!urls.isEmpty()) {
        openUrls(urls);
    }
}

void AppDelegate::openUrls(const QList<QUrl>& urls)
{
    Log::write(kSeparator);
    Log::write(QStringLiteral("🔗 [DeepLink] URL hand-over fired with %1 URL(s)").arg(urls.size()));
    activateApplication();
    for (const QUrl& url : urls) {
        Log::write(QStringLiteral("🔗 [DeepLink] Full URL: ") + MaskedUrl::text(url));
        Log::write(QStringLiteral("🔗 [DeepLink] Scheme:   ") + orNil(url.scheme()));
        Log::write(QStringLiteral("🔗 [DeepLink] Host:     ") + orNil(url.host()));
        Log::write(QStringLiteral("🔗 [DeepLink] Query:    ") +
                   MaskedUrl::query(url).value_or(QStringLiteral("nil")));
        if (!isSignInScheme(url.scheme())) {
            Log::write(QStringLiteral("⚠️ [DeepLink] GUARD FAILED — scheme '") + orNil(url.scheme()) +
                       QStringLiteral("' is not 'lirn', skipping"));
            continue;
        }
        Log::write(QStringLiteral(
            "🔗 [DeepLink] Scheme guard passed — handing off to AuthManager.handleCallbackURL"));
        // Each URL in its own task, after this loop; none waits for another.
        QTimer::singleShot(0, this, [this, url] { m_auth.handleCallbackURL(url); });
    }
    Log::write(kSeparator);
}

// MARK: - Shutdown

void AppDelegate::applicationWillTerminate()
{
    startFinalSync();
    stopGlobalHotkey();
    removeEventMonitors();
    tearDownSession();
}

void AppDelegate::startFinalSync()
{
    // Not awaited: the process may end before the cycle does.
    if (m_userSession && m_userSession->hasSyncEngine()) {
        m_userSession->syncNow();
    }
}

void AppDelegate::stopGlobalHotkey()
{
    m_hotkey.stop();
}

void AppDelegate::removeEventMonitors()
{
    m_hotkey.removeLocalMonitor();
    if (m_myWindow) {
        m_myWindow->removeKeyRestoreMonitor();
    }
}

void AppDelegate::tearDownSession()
{
    if (m_userSession) {
        m_userSession->teardown();
    }
}

} // namespace lirn
