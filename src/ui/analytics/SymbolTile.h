#pragma once

#include "model/AdaptiveColor.h"

#include <QFont>
#include <QWidget>

namespace lirn {

// A symbol in a colour, centred on a rounded square of the same colour at a low opacity (the
// cards' icon tiles); with a tint of 0 it is the bare symbol.
class SymbolTile : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        int side = 24;
        qreal symbolSize = 13;
        QFont::Weight weight = QFont::DemiBold;
        qreal cornerRadius = 4;
        qreal tintOpacity = 0.12;
        // Of the symbol itself.
        qreal opacity = 1;

        // A tinted tile side pixels wide, the symbol symbolSize pixels.
        static Look tile(int side, qreal symbolSize, QFont::Weight weight, qreal cornerRadius);
        // The symbol alone, without a tile.
        static Look bare(qreal symbolSize, QFont::Weight weight, qreal opacity = 1);
    };

    SymbolTile(const QString& symbol, const AdaptiveColor& color, const Look& look,
               QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    AdaptiveColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    AdaptiveColor m_color;
    Look m_look;
};

} // namespace lirn
