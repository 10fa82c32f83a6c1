#include "ui/components/EdgeFade.h"

#include "ui/components/Theme.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace lirn {

namespace {

// The surface at each depth: clear at the inner side, full over the outermost few pixels, so that
// what lies at the very edge is gone (all but gone under a translucent surface).
QLinearGradient surfaceShare(Qt::Edge edge, const QRectF& rect, const QColor& color)
{
    QPointF inner;
    QPointF outer;
    switch (edge) {
    case Qt::LeftEdge:
        inner = rect.topRight(), outer = rect.topLeft();
        break;
    case Qt::RightEdge:
        inner = rect.topLeft(), outer = rect.topRight();
        break;
    case Qt::TopEdge:
        inner = rect.bottomLeft(), outer = rect.topLeft();
        break;
    case Qt::BottomEdge:
        inner = rect.topLeft(), outer = rect.bottomLeft();
        break;
    }
    QColor clear = color;
    clear.setAlpha(0);
    QLinearGradient gradient(inner, outer);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.9, color);
    gradient.setColorAt(1, color);
    return gradient;
}

} // namespace

EdgeFade::EdgeFade(Qt::Edge edge, Surface surface, QWidget* parent)
    : QWidget(parent)
    , m_edge(edge)
    , m_surface(std::move(surface))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::repaintOnAppearanceChange(this);
}

void EdgeFade::placeOver(const QRect& area, int depth)
{
    const bool across = m_edge == Qt::LeftEdge || m_edge == Qt::RightEdge;
    const int deep = std::min(depth, (across ? area.width() : area.height()) / 2);
    switch (m_edge) {
    case Qt::LeftEdge:
        setGeometry(area.left(), area.top(), deep, area.height());
        break;
    case Qt::RightEdge:
        setGeometry(area.right() + 1 - deep, area.top(), deep, area.height());
        break;
    case Qt::TopEdge:
        setGeometry(area.left(), area.top(), area.width(), deep);
        break;
    case Qt::BottomEdge:
        setGeometry(area.left(), area.bottom() + 1 - deep, area.width(), deep);
        break;
    }
    raise();
}

void EdgeFade::paintEvent(QPaintEvent*)
{
    const QRectF area(rect());
    QPainter(this).fillRect(area, surfaceShare(m_edge, area, m_surface()));
}

} // namespace lirn
