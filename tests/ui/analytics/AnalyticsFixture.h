#pragma once

#include "analytics/AnalyticsStore.h"
#include "session/UserSession.h"
#include "shell/SessionViewContext.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {

// A placeholder session's stores in memory, handed to the views as the side panel's host does,
// and a count of the analytics loads.
class AnalyticsFixture : public ::testing::Test
{
protected:
    ViewContext context()
    {
        ViewContext context = sessionViewContext(*session);
        context.actions.dismissPanel = [this] { ++dismissCount; };
        return context;
    }

    AnalyticsStore& analytics() { return session->analyticsStore(); }

    Habit addHabit(const QString& name)
    {
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = name;
        habit.weeklyFrequencyGoal = 7;
        EXPECT_TRUE(session->habitStore().createHabit(habit));
        return session->habitStore().habits().last();
    }

    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
    int dismissCount = 0;
    QSignalSpy loads{&session->analyticsStore(), &AnalyticsStore::loadCompleted};
};

} // namespace lirn::test
