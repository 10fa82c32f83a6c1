#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/TextStyle.h"

#include <QWidget>

namespace lirn {

class StyledLabel;
class SymbolView;

// The detail panel's small figure cards on the tile fill: a chip (symbol beside its text) or a
// tile (symbol, value and label stacked and centred, full width).
class HabitFigureTile : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QString symbol;
        qreal symbolSize = 14;
        AdaptiveColor symbolColor;
        TextStyle valueStyle;
        QMargins padding;
        qreal cornerRadius = 12;
        // A chip sits in a row beside its symbol; a tile stacks and stretches.
        bool chip = false;
    };

    // A goal chip: the symbol in green beside the text.
    static HabitFigureTile* goalChip(const QString& symbol, QWidget* parent = nullptr);
    // A statistics tile (14 px symbol, bold value, radius 12).
    static HabitFigureTile* statTile(const QString& symbol, const AdaptiveColor& color, const QString& label,
                                     QWidget* parent = nullptr);
    // A focus tile (13 px symbol, caption value, radius 10).
    static HabitFigureTile* focusTile(const QString& symbol, const AdaptiveColor& color, const QString& label,
                                      QWidget* parent = nullptr);

    HabitFigureTile(const Look& look, const QString& label, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;
    void setSymbolColor(const AdaptiveColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    SymbolView* m_symbol = nullptr;
    StyledLabel* m_value = nullptr;
};

} // namespace lirn
