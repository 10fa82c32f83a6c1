#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace lirn {

// What the settings show of sync for the current session: whether it is on, whether a cycle runs,
// when the last successful cycle ended, and the action that syncs at once. Main thread only; every
// setter but setSyncAction notifies only on a real change.
class SyncStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSyncing READ isSyncing WRITE setIsSyncing NOTIFY isSyncingChanged)
    Q_PROPERTY(
        std::optional<QDateTime> lastSyncAt READ lastSyncAt WRITE setLastSyncAt NOTIFY lastSyncAtChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)

public:
    using SyncAction = std::function<void()>;

    explicit SyncStore(QObject* parent = nullptr);

    bool isSyncing() const { return m_isSyncing; }
    void setIsSyncing(bool syncing);

    const std::optional<QDateTime>& lastSyncAt() const { return m_lastSyncAt; }
    void setLastSyncAt(const std::optional<QDateTime>& instant);

    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool enabled);

    const SyncAction& syncAction() const { return m_syncAction; }
    // Always notifies: actions cannot be compared.
    void setSyncAction(SyncAction action);

    // Sync has started for a signed-in user: the stored last sync, the action, then enabled.
    void enable(const std::optional<QDateTime>& lastSyncAt, SyncAction action);

signals:
    void isSyncingChanged();
    void lastSyncAtChanged();
    void isEnabledChanged();
    void syncActionChanged();

private:
    bool m_isSyncing = false;
    std::optional<QDateTime> m_lastSyncAt;
    bool m_isEnabled = false;
    SyncAction m_syncAction;
};

} // namespace lirn
