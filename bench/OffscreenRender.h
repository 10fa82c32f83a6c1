#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace lirn::bench {

// Paints the view whole into the cleared image: a repaint without a screen.
inline void renderInto(QWidget& view, QImage& image)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.render(&painter);
}

} // namespace lirn::bench
