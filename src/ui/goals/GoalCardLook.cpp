/*
 * Maps a goal's due status to its card fill and outline: the status's own tint, or the card fill
 * when it has none, and a red outline only for overdue, due-today and soon.
 */
#include "ui/goals/GoalCardLook.h"

#include "ui/components/Theme.h"

namespace lirn {

GoalCardLook GoalCardLook::forStatus(const DueStatus& status)
{
    GoalCardLook look{status.backgroundTint().value_or(Theme::kCardFill), Theme::kHairline, 1};
    switch (status.kind) {
    case DueStatus::Kind::overdue:
        look.border = Theme::kDangerRed;
        look.borderOpacity = 0.3;
        break;
    case DueStatus::Kind::dueToday:
    case DueStatus::Kind::soon:
        look.border = Theme::kDangerRed;
        look.borderOpacity = 0.2;
        break;
    case DueStatus::Kind::later:
    case DueStatus::Kind::none:
        break;
    }
    return look;
}

} // namespace lirn
