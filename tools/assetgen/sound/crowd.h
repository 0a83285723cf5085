#pragma once

#include <cstdint>

#include "dsp.h"

namespace snd {

// A crowd in the stands: many voices at scattered pitches and onsets. A cheer rises ("yeah!")
// over clapping; a groan falls ("aww") and fades.
struct Crowd {
    double seconds = 2.0;
    int voices = 20;
    bool cheer = true;
    uint32_t seed = 1;
};

Samples crowd(const Crowd& c);

}  // namespace snd
