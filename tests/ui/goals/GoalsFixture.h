#pragma once

#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/Animations.h"
#include "ui/components/ViewContext.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {

// The goal and task stores on an in-memory database, a context whose panel actions record their
// calls, and the shared test clock (10:00 on Tuesday 10 February 2026 in New York), which a test
// may move and which is put back afterwards.
class GoalsFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        clock().set(UiTestEnvironment::now());
        Animations::setDurationScale(0);
    }

    static FakeClock& clock() { return dynamic_cast<FakeClock&>(Clock::instance()); }
    // Local midnight days from today, moved to the given hour.
    static QDateTime inDays(int days, int hour = 12)
    {
        return QDateTime(UiTestEnvironment::now().toLocalTime().date().addDays(days), QTime(hour, 0),
                         Qt::LocalTime)
            .toUTC();
    }

    ViewContext context()
    {
        ViewContext context;
        context.goalStore = &goals;
        context.taskStore = &tasks;
        context.actions.showEditGoal = [this](const Goal& goal) { edited << goal; };
        context.actions.dismissPanel = [this] { ++dismissals; };
        return context;
    }

    Goal addGoal(const QString& title, std::optional<QDateTime> dueDate = std::nullopt,
                 const QString& color = QStringLiteral("#007AFF"))
    {
        EXPECT_TRUE(goals.createGoal(title, std::nullopt, color, dueDate));
        return goals.goals().first();
    }

    Goal addCompletedGoal(const QString& title, const QDateTime& completedAt,
                          std::optional<QDateTime> dueDate = std::nullopt)
    {
        const Goal goal = addGoal(title, dueDate);
        EXPECT_TRUE(goals.modifyGoal(goal.id, [&](Goal& g) {
            g.isCompleted = true;
            g.completedAt = completedAt;
        }));
        return *find(goal.id);
    }

    AppTask addTask(const QString& title, const std::optional<QUuid>& goalId,
                    std::optional<AppTask::Priority> priority = std::nullopt,
                    std::optional<QDateTime> dueDate = std::nullopt)
    {
        EXPECT_TRUE(tasks.addTask(title, priority, dueDate, std::nullopt, goalId));
        return tasks.tasks().first();
    }

    std::optional<Goal> find(const QUuid& id) const
    {
        for (const Goal& goal : goals.goals()) {
            if (goal.id == id) {
                return goal;
            }
        }
        return std::nullopt;
    }

    // From now on every INSERT or UPDATE (operation) on the goals table fails, as a full disk would.
    void failGoalWrites(const QString& operation)
    {
        ASSERT_TRUE(db->execute(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %1 ON goals "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                    .arg(operation)));
    }
    void allowGoalWrites(const QString& operation)
    {
        ASSERT_TRUE(db->execute(QStringLiteral("DROP TRIGGER fail_%1").arg(operation)));
    }

    // Runs the timers that are due now (at animation scale 0, every step of a check-off).
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<DatabaseManager> db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    GoalStore goals{std::make_shared<GoalRepository>(db)};
    TaskStore tasks{std::make_shared<TaskRepository>(db)};
    QList<Goal> edited;
    int dismissals = 0;
};

} // namespace lirn::test
