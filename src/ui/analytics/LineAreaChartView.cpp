#include "ui/analytics/LineAreaChartView.h"

#include "ui/analytics/CatmullRom.h"
#include "ui/components/Theme.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace lirn {

namespace {

// Pixels along the line per sample of the spline.
constexpr qreal kPixelsPerSample = 3;
// Points of the line stroked together.
constexpr qsizetype kPointsPerRun = 8;

} // namespace

LineAreaChartView::LineAreaChartView(int height, ValueSide valueSide, const Look& look, QWidget* parent)
    : AxisChartView(height, valueSide, ChartAxis::kLabelPixelSize, parent)
    , m_look(look)
{}

QPointF LineAreaChartView::pointAt(qsizetype index) const
{
    const double value = std::clamp(values().value(index), verticalMarks().min, verticalMarks().max);
    return QPointF(xFor(double(index)), yFor(value));
}

void LineAreaChartView::layoutData()
{
    QList<QPointF> points;
    points.reserve(values().size());
    for (qsizetype i = 0; i < values().size(); ++i) {
        points << pointAt(i);
    }
    const qreal dayWidth =
        points.size() > 1 ? (points.last().x() - points.first().x()) / qreal(points.size() - 1) : 0;
    const int samples = std::clamp(int(std::ceil(dayWidth / kPixelsPerSample)), 1, kMostSamplesPerDay);
    m_curve = centripetalCatmullRom(points, samples);
    const QRectF plot = plotRect();
    qreal lastX = plot.left();
    for (QPointF& point : m_curve) {
        // A steep step between narrow days can bend the spline back or past the scale; the area
        // needs its days in order and the scale is fixed.
        lastX = std::max(lastX, point.x());
        point = QPointF(lastX, std::clamp(point.y(), plot.top(), plot.bottom()));
    }
    m_lineRuns.clear();
    m_area.clear();
    if (m_curve.isEmpty()) {
        return;
    }
    for (qsizetype start = 0; start == 0 || start + 1 < m_curve.size(); start += kPointsPerRun - 1) {
        m_lineRuns << QPolygonF(m_curve.mid(start, kPointsPerRun));
    }
    m_area = QPolygonF(m_curve);
    m_area << QPointF(m_curve.last().x(), plot.bottom()) << QPointF(m_curve.first().x(), plot.bottom());
}

void LineAreaChartView::paintData(QPainter& painter) const
{
    if (m_curve.isEmpty()) {
        return;
    }
    // The area's upper edge lies under the line, so it needs no antialiasing (which costs most
    // over a year of jagged days).
    const QRectF area = m_area.boundingRect();
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, Theme::resolve(m_look.color, m_look.areaTopOpacity));
    gradient.setColorAt(1, Theme::resolve(m_look.color, m_look.areaBottomOpacity));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPolygon(m_area);
    painter.restore();

    // Stroked in short runs: the rasterizer's work on one outline grows with its length times its
    // turns, and a year of jagged days as one outline took several milliseconds. The runs overlap
    // by a point and meet with round caps, which look like the joins between them.
    QPen pen(Theme::resolve(m_look.color), m_look.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    // Sharp turns between narrow days would throw miters far past the scale, into the labels.
    const qreal halfLine = m_look.lineWidth / 2;
    painter.setClipRect(plotRect().adjusted(-halfLine, -halfLine, halfLine, halfLine));
    painter.setPen(pen);
    for (const QPolygonF& run : m_lineRuns) {
        painter.drawPolyline(run);
    }
    painter.restore();
}

} // namespace lirn
