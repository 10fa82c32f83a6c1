#include "ui/dashboard/SidePanelViews.h"

#include "model/AppTask.h"
#include "model/FocusSession.h"
#include "model/Goal.h"
#include "model/Habit.h"
#include "ui/components/SidePanelFrame.h"

#include <optional>

namespace lirn {

namespace {

QWidget* emptyPanel(const QString& title, const ViewContext& context)
{
    return new SidePanelFrame(title, std::nullopt, context.actions.dismissPanel);
}

SidePanelViews::Plain plainStub(const QString& title)
{
    return [title](const ViewContext& context) { return emptyPanel(title, context); };
}

template<typename Record> SidePanelViews::ForRecord<Record> recordStub(const QString& title)
{
    return [title](const ViewContext& context, const Record&) { return emptyPanel(title, context); };
}

} // namespace

SidePanelViews SidePanelViews::stubs()
{
    SidePanelViews views;
    views.habitDetail = recordStub<Habit>(QObject::tr("Habit"));
    views.createHabit = plainStub(QObject::tr("New Habit"));
    views.addTask = plainStub(QObject::tr("New Task"));
    views.taskDetail = recordStub<AppTask>(QObject::tr("Task"));
    views.taskFilter = [](const ViewContext& context, QPointer<TaskFilterState>) {
        return emptyPanel(QObject::tr("Filter Tasks"), context);
    };
    views.sessionDetail = recordStub<FocusSession>(QObject::tr("Focus Session"));
    views.analytics = plainStub(QObject::tr("Analytics"));
    views.editGoal = recordStub<Goal>(QObject::tr("Edit Goal"));
    views.focusFilter = plainStub(QObject::tr("Filter Sessions"));
    views.addGoal = plainStub(QObject::tr("New Goal"));
    views.startFocusSession = [](const ViewContext& context, std::function<void()>) {
        return emptyPanel(QObject::tr("Start Focus Session"), context);
    };
    return views;
}

} // namespace lirn
