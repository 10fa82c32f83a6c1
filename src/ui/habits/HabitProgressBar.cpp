/*
 * Draws a rounded track and fill and animates the fill. setProgress stores the target ratio and
 * starts a spring on the shownRatio property, whose setter repaints at each step. paintEvent draws
 * only the shown ratio.
 */
#include "ui/habits/HabitProgressBar.h"

#include "ui/components/Animations.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lirn {

namespace {

const Spring kFillSpring{0.4, 0.7};

} // namespace

HabitProgressBar::HabitProgressBar(int height, qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void HabitProgressBar::setProgress(qreal ratio, const AdaptiveColor& fill, qreal fillOpacity)
{
    m_fill = fill;
    m_fillOpacity = fillOpacity;
    // A repeated ratio starts no new animation, so an update that only changes the colour does not
    // restart the spring.
    if (ratio != m_ratio) {
        m_ratio = ratio;
        Animations::animateProperty(this, "shownRatio", ratio, Motion::withSpring(kFillSpring));
    }
    update();
}

void HabitProgressBar::setShownRatio(qreal ratio)
{
    m_shownRatio = ratio;
    update();
}

qreal HabitProgressBar::fillWidth(qreal barWidth, qreal ratio)
{
    // A 200-pixel bar at 0.5 fills 100 pixels; at 0 it still fills 6.
    return std::max(barWidth * ratio, kMinimumFill);
}

void HabitProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    // A height of 8 with a corner of 10 draws a radius of 4, which makes a full pill shape.
    const qreal radius = std::min(m_cornerRadius, track.height() / 2);
    QPainterPath trackShape;
    trackShape.addRoundedRect(track, radius, radius);
    painter.fillPath(trackShape, Theme::resolve(Theme::kControlFill));
    QPainterPath fillShape;
    fillShape.addRoundedRect(QRectF(0, 0, fillWidth(track.width(), m_shownRatio), track.height()), radius,
                             radius);
    painter.fillPath(fillShape, Theme::resolve(m_fill, m_fillOpacity));
}

} // namespace lirn
