#pragma once

#include "platform/FrontmostAppMonitor.h"
#include "platform/InstalledApp.h"
#include "platform/InstalledAppSource.h"
#include "stores/AppGroupStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace lirn {

class FocusSessionStore;

// The watch over distracting applications during a focus session, one for the whole process.
// When a distracting application comes to the front of a running, unpaused session it warns
// with a 5 s countdown in the session's distraction state; when the user is still there after
// 5 s, the session records a distraction. Distracting means: in the app group chosen for the
// session, or, without one, in the settings list "distractingAppBundleIDs". It also holds the
// list of installed applications that app groups are built from. Main thread only.
class DistractingAppsManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kGracePeriodDuration = 5;
    static constexpr std::chrono::milliseconds kGraceTickInterval{1000};
    // This application's own id: switching to it never warns.
    static const QString kOwnApplicationId;
    static const QString kStorageKey;

    static DistractingAppsManager& shared();

    // Reads the default set and follows the installed frontmost-application monitor.
    explicit DistractingAppsManager(QObject* parent = nullptr);
    ~DistractingAppsManager() override;

    // Installed applications, sorted by name; empty until the first scan has finished.
    const QList<platform::InstalledApp>& installedApps() const { return m_installedApps; }
    bool isLoadingApps() const { return m_isLoadingApps; }
    const QSet<QString>& distractingBundleIDs() const { return m_distractingBundleIDs; }

    // The store whose running session is watched; held weakly. Set by the shell per user session.
    FocusSessionStore* focusSessionStore() const { return m_focusSessionStore; }
    void setFocusSessionStore(FocusSessionStore* store);
    // The store in which the chosen app group is looked up. Set by the shell per user session;
    // the user session owns it.
    AppGroupStore* appGroupStore() const { return m_appGroupStore; }
    void setAppGroupStore(AppGroupStore* store) { m_appGroupStore = store; }
    // The app group chosen for the running session; none means the default set.
    const std::optional<QUuid>& activeGroupID() const { return m_activeGroupID; }
    void setActiveGroupID(const std::optional<QUuid>& id);

    // The ids that count as distracting now (worked out anew at each switch).
    QSet<QString> effectiveDistractingBundleIDs() const;
    void loadSavedBundleIDs();
    // Follows the installed monitor (platform::FrontmostAppMonitor::instance()), if any.
    void startObservingActivations();
    // Follows this monitor instead of the one followed so far.
    void observe(platform::FrontmostAppMonitor* monitor);

    void handleAppActivation(const QString& bundleID, const QString& appName);
    void startGracePeriod(const QString& bundleID, const QString& appName);
    // One second of the countdown; the grace timer calls it.
    void gracePeriodTick();
    void clearWarning();

    const std::optional<QString>& currentlyWarnedBundleID() const { return m_currentlyWarnedBundleID; }
    int gracePeriodElapsed() const { return m_gracePeriodElapsed; }
    bool isGracePeriodRunning() const { return m_gracePeriodTimer.isActive(); }

    // Starts a scan of the installed applications unless one runs; the result arrives later.
    void loadInstalledApps();
    // Where the scan looks (tests); the Linux source by default.
    void setInstalledAppSource(std::shared_ptr<const platform::InstalledAppSource> source);

signals:
    void installedAppsChanged();
    void isLoadingAppsChanged();
    void distractingBundleIDsChanged();
    void activeGroupIDChanged();

private:
    void onActivated(const platform::AppIdentity& app);
    void setIsLoadingApps(bool loading);
    void setInstalledApps(const QList<platform::InstalledApp>& apps);
    static QCoro::Task<> publishScan(QPointer<DistractingAppsManager> manager,
                                     std::shared_ptr<const platform::InstalledAppSource> source);

    QList<platform::InstalledApp> m_installedApps;
    bool m_isLoadingApps = false;
    QSet<QString> m_distractingBundleIDs;
    QPointer<FocusSessionStore> m_focusSessionStore;
    QPointer<AppGroupStore> m_appGroupStore;
    std::optional<QUuid> m_activeGroupID;
    QPointer<platform::FrontmostAppMonitor> m_monitor;
    QTimer m_gracePeriodTimer;
    std::optional<QString> m_currentlyWarnedBundleID;
    QString m_warnedAppName;
    int m_gracePeriodElapsed = 0;
    std::shared_ptr<const platform::InstalledAppSource> m_installedAppSource;
};

} // namespace lirn
