#include "shell/ShellPalette.h"

namespace lirn {

AdaptiveColor ShellPalette::panel()
{
    return AdaptiveColor::dynamic(0.035, 0.035, 0.043, 1, 0.957, 0.957, 0.961);
}

AdaptiveColor ShellPalette::primaryText()
{
    return AdaptiveColor::dynamic(0.98, 0.98, 0.98, 1, 0.035, 0.035, 0.043);
}

AdaptiveColor ShellPalette::secondary()
{
    return AdaptiveColor::dynamic(0.631, 0.631, 0.667, 1, 0.443, 0.443, 0.478);
}

QColor ShellPalette::toQColor(const Rgba& rgba)
{
    return QColor::fromRgbF(float(rgba.r), float(rgba.g), float(rgba.b), float(rgba.a));
}

QColor ShellPalette::resolve(const AdaptiveColor& color, double opacity)
{
    const Rgba rgba = color.resolved(currentAppearance());
    return toQColor(rgba.withAlpha(rgba.a * opacity));
}

} // namespace lirn
