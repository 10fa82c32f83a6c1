#pragma once

#include "model/AdaptiveColor.h"
#include "model/AppTask.h"

#include <QString>

namespace lirn {

// How a task's priority reads in the task lists, the forms and the timer's task rows: its name, and
// the colour of its chip (blue, orange, the danger red).
class PriorityLook
{
public:
    // "Low", "Medium", "High".
    static QString text(AppTask::Priority priority);
    static AdaptiveColor color(AppTask::Priority priority);
};

} // namespace lirn
