/*
 * Renders short sounds sample by sample, each into a new buffer sized from its length in seconds,
 * with time taken as index / kRate. Pitched sounds come from an oscillator, a sum of decaying
 * sines or a noise-filled delay loop; the swoosh is filtered noise. Oscillators, filters and
 * random generators are local to a call and the noise is seeded by the caller, so calls share no
 * changing state. The arpeggio is the one built from another sound here: it overlays calls to
 * tone.
 */
#include "tones.h"

#include <algorithm>
#include <cmath>

namespace snd {

Samples tone(Wave wave, double hz, double seconds, double attack, double tau, double glideTo) {
    const int n = samplesFor(seconds);
    Samples out(n, 0.0f);
    Osc osc;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The glide is geometric, so equal times change the pitch by equal ratios: from 400 to 100
        // Hz the midpoint is 200 Hz, not 250. It needs a positive hz.
        const double f = glideTo > 0 ? hz * std::pow(glideTo / hz, t / seconds) : hz;
        float v = 0;
        switch (wave) {
            case Wave::Sine:
                v = osc.sine(f);
                break;
            case Wave::Triangle:
                v = osc.triangle(f);
                break;
            case Wave::Square:
                v = osc.square(f);
                break;
            case Wave::Saw:
                v = osc.saw(f);
                break;
        }
        out[i] = v * attackDecay(t, attack, tau);
    }
    declick(out, 0.001, 0.01);
    return out;
}

Samples arpeggio(Wave wave, const std::vector<double>& midiNotes, double step, double seconds, double tau) {
    Samples out;
    // Notes overlap when seconds exceeds step: with step 0.1 and seconds 0.3, the third starts at
    // 0.2 while the first two still ring. An empty list gives an empty buffer.
    for (size_t i = 0; i < midiNotes.size(); ++i)
        mixInto(out, tone(wave, midiToHz(midiNotes[i]), seconds, 0.004, tau), step * i);
    return out;
}

Samples bell(double hz, double seconds, double brightness) {
    // Partial ratios of a small struck bell; the upper ones die away first.
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.43};
    static const double gains[] = {1.0, 0.5, 0.35, 0.22, 0.12};
    const int n = samplesFor(seconds);
    Samples out(n, 0.0f);
    for (int p = 0; p < 5; ++p) {
        const double f = hz * ratios[p];
        // Partials near or above half the sample rate would alias to false lower pitches, so they
        // are left out.
        if (f > kRate * 0.45) continue;
        // For a one-second bell the time constant falls from 0.35 s for the lowest partial to
        // about 0.083 s for the highest.
        const double tau = seconds * 0.35 / (1.0 + p * 0.8);
        const double g = gains[p] * (p == 0 ? 1.0 : brightness);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(g * std::sin(2 * kPi * f * t) * attackDecay(t, 0.002, tau));
        }
    }
    return out;
}

Samples coin(double hz, double seconds, uint32_t seed) {
    Rng rng(seed);
    const int n = samplesFor(seconds);
    Samples out(n, 0.0f);
    Biquad tick;
    tick.highpass(6000);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double ring = 0.6 * std::sin(2 * kPi * hz * t) * expDecay(t, seconds * 0.3) +
                            0.4 * std::sin(2 * kPi * hz * 1.34 * t) * expDecay(t, seconds * 0.18) +
                            0.2 * std::sin(2 * kPi * hz * 2.1 * t) * expDecay(t, seconds * 0.08);
        // Each partial already has its own decay, so the 10 s constant is nearly flat and this
        // envelope mainly supplies the 1 ms attack.
        out[i] = static_cast<float>(ring * attackDecay(t, 0.001, 10.0)) +
                 0.5f * tick.process(rng.bipolar()) * expDecay(t, 0.004);
    }
    return out;
}

Samples pluck(double hz, double seconds, double brightness, uint32_t seed) {
    Rng rng(seed);
    const int n = samplesFor(seconds);
    const double period = kRate / hz;
    // The loop delays by length - frac (read between the two oldest samples) plus half a sample
    // (the averaging filter); choosing frac to make that the period keeps high notes in tune.
    const int length = std::max(2, static_cast<int>(std::ceil(period - 0.5)));
    // For a period of 100.3 samples, length is 100 and frac 0.2, so the loop delays by 100 - 0.2 +
    // 0.5 = 100.3.
    const double frac = std::clamp(length + 0.5 - period, 0.0, 1.0);
    std::vector<double> line(length);
    Biquad pick;
    pick.lowpass(std::min(kRate * 0.45, hz * (2.0 + 14.0 * brightness)));
    for (double& v : line) v = pick.process(rng.bipolar());
    Samples out(n, 0.0f);
    size_t pos = 0;
    double previous = 0;
    // Must stay below 1 or the string would never die away. It applies once per trip round the
    // loop, so high notes, with shorter loops, fade sooner.
    const double loss = 0.996 - 0.004 * (1.0 - brightness);
    for (int i = 0; i < n; ++i) {
        const double cur = line[pos];
        const double next = line[(pos + 1) % length];
        const double delayed = cur + (next - cur) * frac;
        const double averaged = loss * 0.5 * (delayed + previous);
        previous = delayed;
        // The slot just read is overwritten and comes round again length samples later, a little
        // duller after each averaging.
        line[pos] = averaged;
        pos = (pos + 1) % length;
        out[i] = static_cast<float>(cur);
    }
    declick(out, 0.0005, 0.02);
    return out;
}

Samples sweptNoise(double seconds, double hzFrom, double hzTo, double q, double attack, double release,
                   uint32_t seed) {
    Rng rng(seed);
    const int n = samplesFor(seconds);
    Samples out(n, 0.0f);
    Biquad band, band2;
    const double hold = std::max(0.0, seconds - attack - release);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Filter coefficients are renewed only every 16 samples to save work. Both filters share
        // one centre, so running them in series narrows the band.
        if (i % 16 == 0) {
            const double hz = hzFrom * std::pow(hzTo / hzFrom, t / seconds);
            band.bandpass(hz, q);
            band2.bandpass(hz, q);
        }
        const float env = ahr(t, attack, hold, release);
        out[i] = env * band2.process(band.process(rng.bipolar()));
    }
    return out;
}

}  // namespace snd
