#include "Match/AxReplaySeat.h"

#include <utility>

#include "Match/AxGameScene.h"

AxReplaySeat::AxReplaySeat(AxSeatKind kind, int side, std::vector<AxReplay::Event> events)
    : m_kind(kind), m_side(side), m_events(std::move(events)) {}

AxSeatInput AxReplaySeat::input(const AxGameScene& match, int) {
    const std::uint64_t tick = match.getTick();
    AxSeatInput now{m_held, 0};
    while (m_next < m_events.size() && m_events[m_next].tick <= tick) {
        const AxReplay::Event& e = m_events[m_next++];
        if (e.side != m_side) continue;
        // An event of a tick that went by (there is none in a good replay) still leaves its buttons held.
        now = e.tick == tick ? e.input : AxSeatInput{e.input.held, 0};
        m_held = e.input.held;
    }
    return now;
}
