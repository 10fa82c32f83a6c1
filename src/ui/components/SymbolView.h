#pragma once

#include "model/AdaptiveColor.h"

#include <QFont>
#include <QWidget>

namespace lirn {

// One symbol in a square of its size, in an adaptive colour that follows the appearance.
class SymbolView : public QWidget
{
    Q_OBJECT

public:
    SymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
               QFont::Weight weight = QFont::Normal, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setColor(const AdaptiveColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_pixelSize;
    AdaptiveColor m_color;
    QFont::Weight m_weight;
};

} // namespace lirn
