#pragma once

#include "shell/UserAppSession.h"

namespace lirn {

// The views the app hands the shell: the dashboard as every session's root view, and the focus
// timer overlay as the timer window's content.
class AppViews
{
public:
    static RootViewBuilder rootView();
    static TimerViewBuilder timerView();
};

} // namespace lirn
