#include "ui/components/RoundedPaint.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace lirn {
namespace {

const QRectF kRect(10, 10, 80, 40);
constexpr qreal kRadius = 12;

QImage filledImage(QPainter::RenderHints hints)
{
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(hints);
    fillRoundedRect(painter, kRect, kRadius, QColor(Qt::red));
    EXPECT_EQ(painter.renderHints(), hints) << "the caller's next drawing keeps its hints";
    return image;
}

TEST(RoundedPaint, FillsTheRoundedRectAntialiasedAndLeavesTheHintsAsTheyWere)
{
    for (const QPainter::RenderHints hints :
         {QPainter::RenderHints(), QPainter::RenderHints(QPainter::Antialiasing),
          QPainter::RenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing)}) {
        SCOPED_TRACE(int(hints));
        const QImage image = filledImage(hints);
        for (const QPoint inside :
             {QPoint(50, 30), QPoint(10, 30), QPoint(89, 30), QPoint(50, 10), QPoint(50, 49)}) {
            EXPECT_EQ(image.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
        }
        for (const QPoint outside : {QPoint(10, 10), QPoint(89, 49), QPoint(9, 30), QPoint(50, 50)}) {
            EXPECT_EQ(image.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
        }
        // Along the corner's arc the edge pixels are partly covered: the fill is antialiased.
        int partial = 0;
        for (int step = 0; step < 12; ++step) {
            const int alpha = image.pixelColor(10 + step, 10 + step).alpha();
            partial += alpha > 0 && alpha < 255;
        }
        EXPECT_GT(partial, 0);
    }
}

} // namespace
} // namespace lirn
