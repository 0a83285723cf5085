/*
 * Builds a crowd's reaction by mixing many synthesised shouts of random pitch, length and onset. A
 * cheer then gains claps and whistles, while a groan is run through a closing low-pass; both end
 * with reverb, a cut to the wanted length and a fade. One generator supplies the random choices in
 * sequence, so adding or moving a draw changes the ones after it.
 */
#include "crowd.h"

#include <cmath>

#include "reverb.h"
#include "tones.h"
#include "voice.h"

namespace snd {

namespace {

Shout withSeed(Shout v, uint32_t seed) {
    v.onsetNoise = 0.02;
    v.seed = seed;
    return v;
}

}  // namespace

Samples crowd(const Crowd& c) {
    Rng rng(c.seed);
    Samples out;
    for (int i = 0; i < c.voices; ++i) {
        Shout v;
        // Voices 0, 3, 6 and so on are female: 7 out of 20.
        v.female = i % 3 == 0;
        if (c.cheer) {
            // Excited voices sit high and climb: "yeah!"
            const double base = (v.female ? 300 : 160) * (1.0 + 0.45 * rng.uniform());
            const double start = rng.uniform() * 0.25;
            // The length is a share of the time left after the onset, at most 0.95 of it, so late
            // starters are shorter.
            v.seconds = (c.seconds - start) * (0.55 + 0.4 * rng.uniform());
            v.pitchStart = base, v.pitchPeak = base * 1.4, v.pitchEnd = base * 1.15, v.peakAt = 0.2;
            v.from = Shout::Vowel::E, v.to = Shout::Vowel::A;
            v.breath = 0.35, v.roughness = 0.25;
            // Gives each voice its own noise: seed 17 and voice 3 yield 17 * 977 + 3 = 16612.
            // Neighbouring crowd seeds share no voice seeds below 977 voices.
            mixInto(out, shout(withSeed(v, c.seed * 977 + i)), start, 0.5f + 0.5f * rng.uniform());
        } else {
            // Disappointment is low, together and falling: "aww".
            const double base = (v.female ? 200 : 105) * (1.0 + 0.35 * rng.uniform());
            const double start = rng.uniform() * 0.12;
            v.seconds = (c.seconds - start) * (0.6 + 0.35 * rng.uniform());
            v.pitchStart = base * 1.25, v.pitchPeak = base * 1.3, v.pitchEnd = base * 0.7, v.peakAt = 0.15;
            v.from = Shout::Vowel::A, v.to = Shout::Vowel::O;
            v.breath = 0.3, v.roughness = 0.15;
            mixInto(out, shout(withSeed(v, c.seed * 977 + i)), start, 0.5f + 0.5f * rng.uniform());
        }
    }
    if (c.cheer) {
        // Claps: short bright noise bursts, scattered and thinning out.
        Biquad clapBand;
        clapBand.bandpass(2000, 1.2);
        const int claps = static_cast<int>(c.seconds * 45);
        for (int k = 0; k < claps; ++k) {
            // Multiplying two uniform draws crowds the claps towards the start: the product
            // averages 0.25, not 0.5.
            const double at = 0.1 + (c.seconds - 0.3) * rng.uniform() * rng.uniform();
            Samples clap(samplesFor(0.03));
            for (size_t i = 0; i < clap.size(); ++i)
                clap[i] = clapBand.process(rng.bipolar()) * expDecay(i / 44100.0, 0.006);
            mixInto(out, clap, at, 1.2f + 0.8f * rng.uniform());
        }
    }
    if (c.cheer) {
        // A few fans whistling through their fingers, sliding up and falling away.
        for (int k = 0; k < 3; ++k) {
            const double at = 0.15 + 0.5 * rng.uniform();
            const double hz = 2200 + 900 * rng.uniform();
            Samples w = tone(Wave::Sine, hz, 0.5 + 0.4 * rng.uniform(), 0.05, 0.35, hz * 1.25);
            mixInto(out, w, at, 0.4f);
        }
    } else {
        // The sound sinks as the disappointment does: the highs close off towards the end.
        Biquad lp;
        for (size_t i = 0; i < out.size(); ++i) {
            // The cutoff glides from 1200 Hz through 600 Hz halfway to nearly 300 Hz. Updating it
            // every 64 samples saves the trigonometry, and the filter's history survives each
            // update.
            if (i % 64 == 0) lp.lowpass(1200.0 * std::pow(0.25, static_cast<double>(i) / out.size()), 0.7);
            out[i] = lp.process(out[i]);
        }
    }
    reverb(out, 1.2, 0.9, 0.35f);
    // The cut comes before the fade so that the fade ends on the final last sample.
    if (out.size() > static_cast<size_t>(samplesFor(c.seconds))) out.resize(samplesFor(c.seconds));
    fadeOut(out, 0.4);
    return out;
}

}  // namespace snd
