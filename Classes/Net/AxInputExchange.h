#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Net/AxNetMessages.h"

// The bounds of an input exchange. Each side's inputs act `delay` ticks after they were given; the
// delay is chosen from the measured round trip, as the one-way trip in ticks times delayShare plus
// delaySpare ticks, rounded up and held within [minDelay, maxDelay]. It rises to what the line needs
// at once and comes down one tick at a time.
struct AxExchangeConfig {
    double tickMs = 1000.0 / 60.0;
    int minDelay = 2;
    int maxDelay = 10;
    int startDelay = 4;   // until a round trip has been measured
    int adaptEvery = 30;  // ticks between two looks at the delay
    int hashEvery = 30;   // ticks between two exchanged state hashes
    double delayShare = 1.0;
    double delaySpare = 1.5;
};

// One tick's inputs of both sides, as this side plays it.
struct AxNetTick {
    std::uint32_t tick = 0;
    AxNetTickInput local;
    AxNetTickInput remote;
};

// The exchange of both sides' inputs for one match, as plain logic over messages: no clock, no line,
// no match of its own. This side's inputs act `delay` ticks after they were given; every packet
// repeats those the other side has not acknowledged, so a lost packet costs nothing but its own slot.
// State hashes travel in the same packets and are compared on ticks whose inputs both sides know
// (confirmed ticks); two that differ put the match out of step. When a tick may run, and with what
// for the other side's input, is the netcode's: the lockstep waits for it, the rollback predicts it.
//
// Ticks are counted from 1 in each match. What is kept is bounded: rings of the last kRing ticks of
// each side, a few hashes; a peer's packet that reaches beyond the window is refused.
class AxInputExchange {
  public:
    // Ticks kept of each side; a peer's ticks beyond kWindow ahead of this side's are refused.
    static constexpr std::uint32_t kRing = 256;
    static constexpr std::uint32_t kWindow = 128;

    explicit AxInputExchange(const AxExchangeConfig& config);
    virtual ~AxInputExchange() = default;

    // A new match (numbered from 1): nothing of the last one is kept but the round trip.
    virtual void startMatch(std::uint16_t match);
    std::uint16_t match() const { return m_match; }

    // This side's input as it stands before the coming tick (its seat's buttons). Given more than
    // once, the last buttons held count and every press is kept; the next advance() gives it its tick.
    void give(const AxNetTickInput& input);

    // Decides this side's input of the tick `delay` ticks on now, before the next tick runs (which
    // advance() does anyway): a side that waits for the other's input of the next tick with no delay
    // of its own lets the other run that tick with this side's input meanwhile. Once per tick.
    void submitLocal();
    // True when the next tick may run now.
    virtual bool ready() const = 0;
    // Runs the next tick (only when ready): its inputs, and this side's waiting inputs given their tick.
    virtual AxNetTick advance() = 0;
    std::uint32_t nextTick() const { return m_nextTick; }
    // Every input of the other side is known through this tick.
    std::uint32_t remoteThrough() const { return m_remoteHave; }

    // This side's state hash at `tick` (taken the same way on both sides), every hashEvery ticks. It
    // is sent and compared once the tick is confirmed; noted again, the last one counts.
    bool wantsHash(std::uint32_t tick) const {
        return tick % static_cast<std::uint32_t>(m_config.hashEvery) == 0;
    }
    void noteHash(std::uint32_t tick, std::uint64_t hash);
    // The first tick whose hashes differed, once both are known.
    std::optional<std::uint32_t> outOfStepAt() const { return m_outOfStep; }

    // The packet to send now: this side's unacknowledged inputs, its acknowledgement, its last
    // confirmed hash.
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
    const AxExchangeConfig& config() const { return m_config; }

  protected:
    // The inputs of `tick` (this side's must be decided, the other side's known).
    AxNetTickInput localInput(std::uint32_t tick) const { return m_local[tick % kRing].input; }
    AxNetTickInput remoteInput(std::uint32_t tick) const { return m_remote[tick % kRing].input; }
    // The next tick ran: on to the one after, the delay looked at.
    void moveOn();
    // The other side's inputs of ticks (from, through] have just come in, before any hash of the
    // packet is compared.
    virtual void remoteArrived(std::uint32_t from, std::uint32_t through) {
        (void)from;
        (void)through;
    }
    // This side's hashes from `tick` on were taken from a state that is to be played again.
    void forgetLocalHashesFrom(std::uint32_t tick);
    // Where the other side's match was when it last sent (its last tick played; its newest input
    // less its delay), and when that was heard (this side's clock; 0: not yet in this match).
    std::uint32_t remoteTickSent() const { return m_remoteTickSent; }
    std::uint32_t remoteTickHeardAt() const { return m_remoteTickHeardAt; }
    // What that packet acknowledged of this side's inputs.
    std::uint32_t remoteHadOursThrough() const { return m_remoteHadOursThrough; }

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
    const HashNote* latestConfirmedHash() const;

    AxExchangeConfig m_config;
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
    std::optional<std::uint32_t> m_outOfStep;
    bool m_peerMovedOn = false;
    // The clock echo: the other side's last sending time, and when it came (this side's clock).
    std::uint32_t m_echo = 0;
    std::uint32_t m_echoReceivedAt = 0;
    std::array<int, kRoundTrips> m_roundTrips{};
    int m_roundTripCount = 0;
    int m_roundTripNext = 0;
    std::uint64_t m_resentTicks = 0;
    std::uint32_t m_remoteTickSent = 0;
    std::uint32_t m_remoteTickHeardAt = 0;
    std::uint32_t m_remoteHadOursThrough = 0;
};
