#pragma once

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "database/FocusSessionRepository.h"
#include "database/HabitCompletionRepository.h"
#include "model/Habit.h"
#include "session/UserSession.h"
#include "shell/ShellFixture.h"
#include "stores/HabitStore.h"
#include "support/FakeClock.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/ViewContext.h"

#include <QList>

#include <memory>

namespace lirn::test {

// A signed-out session's habit store on an in-memory database beside the shell's side panels, the
// panel actions recorded, and the clock of the view tests (10:00 on Tuesday, 10 February 2026),
// which a test may move and which is put back afterwards.
class HabitsFixture : public ShellFixture
{
protected:
    void TearDown() override
    {
        setNow(UiTestEnvironment::now());
        ShellFixture::TearDown();
    }

    HabitStore& store() const { return session->habitStore(); }

    ViewContext context()
    {
        ViewContext context;
        context.habitStore = &store();
        context.sidePanels = &sidePanels;
        context.windowManager = &windows;
        context.actions.showHabitDetail = [this](const Habit& habit) { detailRequests.append(habit); };
        context.actions.showCreateHabit = [this] { ++createRequests; };
        context.actions.dismissPanel = [this] { ++dismissals; };
        return context;
    }

    // Written through the store, which puts each new habit first: the list ends up in the order of
    // the names given.
    QList<Habit> addHabits(const QStringList& names, qint64 weeklyGoal = 5)
    {
        QList<Habit> habits;
        for (auto name = names.crbegin(); name != names.crend(); ++name) {
            habits.prepend(addHabit(*name, weeklyGoal));
        }
        return habits;
    }

    Habit addHabit(const QString& name, qint64 weeklyGoal = 5, const QDateTime& createdAt = Clock::now())
    {
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = name;
        habit.color = HabitColor::teal;
        habit.targetFocusSeconds = 1800;
        habit.weeklyFrequencyGoal = weeklyGoal;
        habit.createdAt = createdAt;
        habit.updatedAt = createdAt;
        EXPECT_TRUE(store().createHabit(habit)) << name.toStdString();
        return habit;
    }

    // A completion at noon of the day, by hand or from a focus session, written behind the store.
    void completeOn(const Habit& habit, const QDate& day, bool automatic = false)
    {
        const QDateTime noon = DayCalendar::startOfDay(day).addSecs(12 * 3600);
        EXPECT_TRUE(completions.addCompletion(habit.id, noon,
                                              automatic ? std::optional(QUuid::createUuid()) : std::nullopt));
        store().setCompletionVersion(store().completionVersion() + 1);
    }

    // An ended focus session of the habit that started at the given time.
    void addFocus(const Habit& habit, qint64 seconds, const QDateTime& start)
    {
        FocusSession focus;
        focus.id = QUuid::createUuid();
        focus.title = QStringLiteral("Focus");
        focus.startTime = start;
        focus.endTime = start.addSecs(seconds);
        focus.duration = double(seconds);
        focus.habitId = habit.id;
        focus.updatedAt = start;
        EXPECT_TRUE(focusSessions.save(focus));
    }

    // From now on every statement of the kind on the table fails, as on a full disk.
    void failOn(const QString& table, const QString& operation)
    {
        ASSERT_TRUE(session->db()->execute(
            QStringLiteral(
                "CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table, operation)));
    }

    QStringList openPanels() const { return sidePanels.activeWindowIds(); }

    static void setNow(const QDateTime& now) { dynamic_cast<FakeClock&>(Clock::instance()).set(now); }

    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
    HabitCompletionRepository completions{session->db()};
    FocusSessionRepository focusSessions{session->db()};
    QList<Habit> detailRequests;
    int createRequests = 0;
    int dismissals = 0;
};

} // namespace lirn::test
