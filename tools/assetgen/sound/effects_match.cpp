// Sounds of the court: the umpire, rackets, the shuttle, the net and the players' voices.
#include <cmath>

#include "crowd.h"
#include "effects.h"
#include "reverb.h"
#include "tones.h"
#include "voice.h"

namespace snd {

Samples whistle() {
    // A pea whistle: a shrill tone that the rattling pea chops and bends, over breath noise.
    Rng rng(31);
    const double seconds = 0.65;
    const int n = samplesFor(seconds);
    Samples s(n, 0.0f);
    Osc tone, rattle;
    Biquad breath;
    breath.bandpass(3000, 6);
    double jitter = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        jitter += (rng.bipolar() * 0.3 - jitter) * 0.002;
        const double pea = 0.5 + 0.5 * rattle.sine(38 + 6 * jitter);
        const double hz = 2900 * (1.0 + 0.02 * std::min(1.0, t / 0.03)) + 90 * pea;
        const float env = ahr(t, 0.02, seconds - 0.1, 0.08);
        const float body = tone.sine(hz);
        s[i] = env * static_cast<float>((0.55 + 0.45 * pea) * body + 0.15 * body * body * body +
                                        1.2 * breath.process(rng.bipolar()));
    }
    return s;
}

Samples swingSpike() {
    Samples s = sweptNoise(0.24, 500, 4000, 1.6, 0.14, 0.09, 32);
    mixInto(s, sweptNoise(0.2, 1500, 7000, 3, 0.13, 0.06, 33), 0.02, 0.5f);
    return s;
}

Samples swingNormal() {
    return sweptNoise(0.32, 350, 1600, 1.2, 0.16, 0.15, 34);
}

Samples shotClear() {
    // The strings meeting the shuttle's cork: a crisp crack over a short ping of the string bed.
    Samples s = tone(Wave::Triangle, 1150, 0.2, 0.0005, 0.035, 1000);
    mixInto(s, sweptNoise(0.08, 1900, 1300, 3, 0.001, 0.07, 35), 0.0, 1.2f);
    Rng rng(36);
    Biquad hp;
    hp.highpass(3000);
    for (int i = 0; i < samplesFor(0.04); ++i)
        s[i] += 1.6f * hp.process(rng.bipolar()) * expDecay(i / 44100.0, 0.006);
    return s;
}

Samples superHit() {
    // A smash: a sharp crack (a broadband snap, brightest at the very start) with a low boom
    // behind it, ringing out in the hall.
    Rng rng(37);
    Samples s(samplesFor(0.6), 0.0f);
    Biquad crackTone, snapBand;
    crackTone.highpass(1500);
    snapBand.bandpass(2600, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float noise = rng.bipolar();
        s[i] = crackTone.process(noise) * (expDecay(t, 0.012) + 0.12f * expDecay(t, 0.08)) +
               2.5f * snapBand.process(noise) * expDecay(t, 0.02);
    }
    mixInto(s, tone(Wave::Sine, 120, 0.5, 0.002, 0.16, 40), 0.004, 0.45f);
    mixInto(s, sweptNoise(0.15, 900, 400, 1.2, 0.001, 0.14, 38), 0.0, 0.8f);
    reverb(s, 1.0, 0.7, 0.3f);
    return s;
}

Samples dizzy() {
    // Cartoon dizziness: two warbling slide whistles circling downwards.
    const double seconds = 1.3;
    const int n = samplesFor(seconds);
    Samples s(n, 0.0f);
    Osc a, b;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fall = std::pow(0.6, t / seconds);
        const double ha = 1300 * fall * (1 + 0.12 * std::sin(2 * kPi * 7 * t));
        const double hb = 1650 * fall * (1 + 0.12 * std::sin(2 * kPi * 7 * t + kPi));
        const float env = ahr(t, 0.04, seconds - 0.3, 0.26);
        s[i] = env * (0.6f * a.sine(ha) + 0.4f * b.triangle(hb));
    }
    return s;
}

Samples hitNet() {
    // The shuttle dropping into the mesh: a soft thump and a rustle that shivers out.
    Samples s = tone(Wave::Sine, 160, 0.2, 0.002, 0.05, 80);
    Samples rustle = sweptNoise(0.4, 2200, 900, 0.8, 0.004, 0.35, 39);
    for (size_t i = 0; i < rustle.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        rustle[i] *= static_cast<float>(0.6 + 0.4 * std::sin(2 * kPi * 23 * t)) * expDecay(t, 0.12);
    }
    mixInto(s, rustle, 0.005, 1.4f);
    return s;
}

Samples jumpHitMale() {
    Shout v;
    v.seconds = 0.28;
    v.pitchStart = 135, v.pitchPeak = 165, v.pitchEnd = 115, v.peakAt = 0.3;
    v.from = Shout::Vowel::A, v.to = Shout::Vowel::U;
    v.breath = 0.25, v.onsetNoise = 0.04, v.seed = 40;
    return shout(v);
}

Samples jumpHitFemale() {
    Shout v;
    v.seconds = 0.26;
    v.pitchStart = 280, v.pitchPeak = 340, v.pitchEnd = 250, v.peakAt = 0.3;
    v.from = Shout::Vowel::A, v.to = Shout::Vowel::U;
    v.female = true;
    v.breath = 0.25, v.onsetNoise = 0.035, v.seed = 41;
    return shout(v);
}

Samples screamMale() {
    Shout v;
    v.seconds = 0.8;
    v.pitchStart = 150, v.pitchPeak = 205, v.pitchEnd = 130, v.peakAt = 0.3;
    v.from = Shout::Vowel::E, v.to = Shout::Vowel::A;
    v.breath = 0.2, v.roughness = 0.35, v.onsetNoise = 0.05, v.seed = 42;
    return shout(v);
}

Samples screamFemale() {
    Shout v;
    v.seconds = 0.8;
    v.pitchStart = 310, v.pitchPeak = 420, v.pitchEnd = 280, v.peakAt = 0.3;
    v.from = Shout::Vowel::E, v.to = Shout::Vowel::A;
    v.female = true;
    v.breath = 0.2, v.roughness = 0.2, v.onsetNoise = 0.04, v.seed = 43;
    return shout(v);
}

}  // namespace snd
