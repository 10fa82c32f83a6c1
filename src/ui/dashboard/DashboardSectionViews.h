#pragma once

#include "ui/components/ViewContext.h"

#include <functional>

class QWidget;

namespace lirn {

// The contents of the dashboard's four sections; each area registers its own. Unset, a section
// is empty.
struct DashboardSectionViews
{
    using Build = std::function<QWidget*(const ViewContext&)>;

    Build goals;
    Build habits;
    Build tasks;
    Build focusSessions;
};

} // namespace lirn
