#pragma once

#include <QtGlobal>

class QBrush;
class QPainter;
class QRectF;

namespace lirn {

// An antialiased rounded rectangle filled with one brush. The painter's render hints are left as
// they were, so what the caller draws next looks as it would have without the fill.
void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush);

} // namespace lirn
