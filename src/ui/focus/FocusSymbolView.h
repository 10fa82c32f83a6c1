#pragma once

#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// One symbol in a colour that follows the appearance, in a square of its pixel size.
class FocusSymbolView : public QWidget
{
    Q_OBJECT

public:
    FocusSymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
                    QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    const AdaptiveColor& color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_pixelSize;
    AdaptiveColor m_color;
};

} // namespace lirn
