#pragma once

#include <cstdint>

#include "dsp.h"

namespace snd {

// A shout made by formant synthesis: a glottal pulse train at a moving pitch, breath noise, and
// resonances that glide from one vowel to another.
struct Shout {
    enum class Vowel { A, E, U, O };
    double seconds = 0.3;
    double pitchStart = 150, pitchPeak = 170, pitchEnd = 110;  // Hz; the peak is reached at peakAt
    double peakAt = 0.25;                                      // fraction of the length
    Vowel from = Vowel::A, to = Vowel::U;
    bool female = false;       // raises the formants as a shorter vocal tract does
    double breath = 0.15;      // aspiration noise mixed into the source
    double roughness = 0.0;    // pitch jitter and subharmonic growl of a strained voice
    double onsetNoise = 0.03;  // seconds of breathy "h" before the voice starts
    uint32_t seed = 1;
};

Samples shout(const Shout& s);

}  // namespace snd
