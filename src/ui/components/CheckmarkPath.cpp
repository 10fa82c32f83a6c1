#include "ui/components/CheckmarkPath.h"

#include "ui/components/Animations.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace lirn {

QPainterPath CheckmarkPath::path(const QRectF& rect)
{
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath tick;
    tick.moveTo(0.14 * w, 0.52 * h);
    tick.lineTo(0.40 * w, 0.76 * h);
    tick.lineTo(0.86 * w, 0.22 * h);
    return tick;
}

QPainterPath CheckmarkPath::trimmed(const QPainterPath& path, double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    QPainterPath result;
    if (fraction <= 0) {
        return result;
    }
    double remaining = path.length() * fraction;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        if (polygon.isEmpty()) {
            continue;
        }
        result.moveTo(polygon.first());
        for (int i = 1; i < polygon.size(); ++i) {
            const QLineF segment(polygon[i - 1], polygon[i]);
            if (segment.length() >= remaining) {
                result.lineTo(segment.pointAt(segment.length() > 0 ? remaining / segment.length() : 1));
                return result;
            }
            result.lineTo(polygon[i]);
            remaining -= segment.length();
        }
    }
    return result;
}

void CheckmarkPath::paint(QPainter& painter, const QRectF& frame, const QColor& color, double progress,
                          double lineWidth)
{
    const QPainterPath tick = trimmed(path(frame), progress);
    if (tick.isEmpty()) {
        return;
    }
    QPen pen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.translate(frame.topLeft());
    painter.drawPath(tick);
    painter.restore();
}

void CheckmarkPath::animateIn(QObject* owner, const std::function<void(double)>& setProgress)
{
    setProgress(0);
    Animations::animateValue(owner, QStringLiteral("checkmarkDrawIn"), 0.0, 1.0,
                             withCurveAnimation(Motion::Curve::easeOut, kDrawInSeconds),
                             [setProgress](const QVariant& value) { setProgress(value.toDouble()); });
}

} // namespace lirn
