#pragma once

#include <QtGlobal>

class QScrollArea;
class QWidget;

namespace lirn {

// A vertical scroll area without frame or scroll bars whose content shows the panel behind it.
QScrollArea* clearScrollArea(QWidget* content, QWidget* parent);

// Keeps what scrolls inside a rounded rectangle of the area's size. A mask rather than a graphics
// effect: these lists sit in views that fade with an effect of their own, and Qt does not draw an
// effect inside another one.
void clipToRoundedRect(QScrollArea* scroll, qreal radius);

} // namespace lirn
