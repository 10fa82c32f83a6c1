#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace lirn {

// A card's 1 px outline drawn over the card's content, so that a row's fill or hover tint never
// covers it: a child of the card that always spans it and stays above its siblings, lets every
// click through and repaints when the appearance changes. The line lies half a pixel in, so all
// of it is on the card.
class CardOutline : public QWidget
{
    Q_OBJECT

public:
    // The line's colour at paint time; without one, the hairline.
    using Color = std::function<QColor()>;

    // The radius is the line's own.
    CardOutline(QWidget* card, qreal cornerRadius, Color color = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_cornerRadius;
    Color m_color;
};

} // namespace lirn
