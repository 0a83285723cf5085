/*
 * Builds a shout by the source-filter method: a pulse train and noise form the source, and four
 * parallel band-pass resonators shape it into a vowel. Each sample first derives its position x
 * within the voiced part, which drives pitch, vowel glide and fade-out together. The breathy onset
 * comes before the voiced part and adds to the total length. Random jitter and breath draw from
 * one seeded generator, so the order of the draws affects the result.
 */
#include "voice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace snd {

namespace {

struct Formants {
    std::array<double, 4> hz;
    std::array<double, 4> gain;
};

// Adult male formant frequencies of the vowels a shout is made of.
Formants formantsOf(Shout::Vowel v) {
    switch (v) {
        case Shout::Vowel::A:
            return {{730, 1090, 2440, 3400}, {1.0, 0.5, 0.25, 0.1}};
        case Shout::Vowel::E:
            return {{530, 1840, 2480, 3500}, {1.0, 0.45, 0.3, 0.1}};
        case Shout::Vowel::U:
            return {{640, 1190, 2390, 3300}, {1.0, 0.4, 0.2, 0.08}};
        case Shout::Vowel::O:
            return {{570, 840, 2410, 3300}, {1.0, 0.45, 0.15, 0.06}};
    }
    return {{700, 1200, 2500, 3400}, {1, 0.5, 0.25, 0.1}};
}

// Pitch moves in two straight lines that meet at the peak. With the default shout, x = 0.125 gives
// 160 Hz and x = 0.625 gives 140 Hz. The lower bound on the divisor covers a peak at the very end.
double pitchAt(const Shout& s, double x) {
    if (x < s.peakAt) return s.pitchStart + (s.pitchPeak - s.pitchStart) * (x / s.peakAt);
    const double k = (x - s.peakAt) / std::max(1e-6, 1.0 - s.peakAt);
    return s.pitchPeak + (s.pitchEnd - s.pitchPeak) * k;
}

}  // namespace

Samples shout(const Shout& s) {
    Rng rng(s.seed);
    const int n = samplesFor(s.seconds + s.onsetNoise);
    const int onset = samplesFor(s.onsetNoise);
    const Formants a = formantsOf(s.from), b = formantsOf(s.to);
    const double scale = s.female ? 1.18 : 1.0;
    std::array<Biquad, 4> resonators;
    Biquad breathColour;
    breathColour.highpass(900);
    Samples out(n, 0.0f);
    double phase = 0, wobble = 0;
    for (int i = 0; i < n; ++i) {
        // Negative during the onset, which clamps x to 0 and holds pitch and vowel at their
        // starting values until the voice begins.
        const double t = static_cast<double>(i - onset) / kRate;
        const double x = std::clamp(t / s.seconds, 0.0, 1.0);
        // Vowel glide, re-tuned every 32 samples (fast enough for speech, cheap enough here).
        if (i % 32 == 0) {
            const double k = x * x * (3 - 2 * x);
            for (int f = 0; f < 4; ++f) {
                const double hz = (a.hz[f] + (b.hz[f] - a.hz[f]) * k) * scale;
                // Centre divided by bandwidth gives the filter's q, so the four bands are 100,
                // 150, 200 and 250 Hz wide.
                resonators[f].bandpass(hz, hz / (100.0 + 50.0 * f));
            }
        }
        // A random walk that leaks 1% per sample, so it drifts without running away. It is drawn
        // even at zero roughness, which keeps the breath noise for a seed the same whatever the
        // roughness.
        wobble += (rng.bipolar() * 0.02 - wobble * 0.01);
        const double vibrato = 1.0 + 0.012 * std::sin(2 * kPi * 5.5 * std::max(0.0, t));
        const double f0 = pitchAt(s, x) * vibrato * (1.0 + s.roughness * wobble);
        phase += f0 / kRate;
        if (phase >= 1.0) phase -= 1.0;
        // Rosenberg-like glottal pulse: a rounded opening, a sharp closure, then silence.
        double pulse = phase < 0.6 ? 0.5 * (1 - std::cos(kPi * phase / 0.6)) : 0.0;
        // The opening averages 0.5 over 60% of the cycle, 0.3 overall; doubling it and subtracting
        // 0.6 centres the pulse on zero.
        pulse = pulse * 2 - 0.6;
        if (s.roughness > 0 && static_cast<int>(std::floor(t * f0)) % 2 == 1)
            pulse *= 1.0 - 0.5 * s.roughness;
        // The second envelope runs on x, not seconds: full level for 70% of the voiced part, then
        // a fade over the last 30%, whatever its length.
        const double voiced = i < onset ? 0.0 : attackDecay(t, 0.025, 10.0) * ahr(x, 0.0, 0.7, 0.3);
        const double noise = breathColour.process(rng.bipolar());
        const double aspir =
            (i < onset ? 0.6 * static_cast<double>(i) / std::max(1, onset) : 0.0) + s.breath * voiced;
        const double source = voiced * pulse + aspir * noise;
        double v = 0;
        const double ka = x * x * (3 - 2 * x);
        for (int f = 0; f < 4; ++f)
            v += resonators[f].process(static_cast<float>(source)) *
                 (a.gain[f] + (b.gain[f] - a.gain[f]) * ka);
        out[i] = static_cast<float>(v);
    }
    declick(out, 0.002, 0.03);
    return out;
}

}  // namespace snd
