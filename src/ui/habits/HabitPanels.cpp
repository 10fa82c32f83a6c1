/*
 * Builds the contents of the habit side panels and opens the detail and edit panels through the
 * context's sliding-panel manager. open gives each panel a copy of the caller's context whose
 * dismissPanel closes that same panel by id. It also puts off building the widget to a factory
 * that the manager calls. Without a manager in the context, opening and closing do nothing.
 */
#include "ui/habits/HabitPanels.h"

#include "model/Habit.h"
#include "shell/SlidingPanelWindowManager.h"
#include "ui/components/SidePanelId.h"
#include "ui/habits/CreateHabitSheet.h"
#include "ui/habits/EditHabitSheet.h"
#include "ui/habits/HabitDetailView.h"

namespace lirn {

void closeSlidingPanel(const ViewContext& context, const QString& id)
{
    if (context.sidePanels) {
        context.sidePanels->closePanel(id, true);
    }
}

QWidget* HabitPanels::createHabit(const ViewContext& context)
{
    return new CreateHabitSheet(context);
}

QWidget* HabitPanels::habitDetail(const ViewContext& context, const Habit& habit)
{
    return new HabitDetailView(context, habit);
}

void HabitPanels::openEditHabit(const ViewContext& context, const Habit& habit)
{
    // The habit is captured by value because the factory can run after the caller's reference is
    // gone.
    open(context, SidePanels::editHabit,
         [habit](const ViewContext& panelContext) { return new EditHabitSheet(panelContext, habit); });
}

void HabitPanels::openHabitDetail(const ViewContext& context, const Habit& habit)
{
    open(context, SidePanels::habitDetail,
         [habit](const ViewContext& panelContext) { return new HabitDetailView(panelContext, habit); });
}

void HabitPanels::open(const ViewContext& context, const SidePanelId& panel,
                       const std::function<QWidget*(const ViewContext&)>& build)
{
    SlidingPanelWindowManager* sidePanels = context.sidePanels;
    if (!sidePanels) {
        return;
    }
    ViewContext panelContext = context;
    const QString id = panel.name();
    panelContext.actions.dismissPanel = [context, id] { closeSlidingPanel(context, id); };
    // build and panelContext are copied into the factory, so it stays usable after open returns.
    sidePanels->showPanel(id, panel.width, [build, panelContext] { return build(panelContext); });
}

} // namespace lirn
