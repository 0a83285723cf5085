#pragma once

#include <cstdlib>

// A draw in [0, 1) as the rules make it, rand() / 2^31, from the one seeded source every rule draws
// from (so a match stays a function of its seed).
inline float unitRand() {
    return static_cast<float>(std::rand() / 2147483648.0);
}
