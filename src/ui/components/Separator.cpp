#include "ui/components/Separator.h"

#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

Separator::Separator(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

Separator::Separator(const AdaptiveColor& color, QWidget* parent)
    : Separator(parent)
{
    m_color = color;
}

void Separator::setOpacity(qreal opacity)
{
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    update();
}

void Separator::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::resolve(m_color, m_opacity));
}

} // namespace lirn
