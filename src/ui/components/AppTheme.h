#pragma once

#include "model/Appearance.h"

#include <QPalette>

namespace lirn {

// The application-wide look of standard widgets (buttons, labels, text fields) for an
// appearance; the shell's own painted colours resolve the appearance themselves.
class AppTheme
{
public:
    static QPalette paletteFor(Appearance appearance);
    // Gives the whole application the palette of an appearance.
    static void apply(Appearance appearance);
};

} // namespace lirn
