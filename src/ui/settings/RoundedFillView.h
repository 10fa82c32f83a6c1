#pragma once

#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// A rounded rectangle filled with an adaptive colour, behind whatever it holds.
class RoundedFillView : public QWidget
{
    Q_OBJECT

public:
    // A negative radius rounds into a capsule (a circle when square).
    RoundedFillView(const AdaptiveColor& color, qreal cornerRadius, double opacity = 1.0,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdaptiveColor m_color;
    qreal m_cornerRadius;
    double m_opacity;
};

} // namespace lirn
