// One instance per user over real local sockets in a temporary runtime folder: the lock, the
// forwarding, and what the running instance does with malformed or oversized input.
#include "platform/InstanceGuard.h"

#include "core/LogCapture.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

using lirn::LogCapture;
using lirn::platform::InstanceGuard;
using Role = lirn::platform::InstanceGuard::Role;

using namespace std::chrono_literals;

namespace {

class InstanceGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        // QTemporaryDir is created owner-only, like $XDG_RUNTIME_DIR.
        ASSERT_EQ(primary.acquire(), Role::primary);
        ASSERT_TRUE(primary.listen());
    }

    // A later launch, in another thread: its forward() blocks until the primary answers, and the
    // primary answers from this thread's event loop.
    bool forwardFromSecondInstance(const QStringList& lines, std::chrono::milliseconds timeout = 5s)
    {
        const QString folder = runtime.path();
        std::future<bool> result = std::async(std::launch::async, [folder, lines, timeout] {
            InstanceGuard second(folder);
            return second.acquire() == Role::secondary && second.forward(lines, timeout);
        });
        EXPECT_TRUE(
            QTest::qWaitFor([&result] { return result.wait_for(0s) == std::future_status::ready; }, 10000));
        return result.get();
    }

    // Sends raw bytes as a client that does not follow the protocol, and waits until the primary
    // has hung up on it.
    void sendRaw(const QByteArray& bytes)
    {
        QLocalSocket client;
        client.connectToServer(primary.socketPath());
        ASSERT_TRUE(client.waitForConnected(2000));
        client.write(bytes);
        client.flush();
        EXPECT_TRUE(
            QTest::qWaitFor([&client] { return client.state() == QLocalSocket::UnconnectedState; }, 5000));
    }

    QTemporaryDir runtime;
    InstanceGuard primary{runtime.path()};
    LogCapture log;
};

} // namespace

TEST_F(InstanceGuardTest, ALaterLaunchHandsItsLinesToTheRunningInstance)
{
    QSignalSpy received(&primary, &InstanceGuard::linesReceived);
    ASSERT_TRUE(forwardFromSecondInstance({"lirn://auth-callback?code=abc", "", "https://example.com/ü"}));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(),
              (QStringList{"lirn://auth-callback?code=abc", "https://example.com/ü"}))
        << "empty lines are left out; text arrives as sent";
    EXPECT_TRUE(log.lines().isEmpty());

    InstanceGuard third(runtime.path());
    EXPECT_FALSE(third.forward({"two\nlines"})) << "a line break cannot be smuggled into the protocol";
}

TEST_F(InstanceGuardTest, OnlyOneInstanceHoldsTheLockAndANewOneTakesOverAfterIt)
{
    EXPECT_EQ(InstanceGuard(runtime.path()).acquire(), Role::secondary);
    EXPECT_TRUE(QFile::exists(primary.socketPath()));
    primary.close();
    EXPECT_FALSE(QFile::exists(primary.socketPath())) << "the socket file goes with the listener";

    {
        // A primary that crashed: no one listens. Forwarding gives up instead of hanging.
        EXPECT_FALSE(forwardFromSecondInstance({"lirn://x"}, 300ms));
    }
    QTemporaryDir other;
    auto first = std::make_unique<InstanceGuard>(other.path());
    ASSERT_EQ(first->acquire(), Role::primary);
    first.reset();
    InstanceGuard next(other.path());
    EXPECT_EQ(next.acquire(), Role::primary) << "the lock is released when its holder ends";

    // A socket file left by a crashed instance does not stop the next one from listening.
    QFile stale(next.socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(next.listen());
}

TEST_F(InstanceGuardTest, RunsUnguardedWithoutAPrivateRuntimeFolder)
{
    QTemporaryDir shared;
    QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther);
    for (const QString& folder : {shared.path(), QString(), QStringLiteral("relative/folder")}) {
        log.clear();
        InstanceGuard guard(folder);
        EXPECT_EQ(guard.acquire(), Role::unguarded) << folder.toStdString();
        EXPECT_FALSE(guard.listen());
        EXPECT_EQ(log.lines(), QStringList{"⚠️ [DeepLink] No private runtime folder; running without the "
                                           "single-instance check"});
    }
}

TEST_F(InstanceGuardTest, MalformedInputIsLoggedAndTheCompleteLinesStillArrive)
{
    primary.setClientTimeout(300ms);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList delivered;
        QString logged;
    };
    const QByteArray longLine(InstanceGuard::kMaxLineBytes + 1, 'a');
    QByteArray manyLines;
    for (int i = 0; i <= InstanceGuard::kMaxLines; ++i) {
        manyLines += "line" + QByteArray::number(i) + '\n';
    }
    QStringList firstLines;
    for (int i = 0; i < InstanceGuard::kMaxLines; ++i) {
        firstLines.append(QStringLiteral("line%1").arg(i));
    }
    const Case cases[] = {
        {"oversized line",
         "first\n" + longLine + "\n\n",
         {"first"},
         "⚠️ [DeepLink] A forwarded line is longer than 16384 bytes; the connection is dropped"},
        {"oversized without a line break",
         "first\n" + longLine,
         {"first"},
         "⚠️ [DeepLink] A forwarded line is longer than 16384 bytes; the connection is dropped"},
        {"not UTF-8",
         "bad \xff\xfe\nfine\n\n",
         {"fine"},
         "⚠️ [DeepLink] Ignored a forwarded line that is not UTF-8 text"},
        {"too many lines", manyLines + "\n", firstLines,
         "⚠️ [DeepLink] More than 32 forwarded lines; the connection is dropped"},
        {"never finished",
         "complete\npartial",
         {"complete"},
         "⚠️ [DeepLink] A forwarding connection did not finish in time; dropped"},
    };
    for (const Case& c : cases) {
        log.clear();
        QSignalSpy received(&primary, &InstanceGuard::linesReceived);
        sendRaw(c.bytes);
        ASSERT_EQ(received.count(), 1) << c.name;
        EXPECT_EQ(received.at(0).at(0).toStringList(), c.delivered) << c.name;
        EXPECT_EQ(log.lines(), QStringList{c.logged}) << c.name;
    }

    // Still serving after all that.
    EXPECT_TRUE(forwardFromSecondInstance({"lirn://after"}));
}
