#include "ui/components/RoundedClipEffect.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

RoundedClipEffect::RoundedClipEffect(qreal radius, QObject* parent)
    : QGraphicsEffect(parent)
    , m_radius(radius)
{}

void RoundedClipEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) {
        return;
    }
    // The rounded outline of the whole widget, in the pixmap's coordinates (the pixmap may cover
    // only part of it).
    QPainterPath shape;
    shape.addRoundedRect(sourceBoundingRect(Qt::LogicalCoordinates), m_radius, m_radius);
    shape.translate(-QPointF(offset));

    QImage clipped(source.size(), QImage::Format_ARGB32_Premultiplied);
    clipped.setDevicePixelRatio(source.devicePixelRatio());
    clipped.fill(Qt::transparent);
    QPainter compose(&clipped);
    compose.setRenderHint(QPainter::Antialiasing);
    compose.fillPath(shape, Qt::black);
    compose.setCompositionMode(QPainter::CompositionMode_SourceIn);
    compose.drawPixmap(QPointF(0, 0), source);
    compose.end();
    painter->drawImage(offset, clipped);
}

} // namespace lirn
