#pragma once

#include "ui/components/ViewContext.h"

#include <QString>

class QWidget;

namespace lirn {

struct Habit;
struct SidePanelId;

// Closes one side panel with its retract; an id that is not open changes nothing.
void closeSlidingPanel(const ViewContext& context, const QString& id);

// The habit side panels: their contents for the root view's routing, and the hand-overs between
// the detail and edit panels, which go through the side-panel switch (every open panel closes,
// the next opens once they have slid shut).
class HabitPanels
{
public:
    static QWidget* createHabit(const ViewContext& context);
    static QWidget* habitDetail(const ViewContext& context, const Habit& habit);

    // From the detail panel: "editHabit" for the habit, dismissed by closing it.
    static void openEditHabit(const ViewContext& context, const Habit& habit);
    // From the edit panel after a save: "habitDetail" for the saved habit, dismissed by closing it.
    static void openHabitDetail(const ViewContext& context, const Habit& habit);

private:
    static void open(const ViewContext& context, const SidePanelId& panel,
                     const std::function<QWidget*(const ViewContext&)>& build);
};

} // namespace lirn
