/*
 * Gives each test a placeholder UserSession and its stores. For the test's span it points the
 * shared DistractingAppsManager at that session's focus store, and TearDown resets the manager
 * because the singleton outlives every test. Tests build a ViewContext from the session, add
 * tasks, and read back the timer-window resize notifications that the spy captured. settle()
 * drains the shared write queue and then pumps events, so queued writes and the signals they cause
 * land before a test asserts.
 */
#pragma once

#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "session/UserSession.h"
#include "stores/AppGroupStore.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "stores/WriteQueue.h"
#include "support/FakeClock.h"
#include "support/FakeShellWindows.h"
#include "support/FakeSoundPlayer.h"
#include "ui/components/ViewContext.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace lirn::test {

// A signed-out session's stores on an in-memory database, with fake sound and shell windows,
// the test environment's fake clock, and a record of every "TimerWindowResize".
class FocusViewFixture : public ::testing::Test
{
protected:
    using Resize = std::tuple<bool, double, double>;

    void SetUp() override { DistractingAppsManager::shared().setFocusSessionStore(&focusStore()); }

    // Any running session is ended before settling, so its write drains while the session and its
    // stores still exist.
    void TearDown() override
    {
        if (session) {
            if (focusStore().currentSession()) {
                focusStore().endActiveSession();
            }
            settle();
        }
        // The singleton keeps the warning, the store pointer and the active group across tests, so
        // all three are cleared here; otherwise a later test would see a destroyed store.
        DistractingAppsManager& watch = DistractingAppsManager::shared();
        watch.clearWarning();
        watch.setFocusSessionStore(nullptr);
        watch.setActiveGroupID(std::nullopt);
    }

    // Pumps the event loop a fixed five times, so work that needs more turns than that is still
    // pending afterwards.
    static void settle()
    {
        WriteQueue::shared().drain();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // A reference dynamic_cast throws std::bad_cast if the installed clock is not a FakeClock.
    static FakeClock& clock() { return dynamic_cast<FakeClock&>(Clock::instance()); }

    FocusSessionStore& focusStore() const { return session->focusSessionStore(); }
    TaskStore& taskStore() const { return session->taskStore(); }

    ViewContext context()
    {
        ViewContext context;
        context.taskStore = &session->taskStore();
        context.habitStore = &session->habitStore();
        context.focusSessionStore = &session->focusSessionStore();
        context.appGroupStore = &session->appGroupStore();
        context.focusSessionPresetStore = &session->focusSessionPresetStore();
        // Each dismissPanel call from a view bumps the fixture's counter, and tests compare that
        // count.
        context.actions.dismissPanel = [this] { ++dismissals; };
        return context;
    }

    // Fails the test if the store rejects the task. It then returns the first listed task with
    // that title, so duplicate titles give the earliest match, and returns a default AppTask if
    // none matches.
    AppTask addTask(const QString& title, std::optional<AppTask::Priority> priority = std::nullopt)
    {
        EXPECT_TRUE(taskStore().addTask(title, priority, std::nullopt, std::nullopt, std::nullopt));
        for (const AppTask& task : taskStore().tasks()) {
            if (task.title == title) {
                return task;
            }
        }
        return {};
    }

    QList<Resize> resizes() const
    {
        QList<Resize> posted;
        // Each captured emission becomes a (bool, double, double) tuple, kept in emission order.
        for (const QList<QVariant>& args : resizeSpy) {
            posted.append({args[0].toBool(), args[1].toDouble(), args[2].toDouble()});
        }
        return posted;
    }

    FakeSoundPlayer sound;
    FakeShellWindows windows;
    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
    // The spy connects when the fixture is built, so it records only emissions during the current
    // test.
    QSignalSpy resizeSpy{&NotificationCenter::instance(), &NotificationCenter::timerWindowResize};
    int dismissals = 0;
};

} // namespace lirn::test
