#include "sync/SyncStore.h"

namespace lirn {

SyncStore::SyncStore(QObject* parent)
    : QObject(parent)
{}

void SyncStore::setIsSyncing(bool syncing)
{
    if (m_isSyncing == syncing) {
        return;
    }
    m_isSyncing = syncing;
    emit isSyncingChanged();
}

void SyncStore::setLastSyncAt(const std::optional<QDateTime>& instant)
{
    if (m_lastSyncAt == instant) {
        return;
    }
    m_lastSyncAt = instant;
    emit lastSyncAtChanged();
}

void SyncStore::setIsEnabled(bool enabled)
{
    if (m_isEnabled == enabled) {
        return;
    }
    m_isEnabled = enabled;
    emit isEnabledChanged();
}

void SyncStore::setSyncAction(SyncAction action)
{
    m_syncAction = std::move(action);
    emit syncActionChanged();
}

void SyncStore::enable(const std::optional<QDateTime>& lastSyncAt, SyncAction action)
{
    setLastSyncAt(lastSyncAt);
    setSyncAction(std::move(action));
    setIsEnabled(true);
}

} // namespace lirn
