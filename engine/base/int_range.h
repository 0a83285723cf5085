#pragma once

#include <climits>
#include <cmath>

namespace engine {

// The int nearest to `v`: a value beyond the int range stops at its end, so a large stored number
// never wraps round to a negative one.
inline int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The same for a real, truncated towards zero as a cast would; NaN gives 0.
inline int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace engine
