#include "model/AdaptiveColor.h"

namespace lirn {

AdaptiveColor AdaptiveColor::dynamic(double darkR, double darkG, double darkB, double opacity, double lightR,
                                     double lightG, double lightB)
{
    return AdaptiveColor{Rgba{darkR, darkG, darkB, opacity}, Rgba{lightR, lightG, lightB, opacity}};
}

Rgba adaptiveColorProvider(Appearance appearance, double darkR, double darkG, double darkB, double opacity,
                           double lightR, double lightG, double lightB)
{
    return AdaptiveColor::dynamic(darkR, darkG, darkB, opacity, lightR, lightG, lightB).resolved(appearance);
}

} // namespace lirn
