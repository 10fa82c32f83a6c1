#pragma once

#include <QColor>

namespace lirn {

// Small text on a wash of its own hue (a chip, a pill, a badge, a banner) that lies on a row or a
// card which may be hovered or tinted itself: the text shade a step further from the wash, deeper
// in light and brighter in dark, so that it keeps 4.5:1 over both washes.
QColor textOnWash(const QColor& text);

} // namespace lirn
