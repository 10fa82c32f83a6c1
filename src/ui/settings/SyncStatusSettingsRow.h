#pragma once

#include "sync/SyncStore.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace lirn {

class StyledLabel;
class SyncButton;

// Cloud sync in the settings: when the last cycle ended, and "Sync Now", which shows a spinner and
// "Syncing…" and cannot be pressed while a cycle runs. Follows the store as it changes.
class SyncStatusSettingsRow : public QWidget
{
    Q_OBJECT

public:
    explicit SyncStatusSettingsRow(SyncStore* syncStore, QWidget* parent = nullptr);

    // "Never synced", or "Last synced " and how long ago, as of now.
    static QString lastSyncedText(const std::optional<QDateTime>& lastSyncAt, const QDateTime& now);

    QString shownLastSyncedText() const;
    QAbstractButton* syncButton() const;
    // Starts a cycle when sync is on for this session; does nothing otherwise.
    void syncNow();

private:
    void refresh();

    QPointer<SyncStore> m_syncStore;
    StyledLabel* m_lastSynced;
    SyncButton* m_button;
};

} // namespace lirn
