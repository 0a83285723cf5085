// Menu, shop and reward sounds: bright, short and friendly, built from bells, plucks and chimes.
#include <cmath>

#include "crowd.h"
#include "effects.h"
#include "reverb.h"
#include "tones.h"
#include "voice.h"

namespace snd {

namespace {

// A handful of coins dropped together: each rings at its own pitch a moment after the last.
Samples jingle(int count, double spread, double seconds, uint32_t seed) {
    Rng rng(seed);
    Samples out;
    for (int i = 0; i < count; ++i) {
        const double at = spread * i / std::max(1, count - 1) + rng.uniform() * 0.02;
        const double hz = 2600 + 1800 * rng.uniform();
        mixInto(out, coin(hz, seconds - at, seed * 31 + i), at, 0.6f + 0.4f * rng.uniform());
    }
    return out;
}

// A short brass-like stab: detuned saws through a filter that opens at the attack and closes.
Samples brassChord(const std::vector<double>& midiNotes, double seconds) {
    const int n = samplesFor(seconds);
    Samples out(n, 0.0f);
    for (size_t v = 0; v < midiNotes.size(); ++v) {
        const double hz = midiToHz(midiNotes[v]);
        Osc a(0.1 * v), b(0.37 * v);
        Biquad lp;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            if (i % 32 == 0) lp.lowpass(500 + 4500 * expDecay(t, 0.12), 1.2);
            const float env = ahr(t, 0.015, seconds * 0.45, seconds * 0.5);
            out[i] += env * lp.process(0.5f * (a.saw(hz * 0.997) + b.saw(hz * 1.003)));
        }
    }
    return out;
}

}  // namespace

Samples normalClick() {
    Samples s = tone(Wave::Sine, 1500, 0.07, 0.0005, 0.012, 900);
    Rng rng(11);
    Biquad hp;
    hp.highpass(3000);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += 0.6f * hp.process(rng.bipolar()) * expDecay(i / 44100.0, 0.002);
    return s;
}

Samples superClick() {
    // A halo lighting up: a quick rising sparkle over an airy shimmer.
    Samples s;
    const double notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) mixInto(s, bell(midiToHz(notes[i]), 0.6, 0.8), 0.05 * i, 0.5f);
    mixInto(s, sweptNoise(0.5, 2500, 9000, 3, 0.15, 0.3, 12), 0.0, 0.6f);
    reverb(s, 0.6, 0.5, 0.25f);
    return s;
}

Samples startGame() {
    // A quick rush upwards into a bright major stab: off we go. The stab comes almost at once,
    // so the button answers the press.
    Samples s = sweptNoise(0.2, 400, 5000, 1.5, 0.16, 0.04, 13);
    mixInto(s, brassChord({60, 64, 67, 72}, 0.7), 0.15, 0.9f);
    mixInto(s, tone(Wave::Sine, 140, 0.3, 0.002, 0.08, 50), 0.15, 0.9f);
    reverb(s, 0.8, 0.6, 0.2f);
    return s;
}

Samples nextChime() {
    Samples s = bell(midiToHz(76), 0.6);
    mixInto(s, bell(midiToHz(83), 0.6), 0.12);
    return s;
}

Samples choosePlayer() {
    Samples s = tone(Wave::Sine, 300, 0.06, 0.001, 0.03, 900);
    const double notes[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i)
        mixInto(s, pluck(midiToHz(notes[i]), 0.5, 0.8, 20 + i), 0.05 + 0.02 * i, 0.6f);
    return s;
}

Samples equip() {
    // Slipping it on, then the buckle catching.
    Samples s = sweptNoise(0.14, 1500, 5000, 2, 0.06, 0.06, 14);
    mixInto(s, bell(1800, 0.3, 1.2), 0.11, 0.6f);
    mixInto(s, bell(2700, 0.25, 1.0), 0.13, 0.35f);
    return s;
}

Samples buyEquip() {
    // Ka-ching: the drawer knocks open, the bell rings, coins drop into it.
    Samples s = tone(Wave::Sine, 180, 0.08, 0.001, 0.025, 90);
    mixInto(s, sweptNoise(0.05, 1200, 600, 1, 0.002, 0.04, 15), 0.0, 0.8f);
    mixInto(s, bell(2093, 0.8, 1.2), 0.09, 0.7f);
    mixInto(s, bell(2637, 0.8, 1.2), 0.09, 0.5f);
    mixInto(s, jingle(5, 0.25, 0.6, 16), 0.2, 0.5f);
    return s;
}

Samples scoreChime() {
    Samples s = bell(midiToHz(84), 0.7, 1.1);
    mixInto(s, bell(midiToHz(91), 0.7, 1.1), 0.1);
    mixInto(s, arpeggio(Wave::Triangle, {96, 100, 103}, 0.04, 0.2, 0.06), 0.2, 0.25f);
    return s;
}

Samples winFanfare() {
    Samples s = crowd({2.6, 26, true, 17});
    mixInto(s, arpeggio(Wave::Triangle, {67, 72, 76, 79}, 0.09, 0.5, 0.2), 0.0, 0.35f);
    return s;
}

Samples loseTrombone() {
    return crowd({2.2, 22, false, 18});
}

Samples fullArpeggio() {
    Samples s = arpeggio(Wave::Square, {72, 76, 79, 84, 88}, 0.05, 0.35, 0.12);
    Samples shimmer = sweptNoise(0.45, 4000, 9000, 4, 0.1, 0.3, 19);
    mixInto(s, shimmer, 0.2, 0.8f);
    reverb(s, 0.5, 0.4, 0.2f);
    return s;
}

Samples levelUp() {
    // Climbing steps, then a trill at the top.
    Samples s = arpeggio(Wave::Square, {60, 64, 67, 72, 76, 79}, 0.07, 0.18, 0.08);
    for (int i = 0; i < 6; ++i)
        mixInto(s, tone(Wave::Square, midiToHz(i % 2 ? 84 : 79), 0.07, 0.003, 0.1), 0.45 + 0.065 * i);
    mixInto(s, tone(Wave::Triangle, midiToHz(84), 0.4, 0.005, 0.15), 0.84);
    return s;
}

Samples coinUpdate() {
    return jingle(7, 0.35, 0.75, 21);
}

Samples turntable() {
    // The wheel's pointer ticking over the pegs, fast at first and slowing to a stop.
    Samples s;
    double at = 0, gap = 0.045;
    Rng rng(22);
    while (at < 2.5) {
        Samples tick = tone(Wave::Triangle, 2200 + 200 * rng.uniform(), 0.05, 0.0005, 0.008);
        mixInto(s, tick, at, 0.8f);
        mixInto(s, sweptNoise(0.015, 5000, 3000, 1.5, 0.001, 0.012, 23 + static_cast<uint32_t>(at * 100)), at,
                0.5f);
        at += gap;
        gap *= 1.06;
    }
    return s;
}

Samples turntableRewards() {
    Samples s = brassChord({60, 64, 67}, 0.35);
    mixInto(s, brassChord({65, 69, 72}, 0.35), 0.25);
    mixInto(s, brassChord({67, 72, 76, 79}, 0.8), 0.5);
    mixInto(s, jingle(9, 0.6, 0.7, 24), 0.5, 0.45f);
    reverb(s, 0.8, 0.6, 0.2f);
    return s;
}

}  // namespace snd
