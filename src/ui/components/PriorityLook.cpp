#include "ui/components/PriorityLook.h"

#include "ui/components/Theme.h"

namespace lirn {

namespace {

constexpr AdaptiveColor kLowPriorityBlue{{0.251, 0.502, 0.690, 1}, {0.188, 0.439, 0.627, 1}};
constexpr AdaptiveColor kMediumPriorityOrange{{0.753, 0.439, 0.188, 1}, {0.627, 0.314, 0.125, 1}};

} // namespace

QString PriorityLook::text(AppTask::Priority priority)
{
    const QString raw = rawValue(priority);
    return raw.left(1).toUpper() + raw.mid(1);
}

AdaptiveColor PriorityLook::color(AppTask::Priority priority)
{
    switch (priority) {
    case AppTask::Priority::low:
        return kLowPriorityBlue;
    case AppTask::Priority::medium:
        return kMediumPriorityOrange;
    case AppTask::Priority::high:
        return Theme::kDangerText;
    }
    return Theme::kDangerText;
}

} // namespace lirn
