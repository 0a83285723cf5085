#include "dsp.h"

#include <algorithm>

namespace snd {

namespace {

// Removes the step of a naive saw/square at the wrap, which would otherwise alias audibly.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Osc::advance(double hz) {
    const double now = m_phase;
    m_step = hz / kRate;
    m_phase += m_step;
    m_phase -= std::floor(m_phase);
    return now;
}

float Osc::saw(double hz) {
    const double t = advance(hz);
    return static_cast<float>(2.0 * t - 1.0 - polyBlep(t, m_step));
}

float Osc::square(double hz, double width) {
    const double t = advance(hz);
    double v = t < width ? 1.0 : -1.0;
    v += polyBlep(t, m_step);
    double t2 = t + (1.0 - width);
    t2 -= std::floor(t2);
    v -= polyBlep(t2, m_step);
    return static_cast<float>(v);
}

float Osc::triangle(double hz) {
    const double t = advance(hz);
    return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

void Biquad::lowpass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

float ahr(double t, double attack, double hold, double release) {
    if (t < 0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    t -= attack;
    if (t < hold) return 1.0f;
    t -= hold;
    if (t < release) return static_cast<float>(1.0 - t / release);
    return 0.0f;
}

void mixInto(Samples& dst, const Samples& src, double at, float gain) {
    const size_t start = static_cast<size_t>(std::max(0, samplesFor(at)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

float peakOf(const Samples& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

void normalize(Samples& s, float peak) {
    const float current = peakOf(s);
    if (current <= 0) return;
    const float k = peak / current;
    for (float& v : s) v *= k;
}

void declick(Samples& s, double fadeIn, double fadeOut) {
    const size_t in = std::min(s.size(), static_cast<size_t>(samplesFor(fadeIn)));
    const size_t out = std::min(s.size(), static_cast<size_t>(samplesFor(fadeOut)));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

Samples bell(double hz, double seconds, double brightness) {
    // Partial ratios of a small struck bell; the upper ones die away first.
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.43};
    static const double gains[] = {1.0, 0.5, 0.35, 0.22, 0.12};
    const int n = samplesFor(seconds);
    Samples out(n, 0.0f);
    for (int p = 0; p < 5; ++p) {
        const double f = hz * ratios[p];
        if (f > kRate * 0.45) continue;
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
        out[i] = static_cast<float>(ring * attackDecay(t, 0.001, 10.0)) +
                 0.5f * tick.process(rng.bipolar()) * expDecay(t, 0.004);
    }
    return out;
}

}  // namespace snd

namespace snd {

void fadeOut(Samples& s, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(samplesFor(seconds)));
    for (size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i) / n;  // 0 at the very end
        s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * k));
    }
}

namespace {

class Comb {
  public:
    Comb(int length, double feedback) : m_buf(length, 0.0f), m_feedback(feedback) {}
    float process(float x) {
        const float y = m_buf[m_pos];
        m_store = y * 0.8f + m_store * 0.2f;  // damping: highs die first, as in a real room
        m_buf[m_pos] = x + static_cast<float>(m_feedback) * m_store;
        m_pos = (m_pos + 1) % m_buf.size();
        return y;
    }

  private:
    std::vector<float> m_buf;
    double m_feedback;
    float m_store = 0;
    size_t m_pos = 0;
};

class Allpass {
  public:
    explicit Allpass(int length) : m_buf(length, 0.0f) {}
    float process(float x) {
        const float b = m_buf[m_pos];
        const float y = -x + b;
        m_buf[m_pos] = x + b * 0.5f;
        m_pos = (m_pos + 1) % m_buf.size();
        return y;
    }

  private:
    std::vector<float> m_buf;
    size_t m_pos = 0;
};

}  // namespace

void reverb(Samples& s, double size, double decaySeconds, float wet) {
    static const int combDelays[] = {1557, 1617, 1491, 1422, 1277, 1356};
    static const int allpassDelays[] = {556, 441, 341};
    std::vector<Comb> combs;
    for (int d : combDelays) {
        const int length = std::max(8, static_cast<int>(d * size));
        // Feedback for a 60 dB fall in decaySeconds at this loop length.
        const double g = std::pow(10.0, -3.0 * length / (kRate * decaySeconds));
        combs.emplace_back(length, g);
    }
    std::vector<Allpass> allpasses;
    for (int d : allpassDelays) allpasses.emplace_back(std::max(8, static_cast<int>(d * size)));
    const size_t dryLength = s.size();
    s.resize(dryLength + samplesFor(decaySeconds), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float x = i < dryLength ? s[i] : 0.0f;
        float y = 0;
        for (Comb& c : combs) y += c.process(x);
        y *= 1.0f / static_cast<float>(combs.size());
        for (Allpass& a : allpasses) y = a.process(y);
        s[i] = x + wet * y;
    }
    fadeOut(s, std::min(0.3, decaySeconds * 0.5));
}

Samples pluck(double hz, double seconds, double brightness, uint32_t seed) {
    Rng rng(seed);
    const int n = samplesFor(seconds);
    const double period = kRate / hz;
    // The loop delays by length - frac (read between the two oldest samples) plus half a sample
    // (the averaging filter); choosing frac to make that the period keeps high notes in tune.
    const int length = std::max(2, static_cast<int>(std::ceil(period - 0.5)));
    const double frac = std::clamp(length + 0.5 - period, 0.0, 1.0);
    std::vector<double> line(length);
    Biquad pick;
    pick.lowpass(std::min(kRate * 0.45, hz * (2.0 + 14.0 * brightness)));
    for (double& v : line) v = pick.process(rng.bipolar());
    Samples out(n, 0.0f);
    size_t pos = 0;
    double previous = 0;
    const double loss = 0.996 - 0.004 * (1.0 - brightness);
    for (int i = 0; i < n; ++i) {
        const double cur = line[pos];
        const double next = line[(pos + 1) % length];
        const double delayed = cur + (next - cur) * frac;
        const double averaged = loss * 0.5 * (delayed + previous);
        previous = delayed;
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

namespace snd {

Samples tone(Wave wave, double hz, double seconds, double attack, double tau, double glideTo) {
    const int n = samplesFor(seconds);
    Samples out(n, 0.0f);
    Osc osc;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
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
    for (size_t i = 0; i < midiNotes.size(); ++i)
        mixInto(out, tone(wave, midiToHz(midiNotes[i]), seconds, 0.004, tau), step * i);
    return out;
}

}  // namespace snd
