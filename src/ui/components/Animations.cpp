#include "ui/components/Animations.h"

#include <QPropertyAnimation>
#include <QVariantAnimation>

#include <cmath>

namespace lirn {

namespace {

double g_durationScale = 1.0;

// Runs a Motion: its named curve as the easing curve, or a spring through the interpolation.
template<typename Base> class MotionAnimation : public Base
{
public:
    MotionAnimation(const Motion& motion, QObject* parent)
        : Base(parent)
        , m_motion(motion)
    {
        Base::setEasingCurve(motion.spring ? QEasingCurve(QEasingCurve::Linear) : motion.curve);
    }

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override
    {
        const qreal eased = m_motion.spring ? m_motion.spring->valueForProgress(progress) : progress;
        return Base::interpolated(from, to, eased);
    }

private:
    Motion m_motion;
};

template<typename Animation, typename Match> void stopRunning(QObject* owner, Match matches)
{
    for (Animation* animation : owner->findChildren<Animation*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (matches(animation)) {
            animation->stop(); // deletes itself: every animation here is DeleteWhenStopped
        }
    }
}

} // namespace

void Animations::setDurationScale(double scale)
{
    g_durationScale = std::max(scale, 0.0);
}

double Animations::durationScale()
{
    return g_durationScale;
}

int Animations::scaledDuration(int durationMs)
{
    return int(std::lround(durationMs * g_durationScale));
}

void Animations::animateProperty(QObject* target, const QByteArray& property, const QVariant& to,
                                 const Motion& motion)
{
    stopRunning<QPropertyAnimation>(target, [&](QPropertyAnimation* running) {
        return running->targetObject() == target && running->propertyName() == property;
    });
    const int duration = scaledDuration(motion.durationMs);
    if (duration <= 0) {
        target->setProperty(property.constData(), to);
        return;
    }
    auto* animation = new MotionAnimation<QPropertyAnimation>(motion, target);
    animation->setTargetObject(target);
    animation->setPropertyName(property);
    animation->setEndValue(to);
    animation->setDuration(duration);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Animations::animateValue(QObject* context, const QString& name, const QVariant& from, const QVariant& to,
                              const Motion& motion, const std::function<void(const QVariant&)>& step,
                              const std::function<void()>& finished)
{
    stopRunning<QVariantAnimation>(context, [&](QVariantAnimation* running) {
        return running->objectName() == name && !qobject_cast<QPropertyAnimation*>(running);
    });
    const int duration = scaledDuration(motion.durationMs);
    if (duration <= 0) {
        step(to);
        if (finished) {
            finished();
        }
        return;
    }
    auto* animation = new MotionAnimation<QVariantAnimation>(motion, context);
    animation->setObjectName(name);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(duration);
    QObject::connect(animation, &QVariantAnimation::valueChanged, context, step);
    if (finished) {
        QObject::connect(animation, &QVariantAnimation::finished, context, finished);
    }
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace lirn
