#include "ui/components/ProgressBar.h"

#include "ui/components/Animations.h"
#include "ui/components/Motion.h"
#include "ui/components/RoundedPaint.h"

#include <QPainter>

#include <algorithm>

namespace lirn {

ProgressBar::ProgressBar(const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setFixedHeight(look.height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::repaintOnAppearanceChange(this);
}

void ProgressBar::setProgress(qreal progress)
{
    if (progress == m_progress) {
        return;
    }
    m_progress = progress;
    Animations::animateValue(this, QStringLiteral("progress"), m_shown, progress,
                             Motion::withSpring(m_look.spring), [this](const QVariant& value) {
                                 m_shown = value.toDouble();
                                 update();
                             });
}

void ProgressBar::setFill(const AdaptiveColor& color, qreal opacity)
{
    m_fill = color;
    m_fillOpacity = opacity;
    update();
}

QColor ProgressBar::fillColor() const
{
    return Theme::resolve(m_fill, m_fillOpacity);
}

qreal ProgressBar::fillWidth(qreal barWidth, qreal progress, qreal minimumFill)
{
    // A spring may overshoot; the fill never leaves the track.
    return std::max(barWidth * std::clamp(progress, 0.0, 1.0), minimumFill);
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const qreal radius = std::min(m_look.cornerRadius, track.height() / 2);
    fillRoundedRect(painter, track, radius, Theme::resolve(m_look.track));
    const qreal width = fillWidth(track.width(), m_shown, m_look.minimumFill);
    if (width > 0) {
        fillRoundedRect(painter, QRectF(track.left(), track.top(), width, track.height()), radius,
                        fillColor());
    }
}

} // namespace lirn
