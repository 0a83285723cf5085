#pragma once

#include <cstddef>
#include <vector>

#include "Match/AxReplayFile.h"
#include "Match/AxSeat.h"

// Plays one side's recorded input again, tick by tick (a person's, the bot's or a remote player's,
// as the replay names it).
class AxReplaySeat : public AxSeat {
  public:
    // `events`: the replay's inputs (only those of `side` are played).
    AxReplaySeat(AxSeatKind kind, int side, std::vector<AxReplay::Event> events);
    AxSeatKind kind() const override { return m_kind; }
    AxSeatInput input(const AxGameScene& match, int side) override;

  private:
    AxSeatKind m_kind;
    int m_side;
    std::vector<AxReplay::Event> m_events;
    std::size_t m_next = 0;
    std::uint8_t m_held = 0;
};
