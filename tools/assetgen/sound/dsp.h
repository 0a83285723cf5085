#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// Small building blocks for synthesising sounds: every sound of the game is made from these,
// at 44.1 kHz, in floats of nominal range -1..1.
namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

inline int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Deterministic noise: the same seed gives the same sound on every machine and every build.
class Rng {
  public:
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }                                 // [-1, 1)

  private:
    uint32_t m_state;
};

// Phase-accumulating oscillator; the frequency may change every sample (glides, vibrato).
class Osc {
  public:
    explicit Osc(double phase = 0) : m_phase(phase) {}
    float sine(double hz) { return static_cast<float>(std::sin(2 * kPi * advance(hz))); }
    float saw(double hz);  // band-limited (polyBLEP)
    float square(double hz, double width = 0.5);
    float triangle(double hz);
    double phase() const { return m_phase; }

  private:
    double advance(double hz);
    double m_phase;
    double m_step = 0;
};

// Second-order filter (RBJ cookbook); set it again whenever the cutoff moves.
class Biquad {
  public:
    void lowpass(double hz, double q = 0.707);
    void highpass(double hz, double q = 0.707);
    void bandpass(double hz, double q);  // peak gain 1 at hz
    float process(float x);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Envelope shapes, t in seconds.
inline float expDecay(double t, double tau) {
    return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}
// Linear attack to 1, then exponential decay with time constant tau.
inline float attackDecay(double t, double attack, double tau) {
    if (t < 0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return expDecay(t - attack, tau);
}
// Attack, hold at 1, linear release; zero outside [0, attack + hold + release].
float ahr(double t, double attack, double hold, double release);

// Adds src into dst starting at `at` seconds, scaled by gain; dst grows when needed.
void mixInto(Samples& dst, const Samples& src, double at, float gain = 1.0f);
float peakOf(const Samples& s);
// Scales so the loudest sample is `peak` (nothing for silence).
void normalize(Samples& s, float peak);
// Short linear fades at both ends so no sound starts or stops with a click.
void declick(Samples& s, double fadeIn = 0.002, double fadeOut = 0.01);

// Cuts a tail that has sunk out of hearing (below `floor` of the peak), so a sound ends when it
// is heard to end.
void trimTail(Samples& s, float floor = 0.002f);
// Fades the last `seconds` out along a raised cosine (a tail that would otherwise stop dead).
void fadeOut(Samples& s, double seconds);

}  // namespace snd
