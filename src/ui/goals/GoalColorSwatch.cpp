#include "ui/goals/GoalColorSwatch.h"

#include "ui/components/HexColor.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kRingWidth = 2;

} // namespace

GoalColorSwatch::GoalColorSwatch(const QString& hex, QWidget* parent)
    : QAbstractButton(parent)
    , m_hex(hex)
{
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(hex);
    setToolTip(hex);
    Theme::repaintOnAppearanceChange(this);
}

void GoalColorSwatch::setRinged(bool ringed)
{
    if (ringed != m_ringed) {
        m_ringed = ringed;
        update();
    }
}

void GoalColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, kSide, kSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFromHex(m_hex));
    painter.drawEllipse(circle);
    if (m_ringed) {
        // Stroked inside the edge: the pen's centre line runs half its width in.
        QPen ring(Theme::resolve(Theme::kSelectionRing), kRingWidth, Qt::SolidLine, Qt::FlatCap,
                  Qt::MiterJoin);
        ring.setMiterLimit(10);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        const qreal inset = kRingWidth / 2;
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
}

} // namespace lirn
