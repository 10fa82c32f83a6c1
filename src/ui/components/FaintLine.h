#pragma once

#include <QPen>

namespace lirn {

// A faint line on a card that must still be found (a chart's grid lines, the schedule's hours and
// days): the theme's faint line, one device pixel wide. Thinner, or straddling two pixel rows, it
// smears to a fraction of its colour and disappears.
QPen faintLinePen(qreal devicePixelRatio);
// The coordinate nearest to `at`, no further than `end`, that lies on the centre of a device pixel.
qreal onDevicePixel(qreal at, qreal end, qreal devicePixelRatio);

} // namespace lirn
