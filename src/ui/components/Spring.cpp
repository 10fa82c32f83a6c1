#include "ui/components/Spring.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace lirn {

namespace {

// Close enough to the target that what is left cannot be seen.
constexpr double kRestTolerance = 0.002;
constexpr double kLongestSeconds = 5.0;

} // namespace

double Spring::position(double seconds) const
{
    const double omega = 2 * M_PI / std::max(response, 0.001);
    const double zeta = std::max(dampingFraction, 0.0);
    const double t = std::max(seconds, 0.0);
    if (zeta >= 1.0) {
        // Critically (or over-) damped: treated as critical, which is the fastest without overshoot.
        return 1.0 - (1.0 + omega * t) * std::exp(-omega * t);
    }
    const double dampedOmega = omega * std::sqrt(1.0 - zeta * zeta);
    const double decay = std::exp(-zeta * omega * t);
    return 1.0 - decay * (std::cos(dampedOmega * t) + zeta * omega / dampedOmega * std::sin(dampedOmega * t));
}

double Spring::settlingSeconds() const
{
    constexpr double step = 0.001;
    double lastOutside = 0;
    for (double t = 0; t <= kLongestSeconds; t += step) {
        if (std::abs(1.0 - position(t)) > kRestTolerance) {
            lastOutside = t;
        }
    }
    return std::min(lastOutside + step, kLongestSeconds);
}

int Spring::durationMs() const
{
    return int(std::lround(settlingSeconds() * 1000));
}

double Spring::valueForProgress(double progress) const
{
    if (progress >= 1.0) {
        return 1.0;
    }
    return position(std::max(progress, 0.0) * settlingSeconds());
}

} // namespace lirn
