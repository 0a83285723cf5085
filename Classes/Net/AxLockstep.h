#pragma once

#include "Net/AxInputExchange.h"

// The lockstep's bounds: a delay of 2 to 10 ticks, half the round trip and a tick and a half to spare
// for jitter and a lost packet (the next one, a tick later, repeats it).
using AxLockstepConfig = AxExchangeConfig;

// The netcode that waits: a tick runs when both sides' inputs for it are known, so both sides run
// the same inputs every tick and nothing is ever played again; the delay hides the line.
class AxLockstep : public AxInputExchange {
  public:
    using Tick = AxNetTick;

    explicit AxLockstep(const AxLockstepConfig& config = {}) : AxInputExchange(config) {}

    // True when the other side's input of the next tick is known (this side's always is).
    bool ready() const override { return match() != 0 && nextTick() <= remoteThrough(); }
    AxNetTick advance() override {
        submitLocal();
        const AxNetTick out{nextTick(), localInput(nextTick()), remoteInput(nextTick())};
        moveOn();
        return out;
    }
};
