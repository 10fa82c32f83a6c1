#pragma once

#include <QWidget>

#include <functional>

namespace lirn {

// Laid over one edge of a scrolling area, it fades what lies there into the surface behind the
// area, so that a row cut at that edge reads as going on rather than as cut short: the surface's
// colour from clear to full towards the edge. It only paints over what lies under it, never
// through it, so a translucent window's backdrop stays. It takes no clicks.
class EdgeFade : public QWidget
{
public:
    // The surface's colour as painted now, its opacity included.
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
