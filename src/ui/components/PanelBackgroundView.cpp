#include "ui/components/PanelBackgroundView.h"

#include "ui/components/RoundedCorners.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

PanelBackgroundView::PanelBackgroundView(int corners, QWidget* parent)
    : QWidget(parent)
    , m_corners(corners)
{
    Theme::repaintOnAppearanceChange(this);
}

int PanelBackgroundView::cornersFor(bool showHandle)
{
    return showHandle ? RoundedCorners::allCorners & ~RoundedCorners::topRight : RoundedCorners::allCorners;
}

void PanelBackgroundView::setCorners(int corners)
{
    if (corners != m_corners) {
        m_corners = corners;
        update();
    }
}

QRect PanelBackgroundView::surfaceRect() const
{
    return rect().adjusted(kLeadingInset, 0, 0, 0);
}

void PanelBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedCorners{kCornerRadius, m_corners}.path(surfaceRect()),
                     Theme::resolve(Theme::kPanelBackground));
}

} // namespace lirn
