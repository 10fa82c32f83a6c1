/*
 * Paints a rounded rectangle in its fill colour behind its children. The colour is resolved anew
 * on each paint, so it follows the current appearance.
 */
#include "ui/focus/FilledBox.h"

#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

FilledBox::FilledBox(const AdaptiveColor& fill, qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_cornerRadius(cornerRadius)
{
    Theme::repaintOnAppearanceChange(this);
}

void FilledBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no pen, the edge is the fill alone and does not grow the shape beyond rect().
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::resolve(m_fill));
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
}

} // namespace lirn
