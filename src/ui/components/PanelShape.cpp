#include "ui/components/PanelShape.h"

#include "ui/components/RoundedCorners.h"

#include <QEvent>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lirn {

namespace {

qreal clampedRadius(const QSizeF& size, qreal radius)
{
    // A window's corners never meet: the radius stops at half the shorter side.
    return std::clamp(radius, 0.0, std::min(size.width(), size.height()) / 2);
}

// How many pixels of a row a rounded corner cuts away: those whose centre lies outside the arc,
// so the mask follows the curve of the antialiased fill drawn inside it. Row 0 is the one at the
// corner.
int cornerInset(qreal radius, int rowFromCorner)
{
    const qreal fromCenter = radius - (rowFromCorner + 0.5);
    if (fromCenter <= 0) {
        return 0;
    }
    const qreal arcX = radius - std::sqrt(radius * radius - fromCenter * fromCenter);
    return std::max(0, int(std::ceil(arcX - 0.5)));
}

// Sets the widget's mask to the rounded rectangle whenever the widget changes size.
class RoundedMask : public QObject
{
public:
    RoundedMask(QWidget* widget, qreal radius)
        : QObject(widget)
        , m_widget(widget)
        , m_radius(radius)
    {
        widget->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Resize) {
            apply();
        }
        return false;
    }

private:
    void apply()
    {
        m_widget->setMask(PanelShape::region(m_widget->size(), m_radius, PanelShape::AllCorners));
    }

    QWidget* m_widget;
    qreal m_radius;
};

} // namespace

QPainterPath PanelShape::path(const QSizeF& size, qreal radius, int corners)
{
    return RoundedCorners{clampedRadius(size, radius), corners}.path(QRectF(QPointF(0, 0), size));
}

QRegion PanelShape::region(const QSize& size, qreal radius, int corners)
{
    const qreal r = clampedRadius(QSizeF(size), radius);
    if (r <= 0 || corners == 0 || size.isEmpty()) {
        return QRegion();
    }
    // Row by row rather than from the flattened outline, whose chords lie inside the arc and
    // leave a flat step where the corner begins.
    const int width = size.width();
    const int height = size.height();
    const int cornerRows = std::min(int(std::ceil(r)), height);
    const auto row = [&](int y) {
        const int fromTop = y;
        const int fromBottom = height - 1 - y;
        const auto inset = [&](int topCorner, int bottomCorner) {
            return std::max((corners & topCorner) ? cornerInset(r, fromTop) : 0,
                            (corners & bottomCorner) ? cornerInset(r, fromBottom) : 0);
        };
        const int left = inset(TopLeft, BottomLeft);
        return QRect(left, y, width - left - inset(TopRight, BottomRight), 1);
    };
    QList<QRect> bands;
    for (int y = 0; y < cornerRows; ++y) {
        bands.append(row(y));
    }
    const int bottomStart = std::max(cornerRows, height - cornerRows);
    if (bottomStart > cornerRows) {
        bands.append(QRect(0, cornerRows, width, bottomStart - cornerRows));
    }
    for (int y = bottomStart; y < height; ++y) {
        bands.append(row(y));
    }
    bands.removeIf([](const QRect& band) { return band.isEmpty(); });
    QRegion shape;
    shape.setRects(bands.constData(), int(bands.size()));
    return shape;
}

void PanelShape::keepRoundedMask(QWidget* widget, qreal radius)
{
    new RoundedMask(widget, radius);
}

} // namespace lirn
