/*
 * Measures decoded audio and judges whether it is fit for use. One pass over the raw samples gives
 * the level figures, then windowed frames of the mono mix go through the FFT to give the spectral
 * centroid. The verdict uses just the finished figures, so the analysis has to run first.
 */
#include "analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

namespace snd {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Works in place and needs a power of two as length, since each pass joins halves into blocks
// twice as long.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the items in bit-reversed order, with j counting in reverse: for n 8 it runs 4, 2, 6 as
    // i runs 1, 2, 3. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -kTwoPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

}  // namespace

std::vector<float> mixDown(const Pcm& pcm) {
    // This also keeps a channel count of 0 away from the divisions below.
    if (pcm.channels <= 1) return pcm.data;
    std::vector<float> mono(pcm.data.size() / pcm.channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < pcm.channels; ++c) sum += pcm.data[i * pcm.channels + c];
        mono[i] = sum / pcm.channels;
    }
    return mono;
}

std::vector<float> magnitudeSpectrum(const float* frame, int size) {
    std::vector<std::complex<double>> a(size);
    for (int i = 0; i < size; ++i) {
        // The window falls to zero at both ends, which limits the leakage caused by cutting the
        // frame out. The size must be at least 2.
        const double hann = 0.5 - 0.5 * std::cos(kTwoPi * i / (size - 1));
        a[i] = frame[i] * hann;
    }
    fft(a);
    // For real input the upper half mirrors the lower, so half the bins are enough. Bin k stands
    // for k * rate / size Hz.
    std::vector<float> mag(size / 2);
    for (int i = 0; i < size / 2; ++i) mag[i] = static_cast<float>(std::abs(a[i]));
    return mag;
}

SoundStats analyse(const Pcm& pcm) {
    SoundStats s;
    s.seconds = pcm.seconds();
    double sum = 0;
    size_t loudest = 0;
    for (size_t i = 0; i < pcm.data.size(); ++i) {
        const float v = std::fabs(pcm.data[i]);
        sum += static_cast<double>(v) * v;
        // The strict comparison keeps the first of equally loud samples, which sets the attack
        // time.
        if (v > s.peak) {
            s.peak = v;
            loudest = i;
        }
        if (v >= 0.999f) ++s.clippedSamples;
    }
    if (pcm.data.empty() || pcm.rate <= 0) return s;
    s.rms = std::sqrt(sum / static_cast<double>(pcm.data.size()));
    // Interleaved positions become frames first: stereo sample 9601 is frame 4800, or 0.1 s at
    // 48000 Hz.
    s.attackSeconds = static_cast<double>(loudest / std::max(1, pcm.channels)) / pcm.rate;

    // Centroid over frames spread through the sound (at most ~200), each weighted by its energy.
    const std::vector<float> mono = mixDown(pcm);
    constexpr int kSize = 2048;
    // Shorter sounds keep a centroid of 0.
    if (mono.size() < kSize) return s;
    // Ten seconds at 48000 Hz give a hop of 2389 and 201 frames; short sounds overlap by half.
    const size_t hop = std::max<size_t>(kSize / 2, (mono.size() - kSize) / 200);
    double weighted = 0, total = 0;
    for (size_t at = 0; at + kSize <= mono.size(); at += hop) {
        const std::vector<float> mag = magnitudeSpectrum(&mono[at], kSize);
        // Bin 0 is skipped because a constant offset is not pitch.
        for (size_t k = 1; k < mag.size(); ++k) {
            const double e = static_cast<double>(mag[k]) * mag[k];
            weighted += e * k * pcm.rate / kSize;
            total += e;
        }
    }
    s.centroidHz = total > 0 ? weighted / total : 0;
    return s;
}

std::string qualityProblem(const SoundStats& stats) {
    char text[128];
    if (stats.seconds <= 0) return "empty";
    // Both limits matter: a single click can have a high peak and still almost no overall level.
    if (stats.peak < 0.05f || stats.rms < 0.004) {
        std::snprintf(text, sizeof text, "silent (peak %.3f, rms %.4f)", stats.peak, stats.rms);
        return text;
    }
    // A few lone full-scale samples are codec overshoot; more is audible clipping.
    if (stats.clippedSamples > 8) {
        std::snprintf(text, sizeof text, "clipped (%d samples at full scale)", stats.clippedSamples);
        return text;
    }
    return {};
}

}  // namespace snd
