/*
 * Gives each bar its rectangle and paints it over the base chart's grid. barRect maps a value
 * through the inherited xFor and yFor, then snaps the bar to device pixels. paintData walks every
 * value, asks barRect for its rectangle and fills it. The fill is a plain colour or a
 * top-to-bottom gradient, and corners are rounded only when the bar is large enough. Because
 * barRect is public, callers get the exact rectangles that are painted.
 */
#include "ui/analytics/BarChartView.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace lirn {

BarChartView::BarChartView(int height, ValueSide valueSide, qreal categoryLabelSize, const Look& look,
                           QWidget* parent)
    : AxisChartView(height, valueSide, categoryLabelSize, parent)
    , m_look(look)
{}

QRectF BarChartView::barRect(qsizetype index) const
{
    // QList::value gives 0 for an index out of range, so such an index yields an empty rectangle,
    // as do 0, negatives and NaN through the !(value > 0) test.
    const double value = values().value(index);
    if (!(value > 0)) {
        return QRectF();
    }
    // Edges on whole device pixels, at least one wide: a bar thinner than a pixel, drawn where it
    // falls, would come out as a faint smear of varying strength.
    // Every bar equally wide.
    const qreal ratio = devicePixelRatioF();
    const auto snap = [ratio](qreal x) { return std::round(x * ratio) / ratio; };
    // The slot is one unit of the horizontal axis. For example, marks from -0.5 to 6.5 over a 140
    // px plot give a 20 px slot, so a 12 px bar at ratio 1.
    const qreal slot = xFor(0.5) - xFor(-0.5);
    // The width is rounded once in device pixels and only the left edge is snapped, so every bar
    // comes out the same whole number of pixels wide.
    const qreal width = std::max(std::round(slot * kBarShare * ratio), 1.0) / ratio;
    const qreal left = snap(xFor(double(index)) - width / 2);
    const qreal right = left + width;
    const qreal bottom = plotRect().bottom();
    // The value is capped at the top mark so no bar rises above the plot. The top is kept at least
    // one device pixel above the bottom, so a tiny positive value still shows a line.
    const qreal top = std::min(snap(yFor(std::min(value, verticalMarks().max))), bottom - 1 / ratio);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void BarChartView::paintData(QPainter& painter) const
{
    const QColor color = Theme::resolve(m_look.color);
    QColor top = color;
    // Each opacity scales the colour's own alpha rather than replacing it.
    top.setAlphaF(float(color.alphaF() * m_look.topOpacity));
    QColor bottom = color;
    bottom.setAlphaF(float(color.alphaF() * m_look.bottomOpacity));
    // When both ends are equal, every bar gets the same plain brush and no gradient is built.
    const bool graded = top != bottom;
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < values().size(); ++i) {
        const QRectF bar = barRect(i);
        if (bar.isEmpty()) {
            continue;
        }
        QBrush fill(top);
        if (graded) {
            // The gradient runs over each bar's own height, so short and tall bars both show the
            // full fade.
            QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
            gradient.setColorAt(0, top);
            gradient.setColorAt(1, bottom);
            fill = QBrush(gradient);
        }
        // The radius is capped at half the width and half the height. Below 1 px the bar is filled
        // as a plain rectangle, which keeps thin bars sharp.
        const qreal radius = std::min({m_look.cornerRadius, bar.width() / 2, bar.height() / 2});
        if (radius < 1) {
            painter.fillRect(bar, fill);
            continue;
        }
        fillRoundedRect(painter, bar, radius, fill);
    }
}

} // namespace lirn
