/*
 * Draws a 2-pixel bar: a rounded track in the theme's track colour and, over it, a fill whose
 * width follows the progress. setProgress records the target in m_progress at once and springs
 * m_shown toward it. paintEvent draws only m_shown, clamped to the track.
 */
#include "ui/goals/GoalProgressBar.h"

#include "ui/components/Animations.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lirn {

GoalProgressBar::GoalProgressBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::repaintOnAppearanceChange(this);
}

void GoalProgressBar::setProgress(double progress)
{
    // An unchanged target returns early, so no new animation starts.
    if (progress == m_progress) {
        return;
    }
    m_progress = progress;
    // The animation starts from m_shown, the value on screen, so a change made mid-spring
    // continues from where the fill stands.
    Animations::animateValue(this, QStringLiteral("progress"), m_shown, progress,
                             Motion::withSpring(0.35, 0.8), [this](const QVariant& value) {
                                 m_shown = value.toDouble();
                                 update();
                             });
}

void GoalProgressBar::setFillColor(const QColor& color)
{
    // The bar is repainted only when the colour actually changes.
    if (color != m_fill) {
        m_fill = color;
        update();
    }
}

void GoalProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    QPainterPath trackShape;
    trackShape.addRoundedRect(track, 1, 1);
    painter.fillPath(trackShape, Theme::resolve(Theme::kTrack));
    // A spring may overshoot; the fill never leaves the track.
    const qreal width = track.width() * std::clamp(m_shown, 0.0, 1.0);
    // A zero width skips the fill entirely; for example, a 200 px track with m_shown at 1.08
    // clamps to 200.
    if (width > 0) {
        QPainterPath fillShape;
        fillShape.addRoundedRect(QRectF(track.left(), track.top(), width, track.height()), 1, 1);
        painter.fillPath(fillShape, m_fill);
    }
}

} // namespace lirn
