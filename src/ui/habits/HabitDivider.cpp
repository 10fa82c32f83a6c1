/*
 * Paints a one-pixel-high strip that stretches horizontally, in the control fill colour, and
 * repaints it when the appearance changes.
 */
#include "ui/habits/HabitDivider.h"

#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

HabitDivider::HabitDivider(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void HabitDivider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::resolve(Theme::kControlFill));
}

} // namespace lirn
