/*
 * Adds a decaying tail to a sound in place. The buffer is lengthened first; then a sample runs
 * through the combs side by side, their mean passes the all-passes in series, and the result,
 * scaled by wet, is added to the unchanged dry sample. Both filters keep their delay line between
 * calls, so samples must arrive in order.
 */
#include "reverb.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace snd {

namespace {

class Comb {
  public:
    Comb(int length, double feedback) : m_buf(length, 0.0f), m_feedback(feedback) {}
    float process(float x) {
        const float y = m_buf[m_pos];
        // The weights sum to 1, so low frequencies keep the full feedback gain.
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

// A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 at multiples of the delay.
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
        // At least 8, as process() takes a modulo by the buffer size. A loop lasting a tenth of
        // decaySeconds gets g of about 0.5, and ten rounds make the 60 dB.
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

}  // namespace snd
