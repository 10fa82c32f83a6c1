#pragma once

namespace lirn {

// A colour as plain components from 0 to 1 (sRGB); the UI turns it into a QColor.
struct Rgba
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    constexpr Rgba withAlpha(double alpha) const { return Rgba{r, g, b, alpha}; }

    bool operator==(const Rgba&) const = default;
};

} // namespace lirn
