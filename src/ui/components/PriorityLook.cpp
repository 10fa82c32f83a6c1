#include "ui/components/PriorityLook.h"

#include "ui/components/Theme.h"

namespace lirn {

QString PriorityLook::text(AppTask::Priority priority)
{
    const QString raw = rawValue(priority);
    return raw.left(1).toUpper() + raw.mid(1);
}

AdaptiveColor PriorityLook::color(AppTask::Priority priority)
{
    switch (priority) {
    // Small text on a wash of itself: the text shades, as the screens' blue and orange fall short.
    case AppTask::Priority::low:
        return Theme::kBlueText;
    case AppTask::Priority::medium:
        return Theme::kAmberText;
    case AppTask::Priority::high:
        return Theme::kDangerText;
    }
    return Theme::kDangerText;
}

} // namespace lirn
