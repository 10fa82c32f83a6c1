#include "ui/components/PanelActions.h"

namespace lirn {

namespace {

template<typename... Args> void keepCallable(std::function<void(Args...)>& action)
{
    if (!action) {
        action = [](Args...) {};
    }
}

} // namespace

void PanelActions::fillDefaults()
{
    keepCallable(showHabitDetail);
    keepCallable(showCreateHabit);
    keepCallable(showAddTask);
    keepCallable(showTaskDetail);
    keepCallable(showTaskFilter);
    keepCallable(showFocusSessionDetail);
    keepCallable(showAnalytics);
    keepCallable(showEditGoal);
    keepCallable(showFocusFilter);
    keepCallable(dismissPanel);
}

} // namespace lirn
