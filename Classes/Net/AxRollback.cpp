#include "Net/AxRollback.h"

#include <algorithm>

namespace {

// Ticks between two given back: long enough for the other side's packets to show the first.
constexpr std::uint32_t kYieldSpacing = 8;
// Ahead by more than this (in ticks, smoothed), a tick is given back.
constexpr double kAheadToYield = 0.6;

}  // namespace

AxRollback::AxRollback(const AxRollbackConfig& config)
    : AxInputExchange(config.exchange),
      m_maxPrediction(std::clamp<std::uint32_t>(config.maxPrediction, 1, kMostPrediction)) {}

void AxRollback::startMatch(std::uint16_t match) {
    AxInputExchange::startMatch(match);
    m_played.fill({});
    m_rollbackTo.reset();
    m_ahead = 0.0;
    m_sinceYield = 0;
}

bool AxRollback::ready() const {
    return match() != 0 && nextTick() <= remoteThrough() + m_maxPrediction;
}

AxNetTickInput AxRollback::remoteFor(std::uint32_t tick) const {
    if (tick <= remoteThrough()) return remoteInput(tick);
    // Buttons are held for many ticks and pressed in one: what was held last goes on being held.
    if (remoteThrough() == 0) return {};
    return {remoteInput(remoteThrough()).held, 0};
}

AxNetTick AxRollback::play(std::uint32_t tick) {
    const AxNetTick out{tick, localInput(tick), remoteFor(tick)};
    m_played[tick % m_played.size()] = out.remote;
    return out;
}

AxNetTick AxRollback::advance() {
    submitLocal();
    const AxNetTick out = play(nextTick());
    moveOn();
    return out;
}

void AxRollback::remoteArrived(std::uint32_t from, std::uint32_t through) {
    // Only ticks already played were guessed; the first guess that was wrong is where play goes back.
    const std::uint32_t played = nextTick() - 1;
    for (std::uint32_t t = from + 1; t <= std::min(through, played); ++t) {
        if (remoteInput(t) == m_played[t % m_played.size()]) continue;
        if (!m_rollbackTo || t - 1 < *m_rollbackTo) m_rollbackTo = t - 1;
        forgetLocalHashesFrom(t);
        return;
    }
}

std::optional<std::uint32_t> AxRollback::takeRollback() {
    const std::optional<std::uint32_t> to = m_rollbackTo;
    if (!to) return std::nullopt;
    m_rollbackTo.reset();
    ++m_counts.rollbacks;
    m_counts.longest = std::max(m_counts.longest, nextTick() - 1 - *to);
    return to;
}

AxNetTick AxRollback::replay(std::uint32_t tick) {
    ++m_counts.ticksReplayed;
    return play(tick);
}

std::uint32_t AxRollback::predictedTicks() const {
    const std::uint32_t played = nextTick() - 1;
    return played > remoteThrough() ? played - remoteThrough() : 0;
}

bool AxRollback::yieldTick(std::uint32_t nowMs) {
    if (match() == 0 || remoteTickHeardAt() == 0) return false;
    // Where the other side is now: where it said it was, and the time since it said so.
    const double tickMs = config().tickMs;
    const double sinceMs = roundTripMs() / 2.0 + static_cast<double>(nowMs - remoteTickHeardAt());
    const double mine = static_cast<double>(nextTick() - 1) - (remoteTickSent() + sinceMs / tickMs);
    // The other side's view of the same, worked out alike from what it sent: where it was, and how
    // far this side's inputs had come (what this side had played when it sent them, a trip ago).
    const double ourTickThen = static_cast<double>(remoteHadOursThrough()) - delay();
    const double theirs = remoteTickSent() - (ourTickThen + roundTripMs() / 2.0 / tickMs);
    // Both views err alike (the trip taken as half the round trip, the frames a packet waits for), so
    // half their difference is the lead itself.
    const double ahead = (mine - theirs) / 2.0;
    m_ahead = 0.9 * m_ahead + 0.1 * ahead;
    if (++m_sinceYield < kYieldSpacing || m_ahead <= kAheadToYield) return false;
    m_sinceYield = 0;
    m_ahead -= 1.0;
    ++m_counts.ticksYielded;
    return true;
}
