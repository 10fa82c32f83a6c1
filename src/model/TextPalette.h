#pragma once

#include "model/AdaptiveColor.h"

namespace lirn::textPalette {

// The accents as small text and badges draw them, dark variant first: each reads 4.5:1 on the
// panel, on a card and on its own tint, in both appearances. The screens' accents fall short there
// (the muted red in dark, the green, amber and blues in light), so each is the nearest colour of the
// same hue that reads.
// The platform's red in dark; in light the danger red a shade deeper.
inline constexpr AdaptiveColor kRed{{1.0, 0.271, 0.227, 1}, {0.675, 0.224, 0.224, 1}};
// The building blue in dark; in light the low-priority blue a shade deeper.
inline constexpr AdaptiveColor kBlue{{0.38, 0.56, 0.87, 1}, {0.16, 0.4, 0.58, 1}};
// The green in dark, the deep green in light.
inline constexpr AdaptiveColor kGreen{{0.133, 0.773, 0.369, 1}, {0.086, 0.396, 0.204, 1}};
// The amber in dark, the medium-priority orange in light.
inline constexpr AdaptiveColor kAmber{{0.831, 0.537, 0.102, 1}, {0.627, 0.314, 0.125, 1}};
// The section grey in dark; in light a shade deeper, as the light grey falls short on a wash of itself.
inline constexpr AdaptiveColor kGrey{{0.55, 0.55, 0.58, 1}, {0.38, 0.38, 0.41, 1}};
// The platform's orange in dark; in light, where it is too pale to read, the same orange as the amber.
inline constexpr AdaptiveColor kOrange{{1.0, 159 / 255.0, 10 / 255.0, 1}, {0.627, 0.314, 0.125, 1}};

} // namespace lirn::textPalette
