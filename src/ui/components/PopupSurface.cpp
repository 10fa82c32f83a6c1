#include "ui/components/PopupSurface.h"

#include "ui/components/PanelShape.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

// Strongest at the body's edge, gone at the shadow's depth.
constexpr qreal kShadowStrength = 0.22;

QRect shadowRect(const QRect& body, int step)
{
    return body.translated(0, step).adjusted(-1, 0, 1, 0);
}

} // namespace

QMargins PopupSurface::shadowMargins()
{
    return QMargins(1, 0, 1, kShadowDepth);
}

QMargins PopupSurface::contentMargins()
{
    return shadowMargins() + QMargins(kOutlineWidth, kOutlineWidth, kOutlineWidth, kOutlineWidth);
}

QRect PopupSurface::bodyRect(const QRect& window)
{
    return window.marginsRemoved(shadowMargins());
}

void PopupSurface::paint(QPainter& painter, const QRect& window)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRect body = bodyRect(window);
    const QColor ground = Theme::resolve(Theme::kPanelBackground);
    // What the mask leaves of the corners' edge pixels blends with the panel, as on screen.
    painter.fillRect(window, ground);
    for (int step = kShadowDepth; step >= 1; --step) {
        const qreal share = kShadowStrength * (kShadowDepth + 1 - step) / (kShadowDepth + 1);
        painter.setBrush(Theme::blend(ground, Qt::black, share));
        painter.drawRoundedRect(QRectF(shadowRect(body, step)), kCornerRadius, kCornerRadius);
    }
    painter.setBrush(Theme::resolve(Theme::kCardFill));
    painter.setPen(QPen(outline(), kOutlineWidth));
    const qreal half = kOutlineWidth / 2.0;
    painter.drawRoundedRect(QRectF(body).adjusted(half, half, -half, -half), kCornerRadius, kCornerRadius);
    painter.restore();
}

QColor PopupSurface::outline()
{
    return Theme::resolve(Theme::kControlOutline, 0.6);
}

QRegion PopupSurface::shape(const QSize& window)
{
    const QRect body = bodyRect(QRect(QPoint(0, 0), window));
    const auto rounded = [](const QRect& rect) {
        return PanelShape::region(rect.size(), kCornerRadius, PanelShape::AllCorners)
            .translated(rect.topLeft());
    };
    return rounded(body) | rounded(shadowRect(body, kShadowDepth));
}

} // namespace lirn
