#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QScrollBar;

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

    // Fades both ends of a scrolling area along that orientation, `depth` px deep, each while more
    // lies beyond it; the fades follow the area's scrolling and its viewport's size.
    static void fadeEnds(QAbstractScrollArea* area, Qt::Orientation orientation, int depth,
                         const Surface& surface);

    // Lies over that edge of a rectangle of its parent, `depth` px deep (at most half of it).
    void placeOver(const QRect& area, int depth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows it while the area has more beyond its edge.
    void followScroll();

    Qt::Edge m_edge;
    Surface m_surface;
    // Set by fadeEnds: the viewport it lies over and the bar it follows. Not the area itself, whose
    // children, these among them, go while it is no scroll area any more.
    QPointer<QWidget> m_viewport;
    QPointer<QScrollBar> m_bar;
    int m_depth = 0;
};

} // namespace lirn
