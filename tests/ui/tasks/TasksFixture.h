/*
 * Gives each test a task store and a goal store on a database file in its own temporary directory,
 * plus a ViewContext whose panel actions only record their calls. Members initialise in
 * declaration order, so dir exists before db takes a path inside it, and both repositories share
 * that one db. The add helpers return the first item of the store's list, which the tests take to
 * be the item just added.
 */
#pragma once

#include "database/DatabaseManager.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/TaskFilterState.h"
#include "ui/components/ViewContext.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {

// Task and goal stores on a fresh database file, and panel actions that record their calls.
class TasksFixture : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::shared_ptr<DatabaseManager> db = std::make_shared<DatabaseManager>(dir.filePath("productivity.db"));
    TaskStore tasks{std::make_shared<TaskRepository>(db)};
    GoalStore goals{std::make_shared<GoalRepository>(db)};
    QList<AppTask> detailsShown;
    QList<QPointer<TaskFilterState>> filtersShown;
    int dismissals = 0;

    ViewContext context()
    {
        ViewContext context;
        context.taskStore = &tasks;
        context.goalStore = &goals;
        context.actions.showTaskDetail = [this](const AppTask& task) { detailsShown << task; };
        context.actions.showTaskFilter = [this](QPointer<TaskFilterState> filter) { filtersShown << filter; };
        context.actions.dismissPanel = [this] { ++dismissals; };
        return context;
    }

    AppTask addTask(const QString& title, std::optional<AppTask::Priority> priority = std::nullopt,
                    std::optional<QDateTime> due = std::nullopt, std::optional<QString> tag = std::nullopt,
                    std::optional<QUuid> goalId = std::nullopt)
    {
        // EXPECT rather than ASSERT, since gtest's fatal assertions compile only in functions
        // returning void.
        EXPECT_TRUE(tasks.addTask(title, priority, due, tag, goalId)) << title.toStdString();
        return tasks.tasks().first();
    }

    Goal addGoal(const QString& title, const QString& color = QStringLiteral("#3366CC"),
                 bool completed = false)
    {
        EXPECT_TRUE(goals.createGoal(title, std::nullopt, color, std::nullopt)) << title.toStdString();
        Goal goal = goals.goals().first();
        if (completed) {
            goal.isCompleted = true;
            EXPECT_TRUE(goals.updateGoal(goal));
        }
        // Read again from the store so the returned goal carries what was saved, including the
        // completed flag.
        return goals.goals().first();
    }

    // Linear scan by id; nullopt when no stored task has it, so callers assert before
    // dereferencing.
    std::optional<AppTask> stored(const QUuid& id) const
    {
        for (const AppTask& task : tasks.tasks()) {
            if (task.id == id) {
                return task;
            }
        }
        return std::nullopt;
    }

    // From now on every INSERT or UPDATE (operation) on the table fails, as a full disk would.
    void failOn(const QString& table, const QString& operation)
    {
        // The trigger is named after the table and operation, so a second call with the same pair
        // cannot create it and fails the assertion.
        ASSERT_TRUE(db->execute(
            QStringLiteral(
                "CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table, operation)));
    }

    // Runs the delayed steps that are due (at animation scale 0 all of them).
    static void settle()
    {
        // Several rounds cover steps that post further events; deferred deletes are sent
        // explicitly so objects passed to deleteLater are destroyed within settle.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

} // namespace lirn::test
