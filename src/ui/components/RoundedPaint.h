#pragma once

#include <QtGlobal>

class QBrush;
class QPainter;
class QPen;
class QRectF;

namespace lirn {

// An antialiased rounded rectangle, filled with one brush or outlined with one pen (the pen's line
// centred on the rectangle's edge: inset the rectangle by half the width to keep it inside). The
// painter's pen, brush and render hints are left as they were, so what the caller draws next looks
// as it would have without them.
void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush);
void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QPen& pen);
// Fills rect where it lies inside the rounded rectangle well: a row's tint that follows the
// rounded corners of the well it sits in wherever it reaches them.
void fillInsideRoundedRect(QPainter& painter, const QRectF& rect, const QRectF& well, qreal radius,
                           const QBrush& brush);

} // namespace lirn
