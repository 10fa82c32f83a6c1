// Speed of the local database on a file, the way the stores and the sync engine use it.
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "database/FocusSessionRepository.h"
#include "database/TaskRepository.h"
#include "database/Transaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace lirn;

namespace {

constexpr int kSavedTasks = 10'000;
constexpr int kListedTasks = 10'000;
constexpr int kReorderedTasks = 1'000;
constexpr int kInitialSyncRows = 50'000;
constexpr int kFocusSessions = 20'000;
constexpr int kHabits = 10;

AppTask makeTask(int index)
{
    AppTask task;
    task.id = UuidText::create();
    task.title = QStringLiteral("Task %1").arg(index);
    task.priority = AppTask::Priority(index % 3);
    task.projectTag = QStringLiteral("project");
    task.createdAt = Clock::now().addMSecs(index);
    task.updatedAt = task.createdAt;
    task.sortOrder = index;
    return task;
}

// What the task store does for one save.
void saveTask(TaskRepository& tasks, const AppTask& task)
{
    const bool saved = tasks.fetchById(task.id) ? tasks.update(task) : tasks.insert(task);
    if (saved) {
        tasks.db().enqueueForSync(QStringLiteral("tasks"), UuidText::format(task.id));
    }
}

QList<QUuid> seedTasks(TaskRepository& tasks, int count)
{
    QList<QUuid> ids;
    for (int i = 0; i < count; ++i) {
        const AppTask task = makeTask(i);
        tasks.insert(task);
        ids.append(task.id);
    }
    return ids;
}

// Rows written in one statement each, so seeding takes no noticeable time.
void seedRows(DatabaseManager& db, const QString& insertSelect, int count)
{
    db.execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)\n") +
            insertSelect,
        {qint64(count)});
}

void setPerItem(benchmark::State& state, int items)
{
    state.counters["per_item"] = benchmark::Counter(
        double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveTasks(benchmark::State& state)
{
    std::unique_ptr<FileDatabase> file;
    for (auto _ : state) {
        state.PauseTiming();
        file = std::make_unique<FileDatabase>(); // the previous one goes while the clock is stopped
        TaskRepository tasks(file->db);
        QList<AppTask> batch;
        for (int i = 0; i < kSavedTasks; ++i) {
            batch.append(makeTask(i));
        }
        state.ResumeTiming();
        for (const AppTask& task : batch) {
            saveTask(tasks, task);
        }
    }
    setPerItem(state, kSavedTasks);
}

void BM_FetchAllTasks(benchmark::State& state)
{
    FileDatabase file;
    TaskRepository tasks(file.db);
    seedTasks(tasks, kListedTasks);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tasks.fetchAll());
    }
    setPerItem(state, kListedTasks);
}

void BM_ReorderTasks(benchmark::State& state)
{
    FileDatabase file;
    TaskRepository tasks(file.db);
    QList<QUuid> ids = seedTasks(tasks, kReorderedTasks);
    for (auto _ : state) {
        std::reverse(ids.begin(), ids.end());
        tasks.updateSortOrders(ids);
    }
    setPerItem(state, kReorderedTasks);
}

void BM_MarkAllPendingForInitialSync(benchmark::State& state)
{
    FileDatabase file;
    DatabaseManager& db = *file.db;
    const int half = kInitialSyncRows / 2;
    seedRows(db,
             QStringLiteral("INSERT INTO tasks (id, title, created_at, updated_at, sync_status)\n"
                            "SELECT printf('T%08d', i), 'task', '2026-01-01T00:00:00.000Z', "
                            "'2026-01-01T00:00:00.000Z', 'synced' FROM n"),
             half);
    seedRows(db,
             QStringLiteral(
                 "INSERT INTO focus_sessions (id, title, start_time, created_at, updated_at, sync_status)\n"
                 "SELECT printf('S%08d', i), 'session', '2026-01-01T00:00:00.000Z', "
                 "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z', 'synced' FROM n"),
             kInitialSyncRows - half);
    for (auto _ : state) {
        state.PauseTiming();
        db.execute(QStringLiteral("DELETE FROM sync_queue"));
        state.ResumeTiming();
        db.markAllPendingForInitialSync();
    }
    setPerItem(state, kInitialSyncRows);
}

// kFocusSessions ended sessions spread over kHabits habits and the last 200 days.
struct FocusFixture
{
    FileDatabase file;
    FocusSessionRepository sessions{file.db};
    QList<QUuid> habits;

    FocusFixture()
    {
        for (int i = 0; i < kHabits; ++i) {
            habits.append(UuidText::create());
        }
        const QDateTime now = Clock::now();
        Transaction transaction(*file.db);
        for (int i = 0; i < kFocusSessions; ++i) {
            FocusSession session;
            session.id = UuidText::create();
            session.title = QStringLiteral("Session %1").arg(i);
            session.startTime = now.addSecs(-qint64(i) * 864);
            session.endTime = session.startTime.addSecs(1500);
            session.duration = 1500;
            session.distractionTimeSeconds = i % 120;
            session.habitId = habits[i % kHabits];
            session.updatedAt = *session.endTime;
            sessions.insert(session);
        }
        transaction.commit();
    }
};

void BM_FocusSecondsForHabitOnDay(benchmark::State& state)
{
    FocusFixture fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.sessions.focusSecondsForHabitOnDay(fixture.habits.first()));
    }
}

void BM_TotalFocusSecondsForHabit(benchmark::State& state)
{
    FocusFixture fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.sessions.totalFocusSecondsForHabit(fixture.habits.first()));
    }
}

} // namespace

// Wall-clock time: the callers wait for the disk as much as for the processor.
BENCHMARK(BM_SaveTasks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FetchAllTasks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReorderTasks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MarkAllPendingForInitialSync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FocusSecondsForHabitOnDay)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TotalFocusSecondsForHabit)->Unit(benchmark::kMicrosecond)->UseRealTime();
