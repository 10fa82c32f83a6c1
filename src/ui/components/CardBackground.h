#pragma once

#include <QtGlobal>

class QPainter;
class QRectF;

namespace lirn {

// The cards' look: card fill in a rounded rectangle outlined by a 1 px hairline that sits inside it.
void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius);

} // namespace lirn
