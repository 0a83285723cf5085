/*
 * Implements the oscillators, the filter and the in-place buffer helpers behind the sounds. An
 * oscillator keeps its phase in [0, 1) and reads it before stepping on, while the filter keeps
 * coefficients apart from signal history, so both can be retuned in mid-sound without a jump.
 */
#include "dsp.h"

#include <algorithm>

namespace snd {

namespace {

// Removes the step of a naive saw/square at the wrap, which would otherwise alias audibly.
double polyBlep(double t, double dt) {
    // The correction is nonzero only within one step of the wrap: it runs from -1 at t = 0 up to 0
    // at t = dt, and from 0 at t = 1 - dt towards +1 just before the wrap.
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
    // The step is kept because saw and square need it to size their correction for this same
    // sample; 441 Hz gives 0.01.
    m_step = hz / kRate;
    m_phase += m_step;
    m_phase -= std::floor(m_phase);
    return now;
}

float Osc::saw(double hz) {
    const double t = advance(hz);
    // At t = 0 the naive value -1 is corrected to 0, the middle of the jump.
    return static_cast<float>(2.0 * t - 1.0 - polyBlep(t, m_step));
}

float Osc::square(double hz, double width) {
    const double t = advance(hz);
    double v = t < width ? 1.0 : -1.0;
    v += polyBlep(t, m_step);
    // Shifts the phase so that the falling edge sits at 0, where polyBlep expects a jump: with
    // width 0.25, t = 0.25 becomes 1.0 and wraps to 0.
    double t2 = t + (1.0 - width);
    t2 -= std::floor(t2);
    v -= polyBlep(t2, m_step);
    return static_cast<float>(v);
}

float Osc::triangle(double hz) {
    const double t = advance(hz);
    // A triangle has corners but no jumps, so it goes without the correction.
    return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here spares process() a division per sample.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

void Biquad::lowpass(double hz, double q) {
    // The clamp, 10 Hz to 19845 Hz, keeps sweeps below half the sample rate, beyond which the
    // formula no longer describes the wanted filter.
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
    // Time is rebased at each stage, and a stage of length zero is skipped before its division is
    // reached.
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
    // Each fade is limited to the sound's length; on a very short sound the two overlap and
    // multiply.
    const size_t in = std::min(s.size(), static_cast<size_t>(samplesFor(fadeIn)));
    const size_t out = std::min(s.size(), static_cast<size_t>(samplesFor(fadeOut)));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

void trimTail(Samples& s, float floor) {
    const float limit = floor * peakOf(s);
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) <= limit) --end;
    // Keeps 10 ms (441 samples) after the last audible one. For silence the limit is 0 and end
    // reaches 0, leaving at most those 441 samples.
    s.resize(std::min(s.size(), end + static_cast<size_t>(samplesFor(0.01))));
}

void fadeOut(Samples& s, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(samplesFor(seconds)));
    for (size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i) / n;  // 0 at the very end
        s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * k));
    }
}

}  // namespace snd
