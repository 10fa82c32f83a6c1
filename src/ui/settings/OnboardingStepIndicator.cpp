/*
 * Draws one capsule per step, with widths and colours that follow a fractional position.
 * setCurrent hands the "position" property to a spring animation. setPosition stores each value
 * and repaints. capsuleRect lays the row out from the widths at that moment.
 */
#include "ui/settings/OnboardingStepIndicator.h"

#include "ui/components/Animations.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QPainter>

#include <cmath>

namespace lirn {

namespace {

const Spring kDotSpring{0.3, 0.8};

qreal wideness(int step, qreal position)
{
    // Gives 1 at the step and falls linearly to 0 one step away. At position 1.25, step 1 gets
    // 0.75, step 2 gets 0.25, and step 0 gets 0.
    return std::clamp(1 - std::abs(step - position), 0.0, 1.0);
}

} // namespace

OnboardingStepIndicator::OnboardingStepIndicator(int count, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void OnboardingStepIndicator::setCurrent(int step)
{
    // The current step changes at once, while the drawn position follows through the animation.
    m_current = step;
    Animations::animateProperty(this, "position", qreal(step), Motion::withSpring(kDotSpring));
}

void OnboardingStepIndicator::setPosition(qreal position)
{
    m_position = position;
    update();
}

qreal OnboardingStepIndicator::widthAt(int step, qreal position)
{
    // Each capsule's width is interpolated between the dot width and the current width by how near
    // the position is to its step.
    return kDotWidth + (kCurrentWidth - kDotWidth) * wideness(step, position);
}

QRectF OnboardingStepIndicator::capsuleRect(int step) const
{
    // Centred as a row: the widths of the moment, laid out from the middle.
    qreal total = kSpacing * (m_count - 1);
    for (int i = 0; i < m_count; ++i) {
        total += widthAt(i, m_position);
    }
    // The widths of two neighbouring steps always add up to one full step (0.75 + 0.25), so for
    // positions in range the total matches sizeHint's width and the row never shifts sideways.
    qreal x = (width() - total) / 2;
    for (int i = 0; i < step; ++i) {
        x += widthAt(i, m_position) + kSpacing;
    }
    return QRectF(x, (height() - kHeight) / 2.0, widthAt(step, m_position), kHeight);
}

QSize OnboardingStepIndicator::sizeHint() const
{
    return QSize(kCurrentWidth + (m_count - 1) * (kDotWidth + kSpacing), kHeight);
}

void OnboardingStepIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The other steps in the track grey, which stands out from the panel as the step count needs.
    const QColor grey = Theme::resolve(Theme::kTrack);
    const QColor green = Theme::resolve(Theme::kGreen);
    for (int step = 0; step < m_count; ++step) {
        // The colour blends with the same factor as the width, so a capsule greens as it widens. A
        // radius of half the height rounds the ends into capsules.
        fillRoundedRect(painter, capsuleRect(step), kHeight / 2.0,
                        Theme::blend(grey, green, wideness(step, m_position)));
    }
}

} // namespace lirn
