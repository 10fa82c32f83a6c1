#include "ui/components/Motion.h"

#include "ui/components/EasingCurves.h"

#include <cmath>

namespace lirn {

Motion Motion::withSpring(double response, double dampingFraction)
{
    return withSpring(Spring{response, dampingFraction});
}

Motion Motion::withSpring(const Spring& spring)
{
    return Motion{EasingCurves::linear(), spring.durationMs(), spring};
}

Motion Motion::withCurve(Curve curve, double seconds)
{
    const int durationMs = int(std::lround(seconds * 1000));
    switch (curve) {
    case Curve::easeIn:
        return Motion{EasingCurves::easeIn(), durationMs, {}};
    case Curve::easeOut:
        return Motion{EasingCurves::easeOut(), durationMs, {}};
    case Curve::easeInOut:
        return Motion{EasingCurves::easeInEaseOut(), durationMs, {}};
    case Curve::linear:
        break;
    }
    return Motion{EasingCurves::linear(), durationMs, {}};
}

double Motion::valueForProgress(double progress) const
{
    return spring ? spring->valueForProgress(progress) : curve.valueForProgress(progress);
}

Motion Motion::defaultAnimation()
{
    return withCurve(Curve::easeInOut, 0.35);
}

} // namespace lirn
