#pragma once

#include <QPainterPath>
#include <QRectF>

#include <functional>

class QColor;
class QObject;
class QPainter;

namespace lirn {

// The tick drawn in a checked box of the list rows. It is drawn trimmed to a fraction of its length,
// so the tick can draw itself in from its short arm to the tip of its long arm.
class CheckmarkPath
{
public:
    // How long the tick takes to draw itself in.
    static constexpr double kDrawInSeconds = 0.22;

    // The open tick in a rectangle of the given size. Only the size counts: the points are fractions of
    // the width and height from the shape's own origin, so the rectangle's origin is not added.
    static QPainterPath path(const QRectF& rect);

    // The first fraction (clamped to 0...1) of a path's length, as an open path made of lines; curves
    // are followed through their flattened polygon.
    static QPainterPath trimmed(const QPainterPath& path, double fraction);

    // Strokes the tick trimmed to progress inside frame: round caps and joins, miter limit 10.
    static void paint(QPainter& painter, const QRectF& frame, const QColor& color, double progress,
                      double lineWidth = 1.5);

    // Draws the tick in: setProgress gets 0 at once, then values up to 1 over an ease-out of 0.22 s.
    // The animation belongs to owner and stops with it; starting again restarts from 0.
    static void animateIn(QObject* owner, const std::function<void(double)>& setProgress);
};

} // namespace lirn
