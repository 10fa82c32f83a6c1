#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/TextStyle.h"

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace lirn {

class ShrinkingLabel;
struct ShrinkFit;
class StyledLabel;

// A figure on a rounded tile: a value with its label, and often a symbol. The areas show their
// figures in a few arrangements, each a named look.
class StatTile : public QWidget
{
    Q_OBJECT

public:
    enum class Arrangement
    {
        // Symbol, value and label centred and painted; the texts shrink a little, then elide.
        PaintedCentred,
        // A small title over a large value, on a card.
        TitleOverValue,
        // An optional symbol tile, then the value (shrinking before it is cut) over its label, at
        // the leading edge.
        Leading,
        // Symbol, value and label stacked and centred.
        Centred,
        // The symbol beside its value, sized to fit.
        Chip,
    };

    struct Symbol
    {
        QString name;
        AdaptiveColor color;
        qreal size = 16;
        // A tile of this side behind the symbol; none when 0.
        int side = 32;
        qreal cornerRadius = 8;
    };

    struct Look
    {
        Arrangement arrangement = Arrangement::Leading;
        std::optional<Symbol> symbol;
        TextStyle value;
        TextStyle label;
        qreal minimumValueScale = 1;
        // Between the symbol and the texts, and between the value and the label.
        int spacing = 10;
        int textSpacing = 2;
        QMargins padding{12, 12, 12, 12};
        qreal cornerRadius = 10;
        AdaptiveColor fill;
        // The card background (with its border) in place of the flat fill.
        bool card = false;

        // A tile of the session summary, a fifth of the panel wide.
        static Look sessionSummary(const QString& symbol, const AdaptiveColor& color);
        // A card of the dashboard's figure bar.
        static Look figureCard();
        // A figure of an analytics card (the caller sets the sizes).
        static Look leading(const TextStyle& value, const TextStyle& label);
        // The habit detail's goal chip, statistics tile and focus tile.
        static Look goalChip(const QString& symbol);
        static Look habitStat(const QString& symbol, const AdaptiveColor& color);
        static Look habitFocus(const QString& symbol, const AdaptiveColor& color);
    };

    StatTile(const QString& value, const QString& label, const Look& look, QWidget* parent = nullptr);

    QString value() const;
    const QString& label() const { return m_labelText; }
    // A new figure under the same label (the views keep their tiles across loads).
    void setValue(const QString& value);
    // Painted tiles of one row show their labels at one size: the largest at which every label
    // of the row fits its tile, down to the smallest the look allows.
    static void shareLabelSize(const QList<StatTile*>& row);
    // The label's pixel size as painted now.
    int labelPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildTitleOverValue();
    void buildLeading();
    void buildCentred();
    void buildChip();
    void paintTexts(QPainter& painter);
    // One centred line at its fit; answers where the next line starts.
    qreal paintLine(QPainter& painter, qreal top, const TextStyle& style, const ShrinkFit& fit) const;
    // The largest pixel size at which this tile's label fits its width, or the smallest allowed.
    int fittingLabelPixelSize() const;

    Look m_look;
    QString m_valueText;
    QString m_labelText;
    StyledLabel* m_value = nullptr;
    ShrinkingLabel* m_shrinkingValue = nullptr;
    QList<QPointer<StatTile>> m_labelPeers;
};

} // namespace lirn
