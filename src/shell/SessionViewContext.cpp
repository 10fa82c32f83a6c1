#include "shell/SessionViewContext.h"

#include "analytics/AnalyticsStore.h"
#include "session/UserSession.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "sync/SyncStore.h"

namespace lirn {

ViewContext sessionViewContext(UserSession& session)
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

} // namespace lirn
