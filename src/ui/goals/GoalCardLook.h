#pragma once

#include "model/AdaptiveColor.h"
#include "model/DueStatus.h"

namespace lirn {

// How a goal's card looks for its due status: the fill behind the row and the outline over it.
struct GoalCardLook
{
    AdaptiveColor background;
    AdaptiveColor border;
    double borderOpacity = 1;

    // The tint of a due-soon status or the card fill; red outlines for overdue (0.3) and for due
    // today or within a week (0.2), the hairline for anything else.
    static GoalCardLook forStatus(const DueStatus& status);

    bool operator==(const GoalCardLook&) const = default;
};

} // namespace lirn
