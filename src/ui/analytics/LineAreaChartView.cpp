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

} // namespace

LineAreaChartView::LineAreaChartView(int height, ValueSide valueSide, const Look& look, QWidget* parent)
    : AxisChartView(height, valueSide, ChartAxis::kLabelPixelSize, parent)
    , m_look(look)
{
}

void LineAreaChartView::setValues(const QList<double>& values, const AxisMarks& horizontal,
                                  const AxisMarks& vertical)
{
    m_values = values;
    setAxes(horizontal, vertical);
}

QPointF LineAreaChartView::pointAt(qsizetype index) const
{
    const double value = std::clamp(m_values.value(index), verticalMarks().min, verticalMarks().max);
    return QPointF(xFor(double(index)), yFor(value));
}

void LineAreaChartView::layoutData()
{
    QList<QPointF> points;
    points.reserve(m_values.size());
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        points << pointAt(i);
    }
    const qreal dayWidth = points.size() > 1 ? (points.last().x() - points.first().x()) / qreal(points.size() - 1) : 0;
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
    m_line = QPainterPath();
    m_area = QPainterPath();
    if (m_curve.isEmpty()) {
        return;
    }
    m_line.addPolygon(QPolygonF(m_curve));
    m_area = m_line;
    m_area.lineTo(m_curve.last().x(), plot.bottom());
    m_area.lineTo(m_curve.first().x(), plot.bottom());
    m_area.closeSubpath();
}

void LineAreaChartView::paintData(QPainter& painter) const
{
    if (m_curve.isEmpty()) {
        return;
    }
    const QColor color = Theme::resolve(m_look.color);
    const QRectF area = m_area.boundingRect();
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, Theme::resolve(m_look.color, m_look.areaTopOpacity));
    gradient.setColorAt(1, Theme::resolve(m_look.color, m_look.areaBottomOpacity));
    painter.fillPath(m_area, gradient);

    QPen pen(color, m_look.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(m_line, pen);
}

} // namespace lirn
