/*
 * Reduces a sound to plain numbers that tests can compare: pitch, brightness, loudness, energy
 * shares, attacks, beat and a coarse fingerprint. The measurements work on a mono mix made from
 * the whole recording. Those that follow loudness over time go through envelope, while those that
 * look at one stretch cut it with slice and hand it to snd::analyse. No state is kept between
 * calls, so they can be used in any order.
 */
#include "sound_measures.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sound/analysis.h"

namespace sound_test {

namespace {

// One RMS value per frame, with no overlap. At 44100 Hz a 0.005 s frame is 220 samples. A last
// partial frame is dropped, so a sound shorter than one frame gives an empty envelope.
std::vector<float> envelope(const std::vector<float>& mono, int rate, double frameSeconds) {
    // At least one sample, because a frame of 0 would keep the loop below from advancing.
    const size_t frame = std::max<size_t>(1, static_cast<size_t>(frameSeconds * rate));
    std::vector<float> env;
    for (size_t at = 0; at + frame <= mono.size(); at += frame) {
        double sum = 0;
        for (size_t i = at; i < at + frame; ++i) sum += static_cast<double>(mono[i]) * mono[i];
        env.push_back(static_cast<float>(std::sqrt(sum / frame)));
    }
    return env;
}

// Takes the half-open range from..to, counted in samples of the mono mix. The end is cut to the
// sound's length, and a start at or past it leaves the data empty with the rate still set.
snd::Pcm slice(const snd::Pcm& pcm, size_t from, size_t to) {
    snd::Pcm out;
    out.rate = pcm.rate;
    out.channels = 1;
    const std::vector<float> mono = snd::mixDown(pcm);
    to = std::min(to, mono.size());
    if (from < to) out.data.assign(mono.begin() + from, mono.begin() + to);
    return out;
}

}  // namespace

double pitchHz(const snd::Pcm& pcm) {
    // YIN on the loudest 40 ms: the first lag whose normalised difference dips well down is the
    // period (formant ringing makes short lags correlate, but never repeat the whole waveform).
    const std::vector<float> mono = snd::mixDown(pcm);
    const size_t window = pcm.rate / 25;
    // The lags searched are the periods of 60 to 800 Hz: 55 to 735 samples at 44100 Hz.
    const int lagMax = pcm.rate / 60, lagMin = pcm.rate / 800;
    // Each comparison reads up to lagMax samples past the window, so a shorter sound has no
    // measurable pitch.
    if (mono.size() < window + lagMax) return 0;
    size_t best = 0;
    double bestEnergy = -1;
    for (size_t at = 0; at + window + lagMax <= mono.size(); at += window / 4) {
        double e = 0;
        for (size_t i = at; i < at + window; ++i) e += static_cast<double>(mono[i]) * mono[i];
        if (e > bestEnergy) bestEnergy = e, best = at;
    }
    std::vector<double> d(lagMax + 1, 1.0);
    double running = 0;
    for (int lag = 1; lag <= lagMax; ++lag) {
        double sum = 0;
        for (size_t i = best; i < best + window; ++i) {
            const double diff = static_cast<double>(mono[i]) - mono[i + lag];
            sum += diff * diff;
        }
        running += sum;
        // The difference is divided by its mean over the lags so far. Lag 1 therefore starts at 1
        // and a true repeat falls towards 0. Silence stays at 1 throughout and ends as 0 Hz.
        d[lag] = running > 0 ? sum * lag / running : 1.0;
    }
    // The deepest dip is the fallback. The loop below prefers the first one under 0.1 and walks to
    // its bottom, because multiples of the period match too: a 200 Hz tone at 44100 Hz dips near
    // lag 220 and again at 441.
    int lag = static_cast<int>(std::min_element(d.begin() + lagMin, d.end()) - d.begin());
    for (int k = lagMin; k < lagMax; ++k) {
        if (d[k] < 0.1) {
            while (k + 1 <= lagMax && d[k + 1] < d[k]) ++k;
            lag = k;
            break;
        }
    }
    return d[lag] < 0.5 ? pcm.rate / static_cast<double>(lag) : 0;
}

double centroidBetween(const snd::Pcm& pcm, double from, double to) {
    const size_t frames = pcm.data.size() / std::max(1, pcm.channels);
    return snd::analyse(slice(pcm, static_cast<size_t>(from * frames), static_cast<size_t>(to * frames)))
        .centroidHz;
}

// Adds up the power of half-overlapping blocks. A sound shorter than one block leaves all bins at
// zero, which gives the frequency of bin 1 and a share of 0.
double dominantHz(const snd::Pcm& pcm, double* share) {
    const std::vector<float> mono = snd::mixDown(pcm);
    constexpr int kSize = 4096;
    std::vector<double> power(kSize / 2, 0.0);
    for (size_t at = 0; at + kSize <= mono.size(); at += kSize / 2) {
        const std::vector<float> mag = snd::magnitudeSpectrum(&mono[at], kSize);
        for (int k = 0; k < kSize / 2; ++k) power[k] += static_cast<double>(mag[k]) * mag[k];
    }
    // Bin 0 is skipped so that a constant offset cannot win.
    const size_t peak = std::max_element(power.begin() + 1, power.end()) - power.begin();
    const double hz = static_cast<double>(peak) * pcm.rate / kSize;
    if (share) {
        double near = 0, total = 0;
        for (int k = 1; k < kSize / 2; ++k) {
            const double f = static_cast<double>(k) * pcm.rate / kSize;
            total += power[k];
            // The band is relative: a 1000 Hz peak takes in 950 to 1050 Hz. With a peak below bin
            // 20 it holds the peak bin alone.
            if (std::fabs(f - hz) <= 0.05 * hz) near += power[k];
        }
        *share = total > 0 ? near / total : 0;
    }
    return hz;
}

// Silence gives 0, and a cut past the end of a sound gives 1.
double energyShareBefore(const snd::Pcm& pcm, double seconds) {
    const std::vector<float> mono = snd::mixDown(pcm);
    const size_t cut = static_cast<size_t>(seconds * pcm.rate);
    double before = 0, total = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        const double e = static_cast<double>(mono[i]) * mono[i];
        total += e;
        if (i < cut) before += e;
    }
    return total > 0 ? before / total : 0;
}

// Slides over 5 ms frames. As the frames are equally long, the RMS of their RMS values is that of
// the samples. A sound shorter than the window gives 0.
double loudestWindowRms(const snd::Pcm& pcm, double seconds) {
    const std::vector<float> env = envelope(snd::mixDown(pcm), pcm.rate, 0.005);
    const size_t n = std::max<size_t>(1, static_cast<size_t>(seconds / 0.005));
    double best = 0;
    for (size_t at = 0; at + n <= env.size(); ++at) {
        double sum = 0;
        for (size_t i = at; i < at + n; ++i) sum += static_cast<double>(env[i]) * env[i];
        best = std::max(best, std::sqrt(sum / n));
    }
    return best;
}

double rmsOf(const snd::Pcm& pcm, double from, double seconds) {
    const size_t frames = pcm.data.size() / std::max(1, pcm.channels);
    // With a 2 s sound, -0.5 starts at 1.5 s. A start before the beginning is moved to 0 below.
    const double start = from < 0 ? static_cast<double>(frames) / pcm.rate + from : from;
    const size_t a = static_cast<size_t>(std::max(0.0, start) * pcm.rate);
    const snd::Pcm part = slice(pcm, a, a + static_cast<size_t>(seconds * pcm.rate));
    return snd::analyse(part).rms;
}

int attackCount(const snd::Pcm& pcm) {
    const std::vector<float> env = envelope(snd::mixDown(pcm), pcm.rate, 0.01);
    const float top = env.empty() ? 0.0f : *std::max_element(env.begin(), env.end());
    int count = 0;
    bool above = false;
    for (float v : env) {
        // Two thresholds keep a wobble from counting twice: levels 1.0, 0.4, 0.6, 0.2, 0.6 make
        // two attacks, since only 0.2 falls low enough to arm the next. Silence never exceeds its
        // own top of 0.
        if (!above && v > 0.5f * top) ++count, above = true;
        if (above && v < 0.25f * top) above = false;
    }
    return count;
}

double beatSeconds(const snd::Pcm& pcm, double lagMin, double lagMax) {
    constexpr double kFrame = 0.005;
    const std::vector<float> env = envelope(snd::mixDown(pcm), pcm.rate, kFrame);
    std::vector<double> onset(env.size(), 0.0);
    // Only rises are kept, so decays do not blur the beat.
    for (size_t i = 1; i < env.size(); ++i) onset[i] = std::max(0.0f, env[i] - env[i - 1]);
    double bestLag = 0, best = -1;
    for (int lag = static_cast<int>(lagMin / kFrame); lag <= static_cast<int>(lagMax / kFrame); ++lag) {
        double sum = 0;
        for (size_t i = 0; i + lag < onset.size(); ++i) sum += onset[i] * onset[i + lag];
        // Dividing by the number of pairs keeps long lags, which overlap less, comparable with
        // short ones. On a tie the shorter lag stays.
        sum /= static_cast<double>(onset.size() - lag);
        if (sum > best) best = sum, bestLag = lag * kFrame;
    }
    return bestLag;
}

// Returns 18 values: 16 slice levels relative to the loudest slice, so overall volume drops out,
// then the centroid and the length as log2, where a doubling counts as 1. Samples left over after
// 16 equal slices are ignored: of 100, the last 4.
std::vector<double> fingerprint(const snd::Pcm& pcm) {
    const std::vector<float> mono = snd::mixDown(pcm);
    std::vector<double> print;
    const size_t step = std::max<size_t>(1, mono.size() / 16);
    // The small floor keeps silence from dividing by zero.
    double loudest = 1e-9;
    for (size_t k = 0; k < 16; ++k) {
        double sum = 0;
        for (size_t i = k * step; i < std::min(mono.size(), (k + 1) * step); ++i)
            sum += static_cast<double>(mono[i]) * mono[i];
        print.push_back(std::sqrt(sum / step));
        loudest = std::max(loudest, print.back());
    }
    for (double& v : print) v /= loudest;
    print.push_back(std::log2(std::max(50.0, snd::analyse(pcm).centroidHz)));
    print.push_back(std::log2(std::max(0.01, pcm.seconds())));
    return print;
}

}  // namespace sound_test
