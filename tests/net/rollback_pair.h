#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Net/AxLossyLine.h"
#include "Net/AxNetSession.h"
#include "tests/net/net_pair.h"

namespace testing_support {

// A small deterministic game for the netcodes: two movers whose speed the held buttons change and
// whose presses score by where they stand. Every tick depends on every input before it, so two sides
// that played one input otherwise end in other states.
struct FakeGameState {
    std::uint32_t tick = 0;
    std::array<std::int32_t, 2> position{};
    std::array<std::int32_t, 2> speed{};
    std::array<std::int32_t, 2> score{};

    // One tick of the host's (left) and the joining side's (right) inputs.
    void step(const AxNetTickInput& left, const AxNetTickInput& right);
    std::uint64_t hash() const;
    bool operator==(const FakeGameState&) const = default;
};

// Two sides, a host and a joining side, each playing the fake game on a frame loop of its own as the
// director runs it (a tick every 1/60 s of the line's clock, at most 5 caught up in a frame), over a
// line in memory with chosen faults. A rollback side keeps the states of its last ticks in a ring,
// and at every frame, before its new ticks, restores and plays again what the rollback asks. Once
// both have played `ticks` ticks they go on reading the line until every tick is confirmed.
struct RollbackPairRun {
    AxLossyLine::Faults faults;
    unsigned seed = 1;
    int ticks = 1200;
    int joinStartsAfterMs = 7;
    int timeLimitMs = 120000;
    AxNetcode netcode[2] = {AxNetcode::Rollback, AxNetcode::Rollback};
    AxRollbackConfig rollback;
    // Each side presses or lets go of a button every this many ticks on average (0: never).
    int handEvery = 6;
    // And taps the swing (a press held no tick) every this many ticks, each side at its own time (0: never).
    int tapEvery = 0;
};

struct RollbackPairSide : NetSideFigures {
    FakeGameState end;                // the state after the last tick, every tick confirmed
    std::vector<AxNetTick> ticks;     // the inputs each tick was last played with
    AxRollbackCounts counts;          // zero for a lockstep side
    std::uint32_t mostPredicted = 0;  // the most ticks played ahead of the other side's inputs
    std::vector<int> delays;          // the delay at every tick
};

struct RollbackPairResult {
    RollbackPairSide side[2];
    std::uint64_t elapsedMs = 0;
};

RollbackPairResult playRollbackPair(const RollbackPairRun& run);

}  // namespace testing_support
