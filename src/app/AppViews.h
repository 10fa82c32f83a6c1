#pragma once

#include "shell/UserAppSession.h"

namespace lirn {

// The views the app hands the shell: the dashboard as every session's root view.
class AppViews
{
public:
    static RootViewBuilder rootView();
};

} // namespace lirn
