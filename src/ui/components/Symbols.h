#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace lirn {

// The symbol icons, looked up by their symbol names ("checkmark.circle.fill"): our own drawings on
// one 24-unit grid, kept as SVG in the kit's resources, and for the symbols the screens draw small
// a pixel drawing (11 pixels, whole-pixel strokes) that a 1x screen gets from 8 to 13 pixels. A
// symbol is drawn in one colour at a size in pixels (the side of its square; a pixel drawing is
// never cut to less than its 11 pixels); the weight thickens the strokes of the full drawings. Each SVG is
// parsed once and each (name, size, colour, weight, pixel ratio) rendered once. An unknown name draws
// nothing.
class Symbols
{
public:
    static bool contains(const QString& name);
    // The whole-pixel square a symbol of this size needs, on any screen: its size rounded up, and
    // never less than a pixel drawing where one may be used.
    static int side(qreal pixelSize);
    static QStringList names();

    // The symbol rendered for a screen of the given pixel ratio; a null pixmap for an unknown name.
    static QPixmap pixmap(const QString& name, qreal pixelSize, const QColor& color,
                          QFont::Weight weight = QFont::Normal, qreal devicePixelRatio = 1.0);
    // Draws the symbol centred in the rectangle, at the painter's pixel ratio.
    static void paint(QPainter& painter, const QRectF& rect, const QString& name, qreal pixelSize,
                      const QColor& color, QFont::Weight weight = QFont::Normal);
};

} // namespace lirn
