#include "ui/components/ShrinkToFit.h"

#include <QFontMetricsF>
#include <QtMath>

namespace lirn {

ShrinkFit shrinkToFit(const QString& text, const QFont& font, qreal width, qreal minimumScale)
{
    const int full = font.pixelSize();
    const int smallest = qMax(1, qCeil(full * minimumScale));
    QFont sized = font;
    for (int pixels = full; pixels >= smallest; --pixels) {
        sized.setPixelSize(pixels);
        if (QFontMetricsF(sized).horizontalAdvance(text) <= width) {
            return {qreal(pixels) / full, text};
        }
    }
    return {qreal(smallest) / full, QFontMetricsF(sized).elidedText(text, Qt::ElideRight, width)};
}

} // namespace lirn
