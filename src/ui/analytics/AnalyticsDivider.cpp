/*
 * Paints a faint rule one pixel high in the primary text colour at kOpacity, with m_padding empty
 * pixels above and below it. The fixed height of 1 + 2 × padding leaves exactly that room; for
 * example, a padding of 6 gives a height of 13 px.
 */
#include "ui/analytics/AnalyticsDivider.h"

#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

AnalyticsDivider::AnalyticsDivider(int verticalPadding, QWidget* parent)
    : QWidget(parent)
    , m_padding(verticalPadding)
{
    setFixedHeight(1 + 2 * verticalPadding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

QColor AnalyticsDivider::lineColor() const
{
    // The colour is resolved on each paint, so the repaint on an appearance change picks up the
    // new theme's text colour.
    return Theme::resolve(Theme::kPrimaryText, kOpacity);
}

void AnalyticsDivider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(QRect(0, m_padding, width(), 1), lineColor());
}

} // namespace lirn
