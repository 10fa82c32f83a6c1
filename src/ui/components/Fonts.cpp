#include "ui/components/Fonts.h"

namespace lirn {

QString Fonts::family(FontDesign design)
{
    return design == FontDesign::monospaced ? QStringLiteral("DejaVu Sans Mono")
                                            : QStringLiteral("DejaVu Sans");
}

QFont Fonts::font(qreal pixelSize, QFont::Weight weight, FontDesign design)
{
    QFont font(family(design));
    font.setStyleHint(design == FontDesign::monospaced ? QFont::Monospace : QFont::SansSerif);
    // Qt takes whole pixels; the few half sizes round to the nearer one.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(weight);
    return font;
}

} // namespace lirn
