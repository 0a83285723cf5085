#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Net/AxLockstep.h"
#include "Net/AxLossyLine.h"
#include "Net/AxNetSession.h"

namespace testing_support {

// Two sessions, a host and a joining side, playing one match of `ticks` ticks over a line in memory
// with chosen faults, each on a frame loop of its own as the director runs it (a tick every 1/60 s
// of the line's clock, at most 5 caught up in a frame, none while the inputs are not all in). Each
// side gives inputs drawn from its own seeded generator, and notes a hash of every input it ran
// whenever the lockstep asks, so two sides that ran different inputs go out of step.
struct NetPairRun {
    AxLossyLine::Faults faults;
    unsigned seed = 1;
    int ticks = 1200;
    int joinStartsAfterMs = 7;  // the joining side's clock runs this much behind
    int timeLimitMs = 120000;   // of the line's clock
    AxNetSessionConfig config;
    // At this tick (0: never) side 1 hashes wrongly, as a match that went otherwise would.
    std::uint32_t divergeAt = 0;
};

// Side 0 (the host) or 1 (the joining side) of a pair over `line`, with the test's hellos and limits.
std::unique_ptr<AxNetSession> pairSession(AxLossyLine& line, int side, const AxNetSessionConfig& config);

// What a side's session and its end of the line say at the end of a run.
struct NetSideFigures {
    AxNetStalls stalls;
    double roundTripMs = 0.0;
    AxNetCounters counters;
    std::uint64_t resentTicks = 0;
    bool ended = false;
    std::string endMessage;
};
NetSideFigures sideFigures(const AxNetSession& session, const AxNetLink& link);

// Both sides' frame loops on the line's clock, a millisecond at a time: 60 frames a second each (every
// 16 or 17 ms), the joining side's `joinStartsAfterMs` behind, until `done` or the time limit. Returns
// the line's time at the end.
std::uint64_t runFrameLoops(AxLossyLine& line, int joinStartsAfterMs, int timeLimitMs,
                            const std::function<void(int side, std::uint64_t now)>& frame,
                            const std::function<bool()>& done);

struct NetPairSide : NetSideFigures {
    std::vector<AxLockstep::Tick> ticks;  // as each side ran them
    std::vector<int> delays;              // the delay at every tick
};

struct NetPairResult {
    NetPairSide side[2];
    std::uint64_t elapsedMs = 0;  // line time until both had run every tick (or stopped)
};

NetPairResult playNetPair(const NetPairRun& run);

// A hand on the buttons: about every `every` ticks one goes down or comes up, and now and then a tap
// goes down and up within a tick.
void moveHand(std::mt19937& random, AxNetTickInput& hand, int every = 6);

// The limits both sides check with, and a hello of either role.
AxNetLimits netTestLimits();
AxNetHello netTestHello(AxNetRole role, std::uint32_t seed = 7);

}  // namespace testing_support
