#pragma once

#include "model/Appearance.h"
#include "model/Rgba.h"

namespace lirn {

// A colour with one value for the dark appearance and one for the light; it is resolved each
// time it is drawn, so a change of appearance repaints in the right colour.
struct AdaptiveColor
{
    Rgba dark;
    Rgba light;

    // The same colour in both appearances.
    static AdaptiveColor fixed(const Rgba& color) { return AdaptiveColor{color, color}; }
    // Dark and light components sharing one opacity.
    static AdaptiveColor dynamic(double darkR, double darkG, double darkB, double opacity, double lightR,
                                 double lightG, double lightB);

    Rgba resolved(Appearance appearance) const { return appearance == Appearance::dark ? dark : light; }
    // The same colour with both opacities multiplied by the given one.
    AdaptiveColor withOpacity(double opacity) const
    {
        return AdaptiveColor{dark.withAlpha(dark.a * opacity), light.withAlpha(light.a * opacity)};
    }

    bool operator==(const AdaptiveColor&) const = default;
};

// Resolves a dark/light pair for one appearance: the dark components in the dark appearance,
// otherwise the light ones, both with the one opacity.
Rgba adaptiveColorProvider(Appearance appearance, double darkR, double darkG, double darkB, double opacity,
                           double lightR, double lightG, double lightB);

} // namespace lirn
