/*
 * Computes colours by straight interpolation per channel and by conversion from hue, saturation
 * and value.
 */
#include "tools/assetgen/palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba Rgba::shade(double t) const {
    // The target takes this colour's alpha, so shading never changes opacity.
    Rgba target = t >= 0 ? Rgba{1, 1, 1, a} : Rgba{0, 0, 0, a};
    return mix(target, std::fabs(t));
}

Rgba Rgba::mix(const Rgba& o, double t) const {
    t = std::clamp(t, 0.0, 1.0);
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba Rgba::hsv(double hue, double sat, double val, double alpha) {
    // The double fmod wraps negative hues too: -30 becomes 330.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    double c = val * sat;
    // For hue 210 at full saturation and value, c is 1 and x is 0.5, giving (0, 0.5, 1).
    double x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    double m = val - c;
    double r = 0, g = 0, b = 0;
    if (hue < 60) {
        r = c, g = x;
    } else if (hue < 120) {
        r = x, g = c;
    } else if (hue < 180) {
        g = c, b = x;
    } else if (hue < 240) {
        g = x, b = c;
    } else if (hue < 300) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    return {r + m, g + m, b + m, alpha};
}

}  // namespace assetgen
