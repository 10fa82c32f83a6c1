#pragma once

#include "ui/components/Motion.h"

#include <QByteArray>
#include <QVariant>

#include <functional>

class QObject;

namespace lirn {

// Starts the views' animations. One global scale multiplies every duration: tests set it to 0, and
// then every change lands at once, synchronously.
class Animations
{
public:
    static void setDurationScale(double scale);
    static double durationScale();
    static int scaledDuration(int durationMs);

    // Moves a property of the target to a value; a running animation of the same property on the
    // same target is stopped first, so the new one starts from where the old one had got to.
    static void animateProperty(QObject* target, const QByteArray& property, const QVariant& to,
                                const Motion& motion);

    // Runs a value from one end to the other, calling step with each value and finished at the end.
    // The animation belongs to the context: it stops, and nothing more is called, once the context
    // is gone. A running animation of the same name on the context is stopped first.
    static void animateValue(QObject* context, const QString& name, const QVariant& from, const QVariant& to,
                             const Motion& motion, const std::function<void(const QVariant&)>& step,
                             const std::function<void()>& finished = {});
};

} // namespace lirn
