#include "stores/DistractingAppsManager.h"

#include "core/Log.h"
#include "core/RunOnPool.h"
#include "core/Settings.h"
#include "platform/LinuxInstalledAppSource.h"
#include "stores/FocusSessionStore.h"
#include "stores/RecordList.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>

namespace lirn {

const QString DistractingAppsManager::kOwnApplicationId = QStringLiteral("lirn");
const QString DistractingAppsManager::kStorageKey = QStringLiteral("distractingAppBundleIDs");

DistractingAppsManager& DistractingAppsManager::shared()
{
    static DistractingAppsManager* manager = new DistractingAppsManager;
    return *manager;
}

DistractingAppsManager::DistractingAppsManager(QObject* parent)
    : QObject(parent)
    , m_installedAppSource(std::make_shared<platform::LinuxInstalledAppSource>())
{
    m_gracePeriodTimer.setInterval(kGraceTickInterval);
    connect(&m_gracePeriodTimer, &QTimer::timeout, this, &DistractingAppsManager::gracePeriodTick);
    loadSavedBundleIDs();
    startObservingActivations();
}

DistractingAppsManager::~DistractingAppsManager() = default;

void DistractingAppsManager::setFocusSessionStore(FocusSessionStore* store)
{
    m_focusSessionStore = store;
}

void DistractingAppsManager::setActiveGroupID(const std::optional<QUuid>& id)
{
    if (m_activeGroupID != id) {
        m_activeGroupID = id;
        emit activeGroupIDChanged();
    }
}

QSet<QString> DistractingAppsManager::effectiveDistractingBundleIDs() const
{
    if (m_activeGroupID && m_appGroupStore) {
        const QList<AppGroup>& groups = m_appGroupStore->groups();
        const qsizetype index = RecordList::indexOf(groups, *m_activeGroupID);
        if (index >= 0) {
            const QStringList& bundleIDs = groups.at(index).bundleIDs;
            return QSet<QString>(bundleIDs.cbegin(), bundleIDs.cend());
        }
    }
    // No group chosen, or it was deleted meanwhile.
    return m_distractingBundleIDs;
}

void DistractingAppsManager::loadSavedBundleIDs()
{
    QSet<QString> ids;
    if (const auto stored = Settings::instance().value(kStorageKey)) {
        const int type = stored->typeId();
        if (type == QMetaType::QStringList || type == QMetaType::QString) {
            for (const QString& id : stored->toStringList()) {
                if (!id.trimmed().isEmpty()) {
                    ids.insert(id.trimmed());
                }
            }
        } else {
            Log::write(QStringLiteral("⚠️ [Focus] Ignored the setting %1: not a list of application ids")
                           .arg(kStorageKey));
        }
    }
    if (ids != m_distractingBundleIDs) {
        m_distractingBundleIDs = ids;
        emit distractingBundleIDsChanged();
    }
}

void DistractingAppsManager::startObservingActivations()
{
    observe(platform::FrontmostAppMonitor::instance());
}

void DistractingAppsManager::observe(platform::FrontmostAppMonitor* monitor)
{
    if (m_monitor) {
        disconnect(m_monitor, nullptr, this, nullptr);
    }
    m_monitor = monitor;
    if (monitor) {
        connect(monitor, &platform::FrontmostAppMonitor::activated, this,
                &DistractingAppsManager::onActivated);
    }
}

void DistractingAppsManager::onActivated(const platform::AppIdentity& app)
{
    if (app.id.isEmpty()) {
        return;
    }
    // On Linux the "main bundle" is this process, whatever its windows map to.
    const bool ownProcess = app.pid != 0 && app.pid == QCoreApplication::applicationPid();
    handleAppActivation(ownProcess ? kOwnApplicationId : app.id, app.name.isEmpty() ? app.id : app.name);
}

void DistractingAppsManager::handleAppActivation(const QString& bundleID, const QString& appName)
{
    FocusSessionStore* store = m_focusSessionStore;
    if (!store || !store->currentSession() || store->currentSession()->isPaused ||
        bundleID == kOwnApplicationId || !effectiveDistractingBundleIDs().contains(bundleID)) {
        clearWarning();
        return;
    }
    if (m_currentlyWarnedBundleID == bundleID) {
        return; // the countdown already running goes on
    }
    startGracePeriod(bundleID, appName);
}

void DistractingAppsManager::startGracePeriod(const QString& bundleID, const QString& appName)
{
    m_gracePeriodTimer.stop();
    m_gracePeriodElapsed = 0;
    m_currentlyWarnedBundleID = bundleID;
    m_warnedAppName = appName;
    if (m_focusSessionStore) {
        m_focusSessionStore->setDistractionState(DistractionState::warning(appName, kGracePeriodDuration));
    }
    m_gracePeriodTimer.start();
}

void DistractingAppsManager::gracePeriodTick()
{
    if (!m_currentlyWarnedBundleID) {
        return;
    }
    ++m_gracePeriodElapsed;
    const int remaining = kGracePeriodDuration - m_gracePeriodElapsed;
    if (remaining > 0) {
        if (m_focusSessionStore) {
            m_focusSessionStore->setDistractionState(DistractionState::warning(m_warnedAppName, remaining));
        }
        return;
    }
    m_gracePeriodTimer.stop();
    m_currentlyWarnedBundleID.reset();
    if (m_focusSessionStore) {
        m_focusSessionStore->setDistractionState(DistractionState::distracted(m_warnedAppName));
    }
    if (m_focusSessionStore) {
        m_focusSessionStore->recordDistraction(m_warnedAppName);
    }
}

void DistractingAppsManager::clearWarning()
{
    m_gracePeriodTimer.stop();
    m_gracePeriodElapsed = 0;
    m_currentlyWarnedBundleID.reset();
    if (m_focusSessionStore) {
        m_focusSessionStore->setDistractionState(DistractionState::clear());
    }
}

void DistractingAppsManager::setInstalledAppSource(std::shared_ptr<const platform::InstalledAppSource> source)
{
    m_installedAppSource = std::move(source);
}

void DistractingAppsManager::setIsLoadingApps(bool loading)
{
    if (m_isLoadingApps != loading) {
        m_isLoadingApps = loading;
        emit isLoadingAppsChanged();
    }
}

void DistractingAppsManager::setInstalledApps(const QList<platform::InstalledApp>& apps)
{
    if (m_installedApps != apps) {
        m_installedApps = apps;
        emit installedAppsChanged();
    }
}

void DistractingAppsManager::loadInstalledApps()
{
    if (m_isLoadingApps) {
        return;
    }
    setIsLoadingApps(true);
    publishScan(QPointer<DistractingAppsManager>(this), m_installedAppSource);
}

QCoro::Task<> DistractingAppsManager::publishScan(QPointer<DistractingAppsManager> manager,
                                                  std::shared_ptr<const platform::InstalledAppSource> source)
{
    // The future is made before the co_await: GCC 12 copies a lambda with captures built inside a
    // co_await expression and destroys both copies, which released `source` once too often.
    QFuture<QList<platform::InstalledApp>> scan =
        runOnPool(*QThreadPool::globalInstance(), [source] { return source->scanInstalledApplications(); });
    const QList<platform::InstalledApp> apps = co_await scan;
    if (manager) {
        manager->setInstalledApps(apps);
    }
    if (manager) {
        manager->setIsLoadingApps(false);
    }
}

} // namespace lirn
