#pragma once

#include "shell/UserAppSession.h"
#include "ui/dashboard/DashboardModeViews.h"
#include "ui/dashboard/DashboardSectionViews.h"
#include "ui/dashboard/SidePanelViews.h"

namespace lirn {

// The views the app hands the shell: the dashboard as every session's root view, and the focus
// timer overlay as the timer window's content.
class AppViews
{
public:
    static RootViewBuilder rootView();
    static TimerViewBuilder timerView();

    // The root view's parts, each area's views in place of the dashboard's stand-ins.
    static SidePanelViews panelViews();
    static DashboardModeViews modeViews();
    static DashboardSectionViews sectionViews();
};

} // namespace lirn
