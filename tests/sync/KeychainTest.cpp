#include "sync/Keychain.h"

#include "support/FakeSecretStore.h"

#include <gtest/gtest.h>

using lirn::keychainDelete;
using lirn::keychainLoad;
using lirn::keychainSave;
using lirn::platform::SecretStatus;
using lirn::test::FakeSecretStore;

TEST(Keychain, SavesReplacesLoadsAndDeletesOneAccount)
{
    FakeSecretStore store;
    store.put("other", "kept");
    EXPECT_FALSE(QCoro::waitFor(keychainLoad(store, lirn::kSessionAccount)).has_value());
    EXPECT_TRUE(QCoro::waitFor(keychainSave(store, lirn::kSessionAccount, "first")));
    EXPECT_TRUE(QCoro::waitFor(keychainSave(store, lirn::kSessionAccount, "second")));
    EXPECT_EQ(QCoro::waitFor(keychainLoad(store, lirn::kSessionAccount)), QByteArray("second"));
    EXPECT_TRUE(QCoro::waitFor(keychainDelete(store, lirn::kSessionAccount)));
    EXPECT_FALSE(QCoro::waitFor(keychainLoad(store, lirn::kSessionAccount)).has_value());
    QCoro::waitFor(keychainDelete(store, lirn::kSessionAccount));
    EXPECT_EQ(store.item("other"), QByteArray("kept"));
}

TEST(Keychain, EveryStoreFailureReadsAsAbsentAndReportsFailure)
{
    for (const SecretStatus failure :
         {SecretStatus::Unavailable, SecretStatus::Denied, SecretStatus::TimedOut}) {
        FakeSecretStore store;
        store.put(lirn::kSessionAccount, "stored");
        store.failWith(failure);
        EXPECT_FALSE(QCoro::waitFor(keychainLoad(store, lirn::kSessionAccount)).has_value()) << int(failure);
        EXPECT_FALSE(QCoro::waitFor(keychainSave(store, lirn::kSessionAccount, "new"))) << int(failure);
        EXPECT_FALSE(QCoro::waitFor(keychainDelete(store, lirn::kSessionAccount))) << int(failure);
        EXPECT_EQ(store.item(lirn::kSessionAccount), QByteArray("stored")) << int(failure);
    }
}
