#pragma once

#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// A rounded rectangle of one colour: the thin colour bars, the cards and wells of the panels, and
// the tinted backgrounds of rows that lay their content out on it.
class RoundedFill : public QWidget
{
    Q_OBJECT

public:
    // A negative radius rounds into a capsule (a circle when square).
    RoundedFill(const AdaptiveColor& color, qreal cornerRadius, qreal opacity = 1, QWidget* parent = nullptr);

    // A card: the card fill with its hairline outline.
    static RoundedFill* card(qreal cornerRadius, QWidget* parent = nullptr);

    void setColor(const AdaptiveColor& color, qreal opacity = 1);
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdaptiveColor m_color;
    qreal m_cornerRadius;
    qreal m_opacity;
    bool m_card = false;
};

} // namespace lirn
