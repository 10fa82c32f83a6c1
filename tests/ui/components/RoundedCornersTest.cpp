#include "ui/components/RoundedCorners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lirn {
namespace {

const QRectF kRect(10, 20, 100, 60);

// Points just inside each corner of kRect: outside the outline when that corner is rounded.
const QPointF kTopLeft(11, 21);
const QPointF kTopRight(109, 21);
const QPointF kBottomLeft(11, 79);
const QPointF kBottomRight(109, 79);

TEST(RoundedCorners, NoCornersIsThePlainRectangle)
{
    const QPainterPath path = RoundedCorners{12, 0}.path(kRect);
    EXPECT_EQ(path.boundingRect(), kRect);
    for (const QPointF& p : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
        EXPECT_TRUE(path.contains(p)) << p.x() << "," << p.y();
    }
}

TEST(RoundedCorners, AllCornersMatchARoundedRectangle)
{
    const QPainterPath path = RoundedCorners{12, RoundedCorners::allCorners}.path(kRect);
    QPainterPath expected;
    expected.addRoundedRect(kRect, 12, 12);
    EXPECT_EQ(path.boundingRect(), expected.boundingRect());
    for (qreal x = kRect.left(); x <= kRect.right(); x += 1.5) {
        for (qreal y = kRect.top(); y <= kRect.bottom(); y += 1.5) {
            const QPointF p(x + 0.25, y + 0.25);
            EXPECT_EQ(path.contains(p), expected.contains(p)) << x << "," << y;
        }
    }
}

TEST(RoundedCorners, TopCornersOnlyLeaveTheBottomSquare)
{
    const QPainterPath path =
        RoundedCorners{12, RoundedCorners::topLeft | RoundedCorners::topRight}.path(kRect);
    EXPECT_FALSE(path.contains(kTopLeft));
    EXPECT_FALSE(path.contains(kTopRight));
    EXPECT_TRUE(path.contains(kBottomLeft));
    EXPECT_TRUE(path.contains(kBottomRight));
}

TEST(RoundedCorners, RadiusIsNotLimitedToHalfASide)
{
    // 40 is more than half of the 60 high rectangle: the bottom-left arc ends 40 above the bottom
    // (y 40), higher than the left edge's line then runs to (y 60, 40 below the top).
    const QPainterPath path =
        RoundedCorners{40, RoundedCorners::topLeft | RoundedCorners::bottomLeft}.path(kRect);
    QList<qreal> leftEdgeYs;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (qFuzzyCompare(path.elementAt(i).x, 10.0)) {
            leftEdgeYs.append(path.elementAt(i).y);
        }
    }
    const auto near = [&](qreal y) {
        return std::any_of(leftEdgeYs.begin(), leftEdgeYs.end(),
                           [y](qreal v) { return std::abs(v - y) < 1e-6; });
    };
    EXPECT_TRUE(near(40)) << "bottom-left arc ends 40 above the bottom";
    EXPECT_TRUE(near(60)) << "left edge runs to 40 below the top";
}

} // namespace
} // namespace lirn
