#pragma once

#include "model/Records.h"

#include <QPointer>

#include <functional>

namespace lirn {

class TaskFilterState;

// The actions a view calls to open a side panel, and dismissPanel, with which a view inside a
// side panel closes its own. The root view sets the show actions, each panel's builder its
// dismissPanel. Every action does nothing until it is set, so a view shown anywhere else can call
// any of them; setting one to an empty function restores the no-op.
class PanelActions
{
public:
    std::function<void(const Habit&)> showHabitDetail = [](const Habit&) {};
    std::function<void()> showCreateHabit = [] {};
    std::function<void()> showAddTask = [] {};
    std::function<void(const AppTask&)> showTaskDetail = [](const AppTask&) {};
    // The filter belongs to the tasks section; the panel edits it in place.
    std::function<void(QPointer<TaskFilterState>)> showTaskFilter = [](QPointer<TaskFilterState>) {};
    std::function<void(const FocusSession&)> showFocusSessionDetail = [](const FocusSession&) {};
    std::function<void()> showAnalytics = [] {};
    std::function<void(const Goal&)> showEditGoal = [](const Goal&) {};
    std::function<void()> showFocusFilter = [] {};
    std::function<void()> dismissPanel = [] {};

    // Fills in the no-op for any action that was set to an empty function.
    void fillDefaults();
};

} // namespace lirn
