#pragma once

#include "model/AdaptiveColor.h"

#include <QColor>

namespace lirn {

// The colours of the shell's windows, resolved for the appearance chosen in the settings.
class ShellPalette
{
public:
    // The panel colour shared by the main panel, its handle and the side panels.
    static AdaptiveColor panel();
    static AdaptiveColor primaryText();
    // The secondary grey of the handle's chevron.
    static AdaptiveColor secondary();

    static QColor toQColor(const Rgba& rgba);
    // The colour for the current appearance, its opacity multiplied by the given one.
    static QColor resolve(const AdaptiveColor& color, double opacity = 1.0);
};

} // namespace lirn
