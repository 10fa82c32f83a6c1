// A process killed while it saves records never leaves a row pending without its sync-queue entry
// (such an edit would stay on this device for good).
#include "core/Clock.h"
#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "database/TaskRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

using namespace lirn;

namespace {

constexpr int kKills = 20;

// Runs in the forked child until it is killed: a new task, then an edit of it, over and over. A
// byte on started tells the parent that saving has begun.
[[noreturn]] void saveUntilKilled(const QString& path, int started)
{
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    auto db = std::make_shared<DatabaseManager>(path);
    const TaskRepository tasks(db);
    for (;;) {
        AppTask task;
        task.id = UuidText::create();
        task.title = QStringLiteral("Written while killed");
        task.createdAt = Clock::now();
        task.updatedAt = task.createdAt;
        tasks.save(task);
        task.isCompleted = true;
        tasks.save(task);
        if (started >= 0) {
            const char byte = 1;
            (void)!::write(started, &byte, 1);
            ::close(std::exchange(started, -1));
        }
    }
}

qint64 pendingWithoutQueueEntry(DatabaseManager& db)
{
    qint64 count = 0;
    for (const QString& table : DatabaseManager::entityTables()) {
        const QList<SqlRow> rows =
            db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE sync_status = 'pending'\n"
                                    "AND id NOT IN (SELECT record_id FROM sync_queue WHERE table_name = ?)")
                         .arg(table),
                     {table});
        count += rows.value(0).integer(QStringLiteral("n")).value_or(-1);
    }
    return count;
}

} // namespace

TEST(KilledWriterTest, NoPendingRowIsLeftWithoutItsQueueEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("productivity.db"));
    DatabaseManager(path).close(); // the schema is in place before the first writer starts
    for (int kill = 0; kill < kKills; ++kill) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(started[0]);
            saveUntilKilled(path, started[1]);
        }
        ::close(started[1]);
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1) << "the writer started";
        ::close(started[0]);
        // Somewhere in the middle of a save, at a different point each time.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 1700 * (kill % 7)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        DatabaseManager db(path);
        EXPECT_EQ(pendingWithoutQueueEntry(db), 0) << "after kill " << kill;
    }
}
