#include "sync/SyncStore.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lirn;

TEST(SyncStoreTest, StartsDisabledAndIdle)
{
    const SyncStore store;
    EXPECT_FALSE(store.isSyncing());
    EXPECT_FALSE(store.lastSyncAt());
    EXPECT_FALSE(store.isEnabled());
    EXPECT_FALSE(store.syncAction());
}

TEST(SyncStoreTest, SettersNotifyOnlyOnRealChanges)
{
    SyncStore store;
    QSignalSpy syncing(&store, &SyncStore::isSyncingChanged);
    QSignalSpy last(&store, &SyncStore::lastSyncAtChanged);
    QSignalSpy enabled(&store, &SyncStore::isEnabledChanged);

    store.setIsSyncing(false);
    store.setLastSyncAt(std::nullopt);
    store.setIsEnabled(false);
    EXPECT_EQ(syncing.count() + last.count() + enabled.count(), 0);

    store.setIsSyncing(true);
    store.setIsSyncing(true);
    EXPECT_EQ(syncing.count(), 1);

    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1'740'816'930'250, QTimeZone::utc());
    store.setLastSyncAt(instant);
    // The same instant in another zone is no change.
    store.setLastSyncAt(instant.toTimeZone(QTimeZone("America/New_York")));
    EXPECT_EQ(last.count(), 1);
    store.setLastSyncAt(std::nullopt);
    EXPECT_EQ(last.count(), 2);
}

TEST(SyncStoreTest, EnableSetsLastSyncThenActionThenEnabled)
{
    SyncStore store;
    QStringList order;
    QObject::connect(&store, &SyncStore::lastSyncAtChanged, [&] { order << "lastSyncAt"; });
    QObject::connect(&store, &SyncStore::syncActionChanged, [&] { order << "syncAction"; });
    QObject::connect(&store, &SyncStore::isEnabledChanged, [&] { order << "isEnabled"; });
    int calls = 0;
    const QDateTime stored = QDateTime::fromMSecsSinceEpoch(1'740'816'930'250, QTimeZone::utc());

    store.enable(stored, [&calls] { ++calls; });

    EXPECT_EQ(order, (QStringList{"lastSyncAt", "syncAction", "isEnabled"}));
    EXPECT_EQ(store.lastSyncAt(), stored);
    EXPECT_TRUE(store.isEnabled());
    ASSERT_TRUE(store.syncAction());
    store.syncAction()();
    EXPECT_EQ(calls, 1);

    // An action always notifies: two actions cannot be compared.
    QSignalSpy action(&store, &SyncStore::syncActionChanged);
    store.setSyncAction(store.syncAction());
    EXPECT_EQ(action.count(), 1);
}
