#include "platform/QtKeychainSecretStore.h"
#include "core/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using lirn::platform::QtKeychainSecretStore;
using lirn::platform::SecretStatus;

// The shared test main points the session bus at a socket that does not exist: no secret service.
TEST(QtKeychainSecretStore, WithoutSecretServiceFailsPromptlyAndKeepsNoPlainTextCopy)
{
    lirn::LogCapture log;
    QtKeychainSecretStore store(QStringLiteral("lirn-test"), 20s);

    const auto write = QCoro::waitFor(store.write(QStringLiteral("probe"), "s3cret"));
    EXPECT_EQ(write.status, SecretStatus::Unavailable);
    const auto read = QCoro::waitFor(store.read(QStringLiteral("probe")));
    EXPECT_NE(read.status, SecretStatus::Ok) << "a plain-text fallback would have kept the secret";
    EXPECT_TRUE(read.data.isEmpty());
    const auto removal = QCoro::waitFor(store.remove(QStringLiteral("probe")));
    EXPECT_NE(removal.status, SecretStatus::Ok);

    EXPECT_TRUE(log.containsPrefix(QStringLiteral("⚠️ [Keychain] Could not write \"probe\"")));
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret")));
    }
}
