#include "AnalyticsTestDatabase.h"

#include "analytics/AnalyticsHistoryWorker.h"
#include "analytics/AnalyticsStore.h"
#include "core/LogCapture.h"
#include "core/UuidText.h"

#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using namespace lirn;
using namespace lirn::test;
using namespace std::chrono_literals;

namespace {

// A base before the database fixture, so that the folder exists when the database opens in it.
struct DatabaseFolder
{
    QTemporaryDir dir;
};

class AnalyticsHistoryWorkerTest : protected DatabaseFolder, public AnalyticsTestDatabase
{
protected:
    AnalyticsHistoryWorkerTest()
        : AnalyticsTestDatabase(dir.filePath(QStringLiteral("productivity.db")))
    {}

    void SetUp() override
    {
        for (int n = 1; n <= 5; ++n) {
            habits.append(addHabit(n, QStringLiteral("Habit %1").arg(n)));
        }
    }

    // The store's worker, started with no pause after a commit.
    AnalyticsHistoryWorker& startWorker()
    {
        store.startHistoryWorker();
        AnalyticsHistoryWorker& worker = *store.historyWorker();
        worker.setPause(0ms);
        return worker;
    }

    // Runs the main thread's events until the worker holds the figures of the database as it is.
    std::shared_ptr<const AnalyticsHistory> waitForCurrentHistory(const AnalyticsHistoryWorker& worker)
    {
        for (int i = 0; i < 1000; ++i) {
            if (auto ready = worker.historyAt(*repo.historyStamp())) {
                return ready;
            }
            QTest::qWait(5);
        }
        return nullptr;
    }

    static void waitOn(QSemaphore& semaphore)
    {
        for (int i = 0; i < 1000 && !semaphore.tryAcquire(); ++i) {
            QTest::qWait(5);
        }
    }

    // Sessions, completions and tasks at random over the last year and a half, with every kind of
    // row the figures must leave out or treat specially.
    void addRandomRows(QRandomGenerator& random, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int day = -int(random.bounded(random.bounded(4u) == 0 ? 500u : 40u));
            const QDateTime when = at(day, int(random.bounded(24u)), int(random.bounded(60u)));
            const QString habitId = randomHabitId(random);
            switch (random.bounded(3u)) {
            case 0:
                addSession({when, random.bounded(5u) == 0 ? 0.0 : double(random.bounded(1u, 7200u)),
                            random.bounded(3u) == 0 ? qint64(random.bounded(9000u)) : 0,
                            random.bounded(4u) == 0 ? std::nullopt : std::optional(habitId),
                            random.bounded(10u) != 0, random.bounded(10u) == 0});
                break;
            case 1:
                // Some rows from before the day key, one now and then dated tomorrow.
                addCompletion(habitId,
                              random.bounded(5u) == 0
                                  ? std::nullopt
                                  : std::optional(key(random.bounded(30u) == 0 ? 1 : day)),
                              when, random.bounded(10u) == 0);
                break;
            default:
                addTask(random.bounded(3u) != 0, when.addDays(-3), when, std::nullopt,
                        random.bounded(10u) == 0);
            }
        }
    }

    QString randomHabitId(QRandomGenerator& random) const
    {
        return UuidText::format(habits[int(random.bounded(quint32(habits.size())))].id);
    }

    // The store's whole-history figures against a fresh computation, each streak against the
    // query for that habit alone.
    void expectFreshFigures(const QString& context)
    {
        SCOPED_TRACE(context.toStdString());
        const AnalyticsHistory fresh = repo.history();
        EXPECT_EQ(store.lifetimeFocusSeconds(), fresh.lifetimeNetFocusSeconds);
        EXPECT_EQ(store.lifetimeHabitCompletions(), fresh.lifetimeCompletionCount);
        EXPECT_EQ(store.activeDaysCount(), fresh.activeDayCount);
        EXPECT_EQ(store.bestFocusWeekdayName(), fresh.bestFocusWeekdayName);
        std::map<QUuid, StreakLengths> shown;
        for (const StreakData& streak : store.streaks()) {
            shown[streak.habitId] = {streak.currentStreak, streak.longestStreak};
        }
        for (const Habit& habit : habits) {
            const StreakLengths expected = repo.streakLengths(habit.id);
            const auto streak = shown.find(habit.id);
            if (expected.current < 1) {
                EXPECT_EQ(streak, shown.end()) << habit.name.toStdString();
            } else {
                ASSERT_NE(streak, shown.end()) << habit.name.toStdString();
                EXPECT_EQ(streak->second, expected) << habit.name.toStdString();
            }
        }
    }

    QList<Habit> habits;
    AnalyticsStore store{std::make_shared<AnalyticsRepository>(db, Qt::Sunday)};
};

} // namespace

TEST_F(AnalyticsHistoryWorkerTest, RandomHistoriesGiveTheFiguresOfAFreshComputation)
{
    AnalyticsHistoryWorker& worker = startWorker();
    for (quint32 seed = 1; seed <= 8; ++seed) {
        QRandomGenerator random(seed);
        addRandomRows(random, 150);
        const std::shared_ptr<const AnalyticsHistory> ready = waitForCurrentHistory(worker);
        ASSERT_TRUE(ready) << "seed " << seed;
        EXPECT_EQ(*ready, repo.history()) << "seed " << seed;

        const long holders = ready.use_count();
        store.load(habits);
        EXPECT_EQ(ready.use_count(), holders + 1)
            << "seed " << seed << ": the store took the worker's figures";
        expectFreshFigures(QStringLiteral("seed %1").arg(seed));

        // Days later with nothing written: the same figures serve, the streaks measured anew.
        clock->set(localTime(2025, 6, 19 + int(seed % 3), 9, 0));
        store.load(habits);
        expectFreshFigures(QStringLiteral("seed %1, %2 days on").arg(seed).arg(1 + seed % 3));
        clock->set(localTime(2025, 6, 18, 15, 0));
    }
}

TEST_F(AnalyticsHistoryWorkerTest, AWriteDuringAComputationNeverLeavesStaleFigures)
{
    completeOn(UuidText::format(habits[0].id), -1);
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> holdNext = true;
    store.startHistoryWorker();
    AnalyticsHistoryWorker& worker = *store.historyWorker();
    worker.setBeforeReadForTesting([&] {
        if (holdNext.exchange(false)) {
            entered.release();
            release.acquire();
        }
    });
    worker.setPause(0ms);
    QSignalSpy published(&worker, &AnalyticsHistoryWorker::historyComputed);
    waitOn(entered);
    ASSERT_TRUE(worker.isComputing());

    completeOn(UuidText::format(habits[0].id), 0);
    store.load(habits);
    EXPECT_EQ(store.lifetimeHabitCompletions(), 2);
    EXPECT_EQ(store.streaks().value(0).currentStreak, 2);
    expectFreshFigures(QStringLiteral("while the worker reads"));

    release.release();
    const std::shared_ptr<const AnalyticsHistory> ready = waitForCurrentHistory(worker);
    ASSERT_TRUE(ready);
    EXPECT_EQ(*ready, repo.history());
    EXPECT_EQ(published.count(), 1) << "the computation that began before the write was dropped";
    store.load(habits);
    expectFreshFigures(QStringLiteral("after the worker has read again"));
}

TEST_F(AnalyticsHistoryWorkerTest, WritesFromAnotherThreadAmidComputationsNeverLeaveStaleFigures)
{
    AnalyticsHistoryWorker& worker = startWorker();
    // Longer computations, so that writes land in the middle of them.
    worker.setBeforeReadForTesting([] { std::this_thread::sleep_for(2ms); });
    QRandomGenerator random(42);
    for (int round = 0; round < 40; ++round) {
        // As the focus sessions' write queue does: the main connection, from its own thread.
        const quint32 seed = random.generate();
        std::thread writer([this, seed] {
            QRandomGenerator rows(seed);
            addRandomRows(rows, 1 + int(rows.bounded(3u)));
        });
        writer.join();
        QTest::qWait(int(random.bounded(8u)));
        store.load(habits);
        expectFreshFigures(QStringLiteral("round %1").arg(round));
    }
    ASSERT_TRUE(waitForCurrentHistory(worker));
    EXPECT_EQ(*waitForCurrentHistory(worker), repo.history());
}

TEST_F(AnalyticsHistoryWorkerTest, StopWaitsForTheComputationAndClosesTheReader)
{
    AnalyticsHistoryWorker& worker = startWorker();
    ASSERT_TRUE(waitForCurrentHistory(worker)) << "the reader is open";

    QSemaphore entered;
    std::atomic<bool> mainOpenAtEnd = false;
    worker.setBeforeReadForTesting([&] {
        entered.release();
        std::this_thread::sleep_for(100ms);
        mainOpenAtEnd = db->isOpen();
    });
    completeOn(UuidText::format(habits[0].id), 0);
    waitOn(entered);
    ASSERT_TRUE(worker.isComputing());

    LogCapture log;
    QSignalSpy published(&worker, &AnalyticsHistoryWorker::historyComputed);
    store.stopHistoryWorker();
    EXPECT_FALSE(worker.isComputing());
    EXPECT_TRUE(mainOpenAtEnd) << "the computation ended before stop returned";
    EXPECT_TRUE(log.containsPrefix("✅ [DB:" + db->path() +
                                   "] Closed read-only on thread: com.lirn.analytics.history"));

    // Nothing more: no result, no reaction to later writes.
    completeOn(UuidText::format(habits[1].id), 0);
    QTest::qWait(50);
    EXPECT_FALSE(worker.isComputing());
    EXPECT_EQ(published.count(), 0);
    EXPECT_FALSE(worker.historyAt(*repo.historyStamp()));
    store.load(habits);
    EXPECT_EQ(store.lifetimeHabitCompletions(), 2);
}

TEST_F(AnalyticsHistoryWorkerTest, AFailedReadPublishesNothing)
{
    addSession({at(-1, 9), 600});
    AnalyticsHistoryWorker& worker = startWorker();
    ASSERT_TRUE(waitForCurrentHistory(worker));

    LogCapture log;
    // The session pass names this index, so its statement no longer prepares on any connection.
    // A schema change alone leaves the figures as they were; the session after it does not.
    exec(QStringLiteral("DROP INDEX idx_focus_sessions_ended"));
    addSession({at(-2, 9), 900});
    for (int i = 0; i < 200 && !log.contains(QStringLiteral(
                                   "❌ [Analytics] History not read in the background: a statement failed"));
         ++i) {
        QTest::qWait(5);
    }
    EXPECT_TRUE(
        log.contains(QStringLiteral("❌ [Analytics] History not read in the background: a statement failed")));
    QTest::qWait(20);
    EXPECT_FALSE(worker.isComputing());
    EXPECT_FALSE(worker.historyAt(*repo.historyStamp())) << "no zeros passed off as the history";
}

using AnalyticsHistoryWorkerInMemory = AnalyticsTestDatabase;

TEST_F(AnalyticsHistoryWorkerInMemory, ADatabaseInMemoryIsNeverReadInTheBackground)
{
    AnalyticsStore store(std::make_shared<AnalyticsRepository>(db, Qt::Sunday));
    store.startHistoryWorker();
    AnalyticsHistoryWorker& worker = *store.historyWorker();
    worker.setPause(0ms);
    QSignalSpy published(&worker, &AnalyticsHistoryWorker::historyComputed);
    addSession({at(-1, 9), 600});
    QTest::qWait(30);
    EXPECT_FALSE(worker.isComputing());
    EXPECT_EQ(published.count(), 0);
    store.load({});
    EXPECT_EQ(store.lifetimeFocusSeconds(), 600);
}
