#pragma once

#include "ui/components/TextStyle.h"

#include <QFont>
#include <QStringList>

namespace lirn {

// The fonts of the whole interface, chosen once: JetBrains Mono (Debian's fonts-jetbrains-mono,
// with real Medium and SemiBold faces) for the monospaced design, DejaVu Sans Mono where it is
// missing; DejaVu Sans (fonts-dejavu-core) for the few texts with a design of their own. Sizes are
// pixels, so a view looks the same whatever the screen's DPI setting.
class Fonts
{
public:
    static constexpr char kMonospaced[] = "JetBrains Mono";
    static constexpr char kMonospacedFallback[] = "DejaVu Sans Mono";

    static QString family(FontDesign design);
    // The monospaced family among the installed ones.
    static QString monospacedFamily(const QStringList& installedFamilies);
    static QFont font(qreal pixelSize, QFont::Weight weight = QFont::Normal,
                      FontDesign design = FontDesign::monospaced);
};

} // namespace lirn
