#pragma once

#include "ui/components/TextStyle.h"

#include <QFont>

namespace lirn {

// The fonts of the whole interface, chosen once: DejaVu Sans Mono and DejaVu Sans (Debian's
// fonts-dejavu-core). Sizes are pixels, so a view looks the same whatever the screen's DPI setting.
class Fonts
{
public:
    static QString family(FontDesign design);
    static QFont font(qreal pixelSize, QFont::Weight weight = QFont::Normal,
                      FontDesign design = FontDesign::monospaced);
};

} // namespace lirn
