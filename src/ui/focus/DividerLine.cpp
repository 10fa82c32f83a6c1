/*
 * Paints a 1 px high strip in the control fill, resolving the colour anew on each paint.
 */
#include "ui/focus/DividerLine.h"

#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

DividerLine::DividerLine(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    Theme::repaintOnAppearanceChange(this);
}

void DividerLine::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::resolve(Theme::kControlFill));
}

} // namespace lirn
