#include "ui/components/RoundedPaint.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

// Antialiasing for one drawing, then back to what the caller had.
class AntialiasedScope
{
public:
    explicit AntialiasedScope(QPainter& painter)
        : m_painter(painter)
        , m_wasOn(painter.testRenderHint(QPainter::Antialiasing))
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
    }
    ~AntialiasedScope() { m_painter.setRenderHint(QPainter::Antialiasing, m_wasOn); }
    AntialiasedScope(const AntialiasedScope&) = delete;
    AntialiasedScope& operator=(const AntialiasedScope&) = delete;

private:
    QPainter& m_painter;
    bool m_wasOn;
};

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    return shape;
}

} // namespace

void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush)
{
    const AntialiasedScope antialiased(painter);
    painter.fillPath(roundedRect(rect, radius), brush);
}

void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QPen& pen)
{
    const AntialiasedScope antialiased(painter);
    painter.strokePath(roundedRect(rect, radius), pen);
}

void fillInsideRoundedRect(QPainter& painter, const QRectF& rect, const QRectF& well, qreal radius,
                           const QBrush& brush)
{
    QPainterPath area;
    area.addRect(rect);
    const AntialiasedScope antialiased(painter);
    painter.fillPath(area.intersected(roundedRect(well, radius)), brush);
}

} // namespace lirn
