#pragma once

#include "model/AdaptiveColor.h"

#include <QFont>
#include <QWidget>

namespace lirn {

// One symbol in an adaptive colour that follows the appearance, centred in its square; optionally
// on a rounded tile of its own colour at a low opacity (the cards' icon tiles) and turned about its
// centre. It takes no clicks.
class SymbolView : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        qreal pixelSize = 13;
        QFont::Weight weight = QFont::Normal;
        // The square's side; 0 is the least square the symbol needs.
        int side = 0;
        // Of the symbol itself.
        qreal opacity = 1;
        // Of the tile behind the symbol; 0 draws no tile.
        qreal tileOpacity = 0;
        qreal tileRadius = 0;

        static Look plain(qreal pixelSize, QFont::Weight weight = QFont::Normal);
        // A little room around the drawing, which may reach its square's edges.
        static Look padded(qreal pixelSize, QFont::Weight weight = QFont::Normal, qreal opacity = 1);
        // A tinted tile side pixels wide.
        static Look tile(int side, qreal pixelSize, QFont::Weight weight, qreal radius,
                         qreal tileOpacity = 0.12);
    };

    SymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color, QWidget* parent = nullptr);
    SymbolView(const QString& symbol, const AdaptiveColor& color, const Look& look,
               QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    const AdaptiveColor& color() const { return m_color; }
    void setColor(const AdaptiveColor& color);
    void setSymbol(const QString& symbol, const AdaptiveColor& color);
    qreal rotation() const { return m_rotation; }
    // Degrees, clockwise.
    void setRotation(qreal degrees);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    AdaptiveColor m_color;
    Look m_look;
    qreal m_rotation = 0;
};

} // namespace lirn
