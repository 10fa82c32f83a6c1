#include "ui/components/RoundedFill.h"

#include "ui/components/CardBackground.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

RoundedFill::RoundedFill(const AdaptiveColor& color, qreal cornerRadius, qreal opacity, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_cornerRadius(cornerRadius)
    , m_opacity(opacity)
{
    Theme::repaintOnAppearanceChange(this);
}

void RoundedFill::setColor(const AdaptiveColor& color, qreal opacity)
{
    m_color = color;
    m_opacity = opacity;
    update();
}

QColor RoundedFill::fillColor() const
{
    return Theme::resolve(m_color, m_opacity);
}

RoundedFill* RoundedFill::card(qreal cornerRadius, QWidget* parent)
{
    auto* card = new RoundedFill(Theme::kCardFill, cornerRadius, 1, parent);
    card->m_card = true;
    return card;
}

void RoundedFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_card) {
        paintCardBackground(painter, rect(), m_cornerRadius);
        return;
    }
    const qreal radius = m_cornerRadius < 0 ? std::min(width(), height()) / 2.0 : m_cornerRadius;
    fillRoundedRect(painter, QRectF(rect()), radius, fillColor());
}

} // namespace lirn
