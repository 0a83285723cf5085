#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "Match/AxMatchState.h"
#include "SDK/Cores/AxMatchRandom.h"

class AxGameScene;

// --rollback-check N: between two ticks of the program's own matches it keeps the state and the hash
// of each of the last ticks, and now and then (at ticks its own numbers pick) restores the state of
// 1 to 10 ticks back and plays those ticks again, each one's hash compared with the hash the
// straight run had at that tick. After N rollbacks it says "rollback check: N rollbacks, identical";
// at the first tick played again otherwise it names that tick and the run fails.
class AxRollbackCheck {
  public:
    AxRollbackCheck(std::uint64_t rollbacks, unsigned seed, std::FILE* out);

    // Before each tick (the director's tick gate): always lets the tick be played.
    bool betweenTicks();
    bool finished() const { return m_done >= m_wanted || m_failed; }
    bool failed() const { return m_failed; }
    std::uint64_t rollbacks() const { return m_done; }

  private:
    static constexpr int kKept = 11;  // this tick and the 10 before it
    void rollBack(AxGameScene& match, int ticks);

    std::uint64_t m_wanted;
    std::uint64_t m_done = 0;
    bool m_failed = false;
    std::FILE* m_out;
    AxMatchRandom m_random;
    const AxGameScene* m_match = nullptr;
    std::uint64_t m_lastTick = 0;
    int m_kept = 0;  // ticks of this match in a row kept so far
    std::array<AxMatchState, kKept> m_states;
    std::array<std::uint64_t, kKept> m_hashes{};
};
