#pragma once

#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// One symbol in an adaptive colour, centred in a square, optionally turned about its centre.
// It takes no clicks.
class GoalSymbolView : public QWidget
{
    Q_OBJECT

public:
    GoalSymbolView(const QString& symbol, qreal pixelSize, const AdaptiveColor& color,
                   QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol, const AdaptiveColor& color);
    const AdaptiveColor& color() const { return m_color; }
    qreal rotation() const { return m_rotation; }
    // Degrees, clockwise.
    void setRotation(qreal degrees);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_pixelSize;
    AdaptiveColor m_color;
    qreal m_rotation = 0;
};

} // namespace lirn
