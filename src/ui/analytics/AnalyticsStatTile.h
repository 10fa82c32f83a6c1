#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/TextStyle.h"

#include <QWidget>

#include <optional>

namespace lirn {

class ShrinkingLabel;
class StyledLabel;

// A figure on a rounded control-grey tile: an optional symbol tile, then the value (one line,
// shrinking before it is cut) over its label, all at the leading edge. Each card sets the sizes.
class AnalyticsStatTile : public QWidget
{
    Q_OBJECT

public:
    struct Symbol
    {
        QString name;
        AdaptiveColor color;
        qreal size = 16;
        int side = 32;
        qreal cornerRadius = 8;
    };

    struct Look
    {
        std::optional<Symbol> symbol;
        TextStyle value;
        TextStyle label;
        qreal minimumValueScale = 0.7;
        // Between the symbol tile and the texts, and between the value and the label.
        int spacing = 10;
        int textSpacing = 2;
        QMargins padding{12, 12, 12, 12};
        qreal cornerRadius = 10;
    };

    AnalyticsStatTile(const QString& value, const QString& label, const Look& look,
                      QWidget* parent = nullptr);

    // A new figure under the same label (the cards keep their tiles across loads).
    void setValue(const QString& value);
    ShrinkingLabel* valueLabel() const { return m_value; }
    StyledLabel* labelLabel() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    ShrinkingLabel* m_value;
    StyledLabel* m_label;
};

} // namespace lirn
