#include "ui/components/CheckOffSequence.h"

#include "ui/components/Animations.h"

#include <QCoreApplication>
#include <QTimer>

namespace lirn {

CheckOffSequence::CheckOffSequence(QObject* row)
    : QObject(row)
{}

bool CheckOffSequence::start(Steps steps, QObject* commitContext)
{
    if (m_running) {
        return false;
    }
    m_running = true;
    const int generation = ++m_generation;
    if (steps.showCompleted) {
        steps.showCompleted();
    }
    const QPointer<CheckOffSequence> self(this);
    QTimer::singleShot(Animations::scaledDuration(kFadeDelayMs), this,
                       [self, generation, fadeOut = steps.fadeOut] {
                           if (self && self->m_generation == generation && fadeOut) {
                               fadeOut();
                           }
                       });
    // The store's context, not the row's: the write must not depend on the row surviving.
    QObject* writer = commitContext ? commitContext : QCoreApplication::instance();
    QTimer::singleShot(Animations::scaledDuration(kCommitDelayMs), writer,
                       [self, generation, commit = steps.commit] {
                           if (commit) {
                               commit();
                           }
                           if (self && self->m_generation == generation && self->m_running) {
                               self->m_running = false;
                               emit self->committed();
                           }
                       });
    return true;
}

void CheckOffSequence::reset()
{
    m_running = false;
    ++m_generation;
}

Motion CheckOffSequence::completedLookMotion()
{
    return Motion::withSpring(0.22, 0.85);
}

Motion CheckOffSequence::fadeMotion()
{
    return withCurveAnimation(Motion::Curve::easeIn, 0.14);
}

Motion CheckOffSequence::commitMotion()
{
    return withCurveAnimation(Motion::Curve::easeOut, 0.22);
}

} // namespace lirn
