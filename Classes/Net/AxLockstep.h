#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Net/AxNetMessages.h"

// The bounds of the lockstep. The delay (ticks between an input and the tick it acts in) is chosen
// from the measured round trip, within [minDelay, maxDelay]: it rises to what the line needs at once
// and comes down one tick at a time.
struct AxLockstepConfig {
    double tickMs = 1000.0 / 60.0;
    int minDelay = 2;
    int maxDelay = 10;
    int startDelay = 4;   // until a round trip has been measured
    int adaptEvery = 30;  // ticks between two looks at the delay
    int hashEvery = 30;   // ticks between two exchanged state hashes
};

// The input exchange of one match between two sides, as plain logic over messages: no clock, no
// line, no match of its own. A tick runs when both sides' inputs for it are known; each side's
// inputs act `delay` ticks after they were given, and every packet repeats those the other side has
// not acknowledged, so a lost packet costs nothing but its own slot. State hashes travel in the same
// packets; two that differ for a tick put the match out of step.
//
// Ticks are counted from 1 in each match. What is kept is bounded: rings of the last kRing ticks of
// each side, a few hashes; a peer's packet that reaches beyond the window is refused.
class AxLockstep {
  public:
    // Ticks kept of each side; a peer's ticks beyond kWindow ahead of this side's are refused.
    static constexpr std::uint32_t kRing = 256;
    static constexpr std::uint32_t kWindow = 128;

    explicit AxLockstep(const AxLockstepConfig& config = {});

    // A new match (numbered from 1): nothing of the last one is kept but the round trip.
    void startMatch(std::uint16_t match);
    std::uint16_t match() const { return m_match; }

    // This side's input as it stands before the coming tick (its seat's buttons). Given more than
    // once, the last buttons held count and every press is kept; the next advance() gives it its tick.
    void give(const AxNetTickInput& input);

    struct Tick {
        std::uint32_t tick = 0;
        AxNetTickInput local;
        AxNetTickInput remote;
    };
    // True when both sides' inputs of the next tick are known.
    bool ready() const;
    // Runs the next tick (only when ready): its inputs, and this side's waiting inputs given their tick.
    Tick advance();
    std::uint32_t nextTick() const { return m_nextTick; }

    // This side's state hash at `tick` (taken the same way on both sides), every hashEvery ticks.
    bool wantsHash(std::uint32_t tick) const {
        return tick % static_cast<std::uint32_t>(m_config.hashEvery) == 0;
    }
    void noteHash(std::uint32_t tick, std::uint64_t hash);
    // The first tick whose hashes differed, once both are known.
    std::optional<std::uint32_t> outOfStepAt() const { return m_outOfStep; }

    // The packet to send now: this side's unacknowledged inputs, its acknowledgement, its last hash.
    AxNetInputs outgoing(std::uint32_t nowMs);
    // A packet of the other side. False, with `error` naming the rule, when it breaks one (a tick
    // beyond the window, an acknowledgement of ticks never sent, inputs that changed); nothing of
    // such a packet is used. Packets of another match only carry the clock.
    bool receive(const AxNetInputs& message, std::uint32_t nowMs, std::string& error);

    // The other side has every input of this side up to `tick` (a match that ended there may go).
    bool acknowledgedThrough(std::uint32_t tick) const { return m_remoteAcked >= tick; }
    // The other side has moved on to the next match.
    bool peerMovedOn() const { return m_peerMovedOn; }

    int delay() const { return m_delay; }
    // Smoothed round trip in ms (0 before any was measured), and the largest of the recent ones.
    double roundTripMs() const;
    int recentWorstRoundTripMs() const;
    // Ticks of input sent more than once: what each packet repeated.
    std::uint64_t resentTicks() const { return m_resentTicks; }
    int delayFor(int roundTripMs) const;

  private:
    struct Slot {
        std::uint32_t tick = 0;  // 0: empty
        AxNetTickInput input;
    };
    struct HashNote {
        std::uint32_t tick = 0;
        std::uint64_t hash = 0;
    };
    static constexpr int kHashNotes = 16;
    static constexpr int kRoundTrips = 16;

    void compareHash(std::uint32_t tick);
    const HashNote* findHash(const std::array<HashNote, kHashNotes>& notes, std::uint32_t tick) const;

    AxLockstepConfig m_config;
    std::uint16_t m_match = 0;
    int m_delay = 0;
    std::uint32_t m_nextTick = 1;
    std::uint32_t m_lastSubmitted = 0;  // this side's inputs are decided through this tick
    std::uint32_t m_highestSent = 0;
    std::uint32_t m_remoteAcked = 0;  // the other side has ours through this tick
    std::uint32_t m_remoteHave = 0;   // we have the other side's through this tick
    std::array<Slot, kRing> m_local{};
    std::array<Slot, kRing> m_remote{};
    AxNetTickInput m_pending;  // given, not yet in a tick
    std::array<HashNote, kHashNotes> m_localHashes{};
    std::array<HashNote, kHashNotes> m_remoteHashes{};
    std::uint32_t m_lastLocalHashTick = 0;
    std::optional<std::uint32_t> m_outOfStep;
    bool m_peerMovedOn = false;
    // The clock echo: the other side's last sending time, and when it came (this side's clock).
    std::uint32_t m_echo = 0;
    std::uint32_t m_echoReceivedAt = 0;
    std::array<int, kRoundTrips> m_roundTrips{};
    int m_roundTripCount = 0;
    int m_roundTripNext = 0;
    std::uint64_t m_resentTicks = 0;
};
