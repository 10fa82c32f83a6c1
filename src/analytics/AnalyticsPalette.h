#pragma once

#include "model/AdaptiveColor.h"

namespace lirn::analyticsPalette {

// The adaptive accents the analytics figures are drawn in: dark variant first.
inline constexpr AdaptiveColor kGreen{{0.133, 0.773, 0.369, 1}, {0.086, 0.639, 0.29, 1}};
inline constexpr AdaptiveColor kAmber{{0.831, 0.537, 0.102, 1}, {0.71, 0.447, 0.059, 1}};
inline constexpr AdaptiveColor kSecondaryGrey{{0.631, 0.631, 0.667, 1}, {0.443, 0.443, 0.478, 1}};

} // namespace lirn::analyticsPalette
