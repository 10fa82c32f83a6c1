#pragma once

#include "analytics/AnalyticsStore.h"
#include "session/UserSession.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "sync/SyncStore.h"
#include "ui/components/ViewContext.h"

namespace lirn::test {

// A view context holding a session's stores, as the root view hands them down; no window
// services and no-op actions.
inline ViewContext sessionViewContext(UserSession& session)
{
    ViewContext context;
    context.taskStore = &session.taskStore();
    context.habitStore = &session.habitStore();
    context.focusSessionStore = &session.focusSessionStore();
    context.goalStore = &session.goalStore();
    context.analyticsStore = &session.analyticsStore();
    context.syncStore = &session.syncStore();
    context.appGroupStore = &session.appGroupStore();
    context.focusSessionPresetStore = &session.focusSessionPresetStore();
    return context;
}

} // namespace lirn::test
