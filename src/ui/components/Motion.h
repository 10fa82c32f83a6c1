#pragma once

#include "ui/components/Spring.h"

#include <QEasingCurve>

#include <optional>

namespace lirn {

// How a change moves: a timing curve over a duration. Built from a spring, from a named curve with
// a duration, or as the default animation.
struct Motion
{
    enum class Curve
    {
        easeIn,
        easeOut,
        easeInOut,
        linear,
    };

    QEasingCurve curve;
    int durationMs = 0;
    // Set for a spring, which then takes the place of the curve.
    std::optional<Spring> spring;

    double valueForProgress(double progress) const;

    static Motion withSpring(double response, double dampingFraction);
    static Motion withSpring(const Spring& spring);
    static Motion withCurve(Curve curve, double seconds);
    // Ease-in-out over 0.35 s.
    static Motion defaultAnimation();
};

// The names the screens use for a curve with a duration and for the default animation.
inline Motion withCurveAnimation(Motion::Curve curve, double seconds)
{
    return Motion::withCurve(curve, seconds);
}

inline Motion withDefaultAnimation()
{
    return Motion::defaultAnimation();
}

} // namespace lirn
