#include "ui/components/RoundedPaint.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace lirn {
namespace {

const QRectF kRoundedPaintTestRect(10, 10, 80, 40);
constexpr qreal kRadius = 12;

const QList<QPainter::RenderHints> kCallerHints{
    QPainter::RenderHints(), QPainter::RenderHints(QPainter::Antialiasing),
    QPainter::RenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing)};

// Paints on a clear image with the given hints and a pen and brush of the caller's own, and checks
// that all three are as the caller left them afterwards.
QImage paintedImage(QPainter::RenderHints hints, const std::function<void(QPainter&)>& paint)
{
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(hints);
    const QPen pen(Qt::blue, 3);
    const QBrush brush(Qt::green);
    painter.setPen(pen);
    painter.setBrush(brush);
    paint(painter);
    EXPECT_EQ(painter.renderHints(), hints) << "the caller's next drawing keeps its hints";
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    return image;
}

// Along the corner's arc some pixels are partly covered: the edge is antialiased.
int partlyCoveredOnTheDiagonal(const QImage& image)
{
    int partial = 0;
    for (int step = 0; step < 12; ++step) {
        const int alpha = image.pixelColor(10 + step, 10 + step).alpha();
        partial += alpha > 0 && alpha < 255;
    }
    return partial;
}

TEST(RoundedPaint, FillCoversTheRoundedRectAntialiasedAndLeavesThePainterAsItWas)
{
    for (const QPainter::RenderHints hints : kCallerHints) {
        SCOPED_TRACE(int(hints));
        const QImage image = paintedImage(hints, [](QPainter& painter) {
            fillRoundedRect(painter, kRoundedPaintTestRect, kRadius, QColor(Qt::red));
        });
        for (const QPoint inside :
             {QPoint(50, 30), QPoint(10, 30), QPoint(89, 30), QPoint(50, 10), QPoint(50, 49)}) {
            EXPECT_EQ(image.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
        }
        for (const QPoint outside : {QPoint(10, 10), QPoint(89, 49), QPoint(9, 30), QPoint(50, 50)}) {
            EXPECT_EQ(image.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
        }
        EXPECT_GT(partlyCoveredOnTheDiagonal(image), 0);
    }
}

TEST(RoundedPaint, StrokeDrawsOnlyTheOutlineAntialiasedAndLeavesThePainterAsItWas)
{
    // Half a pixel in, a 1 px line covers the edge pixels whole.
    const QRectF frame = kRoundedPaintTestRect.adjusted(0.5, 0.5, -0.5, -0.5);
    for (const QPainter::RenderHints hints : kCallerHints) {
        SCOPED_TRACE(int(hints));
        const QImage image = paintedImage(hints, [&](QPainter& painter) {
            strokeRoundedRect(painter, frame, kRadius - 0.5, QPen(Qt::red, 1));
        });
        for (const QPoint edge : {QPoint(10, 30), QPoint(89, 30), QPoint(50, 10), QPoint(50, 49)}) {
            EXPECT_EQ(image.pixelColor(edge), QColor(Qt::red)) << edge.x() << "," << edge.y();
        }
        for (const QPoint clear : {QPoint(50, 30), QPoint(11, 30), QPoint(10, 10), QPoint(9, 30)}) {
            EXPECT_EQ(image.pixelColor(clear).alpha(), 0) << clear.x() << "," << clear.y();
        }
        EXPECT_GT(partlyCoveredOnTheDiagonal(image), 0);
    }
}

TEST(RoundedPaint, FillInsideAWellFollowsTheWellsCornersOnlyWhereTheRectReachesThem)
{
    // A row across the well's top: rounded at the well's top corners, square at its own bottom.
    const QRectF row(10, 10, 80, 20);
    for (const QPainter::RenderHints hints : kCallerHints) {
        SCOPED_TRACE(int(hints));
        const QImage image = paintedImage(hints, [&](QPainter& painter) {
            fillInsideRoundedRect(painter, row, kRoundedPaintTestRect, kRadius, QColor(Qt::red));
        });
        for (const QPoint inside : {QPoint(50, 20), QPoint(10, 29), QPoint(89, 29), QPoint(50, 10)}) {
            EXPECT_EQ(image.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
        }
        for (const QPoint outside : {QPoint(10, 10), QPoint(89, 10), QPoint(50, 31), QPoint(50, 45)}) {
            EXPECT_EQ(image.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
        }
        EXPECT_GT(partlyCoveredOnTheDiagonal(image), 0);
    }
}

} // namespace
} // namespace lirn
