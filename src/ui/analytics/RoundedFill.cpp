/*
 * Paints its whole rectangle as one antialiased rounded shape in an adaptive colour scaled by a
 * fixed opacity, resolving the colour against the current appearance at each paint and repainting
 * when the appearance changes.
 */
#include "ui/analytics/RoundedFill.h"

#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

RoundedFill::RoundedFill(const AdaptiveColor& color, qreal cornerRadius, qreal opacity, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_cornerRadius(cornerRadius)
    , m_opacity(opacity)
{
    Theme::repaintOnAppearanceChange(this);
}

QColor RoundedFill::fillColor() const
{
    return Theme::resolve(m_color, m_opacity);
}

void RoundedFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(shape, fillColor());
}

} // namespace lirn
