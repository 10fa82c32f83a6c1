#include "ui/components/Symbols.h"
#include "ui/components/SymbolView.h"
#include "ui/components/Theme.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace lirn {
namespace {

// Every symbol the screens name.
const char* const kUsedSymbols[] = {
    "app.badge.checkmark",
    "arrow.counterclockwise",
    "arrow.triangle.2.circlepath",
    "arrow.up.right",
    "arrow.uturn.backward",
    "bolt.fill",
    "brain.head.profile",
    "calendar",
    "calendar.badge.checkmark",
    "calendar.badge.clock",
    "chart.bar",
    "chart.bar.fill",
    "chart.line.uptrend.xyaxis",
    "chart.pie",
    "chart.pie.fill",
    "checkmark",
    "checkmark.circle",
    "checkmark.circle.fill",
    "checkmark.seal.fill",
    "checkmark.square.fill",
    "chevron.down",
    "chevron.left",
    "chevron.right",
    "chevron.up",
    "chevron.up.chevron.down",
    "circle",
    "circle.dashed",
    "clock",
    "clock.fill",
    "ellipsis.circle",
    "exclamationmark.triangle.fill",
    "flag",
    "flag.checkered",
    "flame",
    "flame.fill",
    "gearshape",
    "hand.wave.fill",
    "infinity",
    "info.circle",
    "keyboard.fill",
    "lightbulb.fill",
    "line.3.horizontal.decrease",
    "magnifyingglass",
    "minus.circle",
    "pause.circle.fill",
    "pause.fill",
    "pencil",
    "play.circle",
    "play.circle.fill",
    "play.fill",
    "plus",
    "plus.circle",
    "power",
    "repeat.circle.fill",
    "square.grid.3x3",
    "square.grid.3x3.fill",
    "star.circle.fill",
    "star.fill",
    "stop.fill",
    "sun.max.fill",
    "tag",
    "target",
    "timer",
    "timer.circle.fill",
    "tray",
    "trash",
    "xmark",
    "xmark.circle.fill",
};

struct Coverage
{
    int inked = 0;
    bool onlyTint = true;
};

Coverage coverageOf(const QPixmap& pixmap, const QColor& tint)
{
    Coverage coverage;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 128) {
                continue;
            }
            ++coverage.inked;
            if (qAbs(qRed(pixel) - tint.red()) > 2 || qAbs(qGreen(pixel) - tint.green()) > 2 ||
                qAbs(qBlue(pixel) - tint.blue()) > 2) {
                coverage.onlyTint = false;
            }
        }
    }
    return coverage;
}

TEST(Symbols, EveryUsedSymbolPaintsInItsTintAtBothSizes)
{
    const QColor tint(220, 40, 90);
    for (const char* name : kUsedSymbols) {
        ASSERT_TRUE(Symbols::contains(QString::fromLatin1(name))) << name;
        for (const int size : {12, 24}) {
            const QPixmap pixmap = Symbols::pixmap(QString::fromLatin1(name), size, tint);
            ASSERT_EQ(pixmap.size(), QSize(size, size)) << name;
            const Coverage coverage = coverageOf(pixmap, tint);
            EXPECT_GT(coverage.inked, size * size / 40)
                << name << " at " << size << " px draws next to nothing";
            EXPECT_LT(coverage.inked, size * size) << name << " fills its whole square";
            EXPECT_TRUE(coverage.onlyTint) << name << " has pixels of another colour";
        }
    }
    EXPECT_EQ(Symbols::names().size(), qsizetype(std::size(kUsedSymbols)));
}

// How much of a drawing's ink sits on whole pixels: fully inked pixels against the half-covered
// ones that make a stroke look soft.
struct Solidity
{
    int solid = 0;
    int partial = 0;
};

Solidity solidityOf(const QImage& image)
{
    Solidity result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 255) {
                ++result.solid;
            } else if (alpha > 0) {
                ++result.partial;
            }
        }
    }
    return result;
}

TEST(Symbols, SmallSymbolsOnAPlainScreenHaveSolidStrokes)
{
    // The symbols the screens draw at 9 to 13 pixels.
    const char* const small[] = {"chevron.left",
                                 "chevron.right",
                                 "chevron.up.chevron.down",
                                 "gearshape",
                                 "chart.bar",
                                 "power",
                                 "flame.fill",
                                 "bolt.fill",
                                 "star.circle.fill",
                                 "pause.circle.fill",
                                 "brain.head.profile",
                                 "app.badge.checkmark",
                                 "xmark",
                                 "calendar"};
    for (const char* name : small) {
        for (const int size : {10, 12, 13}) {
            const QImage image = Symbols::pixmap(QString::fromLatin1(name), size, Qt::black).toImage();
            const Solidity solidity = solidityOf(image);
            EXPECT_GT(solidity.solid, 8) << name << " at " << size;
            EXPECT_EQ(solidity.partial, 0) << name << " at " << size << " has soft pixels";
        }
    }
    // A 12-pixel chevron: a stroke of solid pixels, at least one full column wide on every row
    // it covers.
    const QImage chevron = Symbols::pixmap(QStringLiteral("chevron.left"), 12, Qt::black).toImage();
    int rows = 0;
    for (int y = 0; y < chevron.height(); ++y) {
        int solidInRow = 0;
        for (int x = 0; x < chevron.width(); ++x) {
            solidInRow += qAlpha(chevron.pixel(x, y)) == 255;
        }
        if (solidInRow > 0) {
            ++rows;
            EXPECT_GE(solidInRow, 2) << "row " << y;
        }
    }
    EXPECT_GE(rows, 7) << "the chevron is as tall as its size allows";
}

TEST(Symbols, APixelDrawingIsNeverCutAndPaintsOnWholePixels)
{
    EXPECT_EQ(Symbols::pixmap(QStringLiteral("chevron.right"), 9, Qt::black).size(), QSize(11, 11));
    EXPECT_EQ(Symbols::pixmap(QStringLiteral("chevron.right"), 12, Qt::black).size(), QSize(12, 12));
    EXPECT_EQ(Symbols::pixmap(QStringLiteral("chevron.right"), 12, Qt::black, QFont::Normal, 2.0).size(),
              QSize(24, 24))
        << "a sharp screen gets the full drawing";

    // A view of a small symbol is as large as what it draws, so no edge of the drawing is cut.
    EXPECT_EQ(Symbols::side(9), 11);
    EXPECT_EQ(Symbols::side(10.5), 11);
    EXPECT_EQ(Symbols::side(12), 12);
    EXPECT_EQ(Symbols::side(14), 14);
    EXPECT_EQ(Symbols::side(26), 26);
    EXPECT_EQ(SymbolView(QStringLiteral("pause.circle.fill"), 10, Theme::kAmber).size(), QSize(11, 11));

    // Asked for at a fractional position, the drawing still lands on whole pixels.
    QImage canvas(24, 24, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    Symbols::paint(painter, QRectF(3.5, 4.5, 12, 12), QStringLiteral("chevron.left"), 12, Qt::black);
    painter.end();
    EXPECT_EQ(solidityOf(canvas).partial, 0);
    EXPECT_GT(solidityOf(canvas).solid, 8);
}

TEST(SymbolView, LooksSetTheSquareTheTileAndTheTurn)
{
    struct Case
    {
        const char* what;
        SymbolView::Look look;
        QSize size;
    };
    const Case cases[] = {
        {"plain: the least square", SymbolView::Look::plain(9), QSize(11, 11)},
        {"padded: room around the drawing", SymbolView::Look::padded(9), QSize(11, 11)},
        {"padded at a larger size", SymbolView::Look::padded(20), QSize(22, 22)},
        {"a tile its own side", SymbolView::Look::tile(24, 13, QFont::DemiBold, 4), QSize(24, 24)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SymbolView(QStringLiteral("bolt.fill"), Theme::kAmber, c.look).size(), c.size) << c.what;
    }

    // The tile is the symbol's colour at its low opacity; a bare symbol leaves its corners clear.
    const auto drawn = [](QWidget& view) {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    SymbolView tile(QStringLiteral("bolt.fill"), Theme::kAmber,
                    SymbolView::Look::tile(24, 13, QFont::Normal, 4));
    const QColor tint = drawn(tile).pixelColor(12, 1);
    const QColor amber = Theme::resolve(Theme::kAmber);
    // At a low opacity the stored channels keep only a few bits.
    EXPECT_NEAR(tint.red(), amber.red(), 8);
    EXPECT_NEAR(tint.green(), amber.green(), 8);
    EXPECT_NEAR(tint.blue(), amber.blue(), 8);
    EXPECT_NEAR(tint.alphaF(), 0.12, 0.01);
    SymbolView bare(QStringLiteral("bolt.fill"), Theme::kAmber, SymbolView::Look::padded(13));
    EXPECT_EQ(qAlpha(drawn(bare).pixel(0, 0)), 0);

    // A chevron turned a quarter points down: its ink lies wider than tall.
    const auto inkSize = [](const QImage& image) {
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 128) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        return ink.size();
    };
    SymbolView chevron(QStringLiteral("chevron.right"), Theme::kAmber, SymbolView::Look::padded(20));
    const QSize right = inkSize(drawn(chevron));
    chevron.setRotation(90);
    const QSize down = inkSize(drawn(chevron));
    EXPECT_LT(right.width(), right.height());
    EXPECT_EQ(down, right.transposed());
}

TEST(Symbols, CutOutsShowWhatIsBehind)
{
    // The check of a filled circle is cut out of it: the centre line of the mark stays clear.
    const QImage image = Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), 48, Qt::black).toImage();
    EXPECT_GT(qAlpha(image.pixel(10, 24)), 200) << "the disc is inked";
    EXPECT_LT(qAlpha(image.pixel(22, 30)), 60) << "the check is cut out of the disc";
}

TEST(Symbols, UnknownNameDrawsNothing)
{
    EXPECT_FALSE(Symbols::contains(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(Symbols::pixmap(QStringLiteral("no.such.symbol"), 12, Qt::red).isNull());
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    Symbols::paint(painter, QRectF(0, 0, 20, 20), QStringLiteral("no.such.symbol"), 12, Qt::red);
    painter.end();
    EXPECT_EQ(coverageOf(QPixmap::fromImage(canvas), Qt::red).inked, 0);
}

TEST(Symbols, HeavierWeightInksMoreAndSharpScreensGetMorePixels)
{
    const auto ink = [](const QPixmap& pixmap) {
        const QImage image = pixmap.toImage();
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                sum += qAlpha(image.pixel(x, y));
            }
        }
        return sum;
    };
    const qint64 regular = ink(Symbols::pixmap(QStringLiteral("xmark"), 24, Qt::black));
    const qint64 bold = ink(Symbols::pixmap(QStringLiteral("xmark"), 24, Qt::black, QFont::Bold));
    EXPECT_GT(bold, regular * 5 / 4) << "bold strokes are 1.4 times as wide";

    const QPixmap sharp = Symbols::pixmap(QStringLiteral("xmark"), 12, Qt::black, QFont::Normal, 2.0);
    EXPECT_EQ(sharp.size(), QSize(24, 24));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
}

TEST(Symbols, RenderedOncePerNameSizeColourAndWeight)
{
    const QPixmap first = Symbols::pixmap(QStringLiteral("flame.fill"), 10, Qt::red);
    const QPixmap again = Symbols::pixmap(QStringLiteral("flame.fill"), 10, Qt::red);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_NE(first.cacheKey(), Symbols::pixmap(QStringLiteral("flame.fill"), 10, Qt::blue).cacheKey());
}

} // namespace
} // namespace lirn
