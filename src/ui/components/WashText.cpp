#include "ui/components/WashText.h"

#include "model/Appearance.h"
#include "ui/components/Theme.h"

namespace lirn {

namespace {

// How far towards black (light) or white (dark) the shade moves: enough for a 0.12 wash over a
// hovered row.
constexpr qreal kDeeperInLight = 0.15;
constexpr qreal kBrighterInDark = 0.25;

} // namespace

QColor textOnWash(const QColor& text)
{
    const bool dark = currentAppearance() == Appearance::dark;
    QColor shade = Theme::blend(text, dark ? QColor(Qt::white) : QColor(Qt::black),
                                dark ? kBrighterInDark : kDeeperInLight);
    shade.setAlphaF(text.alphaF());
    return shade;
}

} // namespace lirn
