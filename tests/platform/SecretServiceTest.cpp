// Runs against a real Secret Service: gnome-keyring in a private D-Bus session (see with-keyring.sh).
#include "platform/QtKeychainSecretStore.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using lirn::platform::QtKeychainSecretStore;
using lirn::platform::SecretResult;
using lirn::platform::SecretStatus;

namespace {

SecretResult wait(QCoro::Task<SecretResult> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

TEST(SecretService, WritesReplacesReadsAndRemovesOneAccount)
{
    QtKeychainSecretStore store;
    QtKeychainSecretStore otherService(QStringLiteral("lirn-other"));
    ASSERT_EQ(wait(otherService.write(QStringLiteral("supabase.session"), "other")).status, SecretStatus::Ok);
    ASSERT_EQ(wait(store.write(QStringLiteral("pkce.code_verifier"), "untouched")).status, SecretStatus::Ok);

    EXPECT_EQ(wait(store.read(QStringLiteral("supabase.session"))).status, SecretStatus::NotFound);
    EXPECT_EQ(wait(store.write(QStringLiteral("supabase.session"), "first")).status, SecretStatus::Ok);
    const QByteArray binary("{\"a\":1}\0\xff\n", 10);
    EXPECT_EQ(wait(store.write(QStringLiteral("supabase.session"), binary)).status, SecretStatus::Ok);
    const SecretResult read = wait(store.read(QStringLiteral("supabase.session")));
    EXPECT_EQ(read.status, SecretStatus::Ok);
    EXPECT_EQ(read.data, binary);

    EXPECT_EQ(wait(store.remove(QStringLiteral("supabase.session"))).status, SecretStatus::Ok);
    EXPECT_EQ(wait(store.read(QStringLiteral("supabase.session"))).status, SecretStatus::NotFound);
    const SecretStatus again = wait(store.remove(QStringLiteral("supabase.session"))).status;
    EXPECT_TRUE(again == SecretStatus::Ok || again == SecretStatus::NotFound)
        << "removing nothing is harmless";

    EXPECT_EQ(wait(store.read(QStringLiteral("pkce.code_verifier"))).data, "untouched");
    EXPECT_EQ(wait(otherService.read(QStringLiteral("supabase.session"))).data, "other");
}
