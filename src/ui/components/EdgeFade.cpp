#include "ui/components/EdgeFade.h"

#include "ui/components/Theme.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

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

void EdgeFade::fadeEnds(QAbstractScrollArea* area, Qt::Orientation orientation, int depth,
                        const Surface& surface)
{
    const bool across = orientation == Qt::Horizontal;
    QScrollBar* bar = across ? area->horizontalScrollBar() : area->verticalScrollBar();
    for (const Qt::Edge edge :
         {across ? Qt::LeftEdge : Qt::TopEdge, across ? Qt::RightEdge : Qt::BottomEdge}) {
        auto* fade = new EdgeFade(edge, surface, area);
        fade->m_viewport = area->viewport();
        fade->m_bar = bar;
        fade->m_depth = depth;
        // The area lays its viewport out after its own resize: the viewport's resize is the moment.
        area->viewport()->installEventFilter(fade);
        connect(bar, &QScrollBar::valueChanged, fade, &EdgeFade::followScroll);
        connect(bar, &QScrollBar::rangeChanged, fade, &EdgeFade::followScroll);
        fade->placeOver(area->viewport()->geometry(), depth);
        fade->followScroll();
    }
}

void EdgeFade::followScroll()
{
    if (!m_bar) {
        return;
    }
    const bool atStart = m_edge == Qt::LeftEdge || m_edge == Qt::TopEdge;
    setVisible(atStart ? m_bar->value() > m_bar->minimum() : m_bar->value() < m_bar->maximum());
}

bool EdgeFade::eventFilter(QObject* watched, QEvent* event)
{
    if (m_viewport && watched == m_viewport && event->type() == QEvent::Resize) {
        placeOver(m_viewport->geometry(), m_depth);
    }
    return QWidget::eventFilter(watched, event);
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
