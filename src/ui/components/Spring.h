#pragma once

namespace lirn {

// A spring given the way the screens give it: a response (the period of the undamped spring, in
// seconds) and a damping fraction (1 is critical: no overshoot; below 1 it overshoots and settles).
// It animates as a damped oscillator from 0 to 1 over the time it takes to settle.
struct Spring
{
    double response = 0.35;
    double dampingFraction = 0.8;

    // The oscillator's position t seconds after the start (0 at rest, 1 at the target).
    double position(double seconds) const;
    // When the motion has come to rest within a fraction of a percent of the target.
    double settlingSeconds() const;
    int durationMs() const;
    // The position at a fraction of settlingSeconds(), ending exactly at 1 (the animations run
    // springs through this, not through a QEasingCurve spline, whose many-segment form is unsafe in
    // Qt 6.4).
    double valueForProgress(double progress) const;

    bool operator==(const Spring&) const = default;
};

} // namespace lirn
