#include "ui/components/ShellPalette.h"

#include "ui/components/Theme.h"

namespace lirn {

AdaptiveColor ShellPalette::panel()
{
    return Theme::kPanelBackground;
}

AdaptiveColor ShellPalette::primaryText()
{
    return Theme::kPrimaryText;
}

AdaptiveColor ShellPalette::secondary()
{
    return Theme::kSecondaryText;
}

QColor ShellPalette::toQColor(const Rgba& rgba)
{
    return Theme::toQColor(rgba);
}

QColor ShellPalette::resolve(const AdaptiveColor& color, double opacity)
{
    return Theme::resolve(color, opacity);
}

} // namespace lirn
