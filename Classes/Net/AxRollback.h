#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Net/AxInputExchange.h"

// The rollback's bounds: this side's input acts 0 to 2 ticks after it was given (a quarter of the
// one-way trip, rounded: none on one machine, 1 at 50 ms round trip, 2 from 100 ms on), and the
// other side's is predicted for at most maxPrediction ticks before the match waits as the lockstep
// does.
struct AxRollbackConfig {
    AxExchangeConfig exchange{
        .minDelay = 0, .maxDelay = 2, .startDelay = 2, .delayShare = 0.5, .delaySpare = -0.25};
    std::uint32_t maxPrediction = 8;
};

// What the rollbacks cost over all the matches of a session: how many, the longest (ticks played
// again by one), and every tick played again.
struct AxRollbackCounts {
    std::uint64_t rollbacks = 0;
    std::uint32_t longest = 0;
    std::uint64_t ticksReplayed = 0;
    std::uint64_t ticksYielded = 0;  // given back to let the other side catch up
};

// The netcode that plays on: this side's input plays after a short delay, and the other side's,
// until it comes, is predicted (its last known buttons held, none pressed). When the real input of
// a tick already played comes and differs from what was played, the state of the last tick both
// sides' inputs agree through is restored and every tick after it is played again, up to the
// present, within the frame. Beyond maxPrediction ticks of prediction the match waits.
//
// The caller owns the match and its saved states: it plays advance()'s ticks, keeps the state of
// each of the last maxPrediction + 1 ticks, and after every receive asks takeRollback().
class AxRollback : public AxInputExchange {
  public:
    using Tick = AxNetTick;
    // Ticks of prediction allowed at most, whatever the config says (the ring of what was played).
    static constexpr std::uint32_t kMostPrediction = 15;

    explicit AxRollback(const AxRollbackConfig& config = {});

    void startMatch(std::uint16_t match) override;
    // True when the next tick is at most maxPrediction ticks beyond the last one whose inputs are all
    // known.
    bool ready() const override;
    // The next tick, the other side's input predicted when it has not come yet. Take a rollback
    // first: a tick played over a state that is to be played again is wasted.
    AxNetTick advance() override;

    // After a packet: the tick whose state to restore (0: the match's start), when an input that came
    // differs from what was played; each tick after it, up to nextTick() - 1, is then played again
    // with replay(). Taken once.
    std::optional<std::uint32_t> takeRollback();
    // A tick played again after a restore, with the inputs known now.
    AxNetTick replay(std::uint32_t tick);
    // Asked once for every tick that is due: true when this side is ahead of the other in time and
    // should give this tick back (not play it, nor catch it up later), so that the other side's inputs
    // come no later than they must. The lead is half the difference of this side's view of it and
    // the other side's, worked out from its packets (where it was, how far this side's inputs had
    // come), so what both get wrong alike cancels. A tick given back now and then, a few ticks apart,
    // is not felt.
    bool yieldTick(std::uint32_t nowMs);
    // Ticks played now on a prediction of the other side.
    std::uint32_t predictedTicks() const;
    const AxRollbackCounts& counts() const { return m_counts; }
    std::uint32_t maxPrediction() const { return m_maxPrediction; }

  private:
    void remoteArrived(std::uint32_t from, std::uint32_t through) override;
    AxNetTickInput remoteFor(std::uint32_t tick) const;
    AxNetTick play(std::uint32_t tick);

    std::uint32_t m_maxPrediction;
    // The other side's input each of the last ticks was played with, by tick.
    std::array<AxNetTickInput, kMostPrediction + 1> m_played{};
    std::optional<std::uint32_t> m_rollbackTo;
    AxRollbackCounts m_counts;
    double m_ahead = 0.0;  // ticks this side is ahead of the other, smoothed
    std::uint32_t m_sinceYield = 0;
};
