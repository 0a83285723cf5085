#pragma once

#include <string>
#include <vector>

#include "codec.h"

namespace snd {

// What the generator and the tests measure on a decoded sound.
struct SoundStats {
    double seconds = 0;
    float peak = 0;            // largest absolute sample
    double rms = 0;            // over the whole sound
    int clippedSamples = 0;    // samples at or beyond full scale
    double centroidHz = 0;     // spectral centroid, weighted by energy over the sound
    double attackSeconds = 0;  // time from the start to the loudest sample
};

SoundStats analyse(const Pcm& pcm);

// Mono mix of a decoded sound.
std::vector<float> mixDown(const Pcm& pcm);

// Magnitude spectrum (size/2 bins) of one Hann-windowed frame; size is a power of two.
std::vector<float> magnitudeSpectrum(const float* frame, int size);

// The checks every generated file must pass: audible and not clipped. Empty when it passes,
// otherwise the reason.
std::string qualityProblem(const SoundStats& stats);

}  // namespace snd
