// What the tasks section costs: building it and painting it for the first time, and its refresh
// and repaint after a check-off, over stores on a file database with 300 tasks (a third completed,
// with goals, due dates and tags) and 20 goals.
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "support/TempSettings.h"
#include "ui/tasks/TasksSectionView.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace lirn;

namespace {

constexpr int kTasks = 300;
constexpr int kTaskGoals = 20;

struct TasksBenchFixture
{
    test::TempSettings settings;
    FileDatabase file;
    std::shared_ptr<TaskRepository> taskRepo = std::make_shared<TaskRepository>(file.db);
    std::shared_ptr<GoalRepository> goalRepo = std::make_shared<GoalRepository>(file.db);
    TaskStore tasks{taskRepo};
    GoalStore goals{goalRepo};

    TasksBenchFixture()
    {
        const QDateTime now = Clock::now();
        QList<QUuid> goalIds;
        for (int g = 0; g < kTaskGoals; ++g) {
            Goal goal;
            goal.id = UuidText::create();
            goal.title = QStringLiteral("Goal %1").arg(g);
            goal.color = QStringLiteral("#3B82F6");
            goal.sortOrder = g;
            goal.createdAt = goal.updatedAt = now;
            goalRepo->insert(goal);
            goalIds << goal.id;
        }
        const QStringList tags{QStringLiteral("Work"), QStringLiteral("home"), QStringLiteral("health")};
        for (int t = 0; t < kTasks; ++t) {
            AppTask task;
            task.id = UuidText::create();
            task.title = QStringLiteral("Task %1 with a title long enough to wrap onto a second line").arg(t);
            task.isCompleted = t % 3 == 0;
            task.priority = allPriorities().value(t % 3);
            task.dueDate = now.addSecs(3600LL * (t % 120 - 24));
            task.projectTag = tags.value(t % 4);
            if (t % 2 == 0) {
                task.goalId = goalIds[t % kTaskGoals];
            }
            task.sortOrder = t;
            task.createdAt = task.updatedAt = now;
            taskRepo->insert(task);
        }
        tasks.load();
        goals.setGoals(goalRepo->fetchAll());
    }

    ViewContext context()
    {
        ViewContext context;
        context.taskStore = &tasks;
        context.goalStore = &goals;
        return context;
    }
};

TasksBenchFixture& tasksFixture()
{
    static TasksBenchFixture shared;
    return shared;
}

void BM_TasksSectionBuildAndFirstPaint(benchmark::State& state)
{
    TasksBenchFixture& f = tasksFixture();
    for (auto _ : state) {
        TasksSectionView section(f.context());
        section.resize(352, 700);
        benchmark::DoNotOptimize(section.grab());
    }
}
BENCHMARK(BM_TasksSectionBuildAndFirstPaint)->Unit(benchmark::kMillisecond);

// The store's write is left out: the toggle is stored with the section not listening, then the
// section refreshes (the task leaves the list, the eleventh moves in) and repaints.
void BM_TasksSectionRefreshAfterCheckOff(benchmark::State& state)
{
    TasksBenchFixture& f = tasksFixture();
    TasksSectionView section(f.context());
    section.resize(352, 700);
    section.grab();
    for (auto _ : state) {
        {
            const QSignalBlocker quiet(&f.tasks);
            f.tasks.toggleCompletion(f.tasks.incompleteTasks().first().id);
        }
        // What the event loop does between two clicks: the rows and wrappers let go are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto start = std::chrono::steady_clock::now();
        section.refresh();
        benchmark::DoNotOptimize(section.grab());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_TasksSectionRefreshAfterCheckOff)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

} // namespace
