#pragma once

#include "model/Records.h"
#include "ui/components/ViewContext.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace lirn {

class TaskFilterState;

// The content of each side panel, one builder per kind. Each gets the context whose dismissPanel
// closes that panel. Until an area registers its view, a panel is its titled frame, empty.
struct SidePanelViews
{
    using Plain = std::function<QWidget*(const ViewContext&)>;
    template<typename Record> using ForRecord = std::function<QWidget*(const ViewContext&, const Record&)>;

    ForRecord<Habit> habitDetail;
    Plain createHabit;
    Plain addTask;
    ForRecord<AppTask> taskDetail;
    std::function<QWidget*(const ViewContext&, QPointer<TaskFilterState>)> taskFilter;
    // Also the summary of a session that has just stopped.
    ForRecord<FocusSession> sessionDetail;
    Plain analytics;
    ForRecord<Goal> editGoal;
    Plain focusFilter;
    Plain addGoal;
    // onSessionStart: run by the sheet once it has started a session.
    std::function<QWidget*(const ViewContext&, std::function<void()> onSessionStart)> startFocusSession;

    // Every panel as its empty, titled frame.
    static SidePanelViews stubs();
};

} // namespace lirn
