#pragma once

#include <QWidget>

#include <functional>

namespace lirn {

// Laid over one edge of a scrolling area, it fades what lies there into the surface behind the
// area, so that a row cut at that edge reads as going on rather than as cut short. It blends what
// lies under it towards the surface instead of painting the surface over it: on a translucent
// surface the faded edge stays exactly as translucent as the rest. It takes no clicks.
class EdgeFade : public QWidget
{
public:
    // The surface's colour as the window holds it there now: opaque on an opaque window, with its
    // opacity on a translucent one.
    using Surface = std::function<QColor()>;

    EdgeFade(Qt::Edge edge, Surface surface, QWidget* parent);

    // Lies over that edge of a rectangle of its parent, `depth` px deep (at most half of it).
    void placeOver(const QRect& area, int depth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edge m_edge;
    Surface m_surface;
};

} // namespace lirn
