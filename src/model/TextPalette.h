#pragma once

#include "model/AdaptiveColor.h"

namespace lirn::textPalette {

// The accents as small text and badges draw them, dark variant first: each reads 4.5:1 on the
// panel, on a card, on its own tint and on a wash of itself laid over that tint (the timer's
// banners), in both appearances. The screens' accents fall short there (the muted red in dark, the
// green, amber and blues in light), so each is the nearest colour of the same hue that reads.
// The platform's red a shade lighter in dark; in light the danger red a shade deeper.
inline constexpr AdaptiveColor kRed{{1.0, 0.35, 0.3, 1}, {0.62, 0.19, 0.19, 1}};
// The building blue in dark; in light the low-priority blue a shade deeper.
inline constexpr AdaptiveColor kBlue{{0.38, 0.56, 0.87, 1}, {0.16, 0.4, 0.58, 1}};
// The green in dark, the deep green in light.
inline constexpr AdaptiveColor kGreen{{0.133, 0.773, 0.369, 1}, {0.086, 0.396, 0.204, 1}};
// The amber in dark; in light the medium-priority orange a shade deeper.
inline constexpr AdaptiveColor kAmber{{0.831, 0.537, 0.102, 1}, {0.56, 0.27, 0.1, 1}};
// The section grey in dark; in light a shade deeper, as the light grey falls short on a wash of itself.
inline constexpr AdaptiveColor kGrey{{0.55, 0.55, 0.58, 1}, {0.38, 0.38, 0.41, 1}};
// A warning's orange: redder than the platform's, whose hue is the amber's, so that a warning never
// looks like the gold of a reached goal beside it; in light a shade deep enough to read.
inline constexpr AdaptiveColor kOrange{{1.0, 120 / 255.0, 45 / 255.0, 1}, {168 / 255.0, 56 / 255.0, 0, 1}};
// A reached goal's gold: the amber turned a little towards yellow, over 20 degrees of hue from the
// warning's orange in both appearances; in light a shade deep enough to read.
inline constexpr AdaptiveColor kGold{{235 / 255.0, 185 / 255.0, 55 / 255.0, 1},
                                     {118 / 255.0, 86 / 255.0, 0, 1}};

} // namespace lirn::textPalette
