#pragma once

#include <cstdint>

// The match's own random numbers: every draw the rules, the players and the computer make comes from
// here, never from rand(), so the match's state holds its generator whole (saved and restored with the
// rest) and no other screen's draw can move a match. A 64-bit xorshift with a multiply on the way
// out: eight bytes of state, a few instructions a draw.
class AxMatchRandom {
  public:
    AxMatchRandom() { seed(0); }
    explicit AxMatchRandom(std::uint64_t s) { seed(s); }

    // The seed is spread over the state first (splitmix64), so neighbouring seeds play unlike matches
    // and no seed leaves the state at zero, where a xorshift would stay.
    void seed(std::uint64_t s) {
        std::uint64_t z = s + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        m_state = z ^ (z >> 31);
        if (m_state == 0) m_state = 0x9e3779b97f4a7c15ull;
    }

    // A whole number in [0, 2^31), as rand() gives them, so "draw() % n" reads as it always has.
    int draw() { return static_cast<int>(next() >> 33); }
    // A draw in [0, 1): draw() / 2^31.
    float unit() { return static_cast<float>(draw() / 2147483648.0); }

    std::uint64_t state() const { return m_state; }
    bool operator==(const AxMatchRandom&) const = default;

  private:
    std::uint64_t next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545f4914f6cdd1dull;
    }

    std::uint64_t m_state = 0;
};
