#pragma once

#include "model/AdaptiveColor.h"

#include <QFont>
#include <QWidget>

namespace lirn {

// One symbol as a still image in a colour that follows the appearance, its square as its size.
class HabitSymbolView : public QWidget
{
    Q_OBJECT

public:
    HabitSymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
                    QWidget* parent = nullptr, QFont::Weight weight = QFont::Normal);

    QString symbol() const { return m_symbol; }
    void setColor(const AdaptiveColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_pixelSize;
    AdaptiveColor m_color;
    QFont::Weight m_weight;
};

} // namespace lirn
