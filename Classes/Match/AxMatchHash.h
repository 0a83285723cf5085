#pragma once

#include <cstdint>
#include <string_view>

class b2World;
class AxGameScene;

// A 64-bit fingerprint of a match's state, built the same way by the replay recorder, the replay
// checker, the tests and the benchmarks: two runs that agree on it every tick played the same match.
// Floats enter by their bits, so "almost equal" is different. The same hasher checksums replay files.
class AxStateHash {
  public:
    void add(std::uint64_t v);
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(bool v) { add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    void add(float v);
    void addBytes(std::string_view bytes);
    std::uint64_t value() const { return m_value; }

  private:
    void addByte(unsigned char byte);

    std::uint64_t m_value = 14695981039346656037ull;  // FNV-1a offset basis
};

// Every body in the world, in the world's body order: type, enabled and awake flags, position,
// angle and both velocities. Zero for no world.
std::uint64_t hashWorld(const b2World* world);

// The world plus the match's own state: scores, rounds, serve state, both players' power values and
// flags, and the match flags.
std::uint64_t hashMatch(const AxGameScene& scene);
