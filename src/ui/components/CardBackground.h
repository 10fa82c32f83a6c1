#pragma once

#include <QColor>

class QPainter;
class QRectF;

namespace lirn {

// The cards' look: card fill in a rounded rectangle outlined by a 1 px hairline that sits inside it.
void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius);
// The same look in two layers, for a card whose content must lie between its fill and its outline
// (CardOutline draws the outline over the content). The outline is the hairline unless a colour
// is given.
void paintCardFill(QPainter& painter, const QRectF& rect, qreal cornerRadius);
void paintCardOutline(QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color = {});

} // namespace lirn
