#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sound/codec.h"

// Measurements the sound tests judge by, on a mono mix.
namespace sound_test {

// Fundamental of the loudest tenth of a second, by autocorrelation; 0 when nothing is periodic.
double pitchHz(const snd::Pcm& pcm);
// Spectral centroid of a stretch of the sound, as fractions of its length.
double centroidBetween(const snd::Pcm& pcm, double from, double to);
// The strongest frequency of the whole sound and the share of the energy within 5% of it.
double dominantHz(const snd::Pcm& pcm, double* share = nullptr);
// Share of the sound's energy in its first `seconds`.
double energyShareBefore(const snd::Pcm& pcm, double seconds);
// RMS of the loudest window of `seconds`.
double loudestWindowRms(const snd::Pcm& pcm, double seconds);
// RMS of a stretch given in seconds from the start (negative: from the end).
double rmsOf(const snd::Pcm& pcm, double from, double seconds);
// Number of separate attacks: rises of the 10 ms envelope past half the sound's loudest level.
int attackCount(const snd::Pcm& pcm);
// Lag (s) in lagMin..lagMax at which the onset envelope repeats best: the beat of a loop.
double beatSeconds(const snd::Pcm& pcm, double lagMin, double lagMax);
// A coarse fingerprint: loudness over 16 slices of the sound and its centroid, for telling
// two sounds apart.
std::vector<double> fingerprint(const snd::Pcm& pcm);

}  // namespace sound_test
