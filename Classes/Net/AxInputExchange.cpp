#include "Net/AxInputExchange.h"

#include <algorithm>
#include <cmath>

namespace {

// A round trip longer than this is a clock that went wrong, not a line.
constexpr std::uint32_t kLongestRoundTripMs = 10000;

}  // namespace

AxInputExchange::AxInputExchange(const AxExchangeConfig& config) : m_config(config) {
    m_delay = std::clamp(m_config.startDelay, m_config.minDelay, m_config.maxDelay);
}

void AxInputExchange::startMatch(std::uint16_t match) {
    m_match = match;
    m_delay = m_roundTripCount > 0 ? delayFor(recentWorstRoundTripMs())
                                   : std::clamp(m_config.startDelay, m_config.minDelay, m_config.maxDelay);
    m_nextTick = 1;
    m_highestSent = 0;
    m_remoteAcked = 0;
    m_remoteHave = 0;
    m_local.fill({});
    m_remote.fill({});
    m_pending = {};
    m_localHashes.fill({});
    m_remoteHashes.fill({});
    m_outOfStep.reset();
    m_peerMovedOn = false;
    m_remoteTickSent = 0;
    m_remoteTickHeardAt = 0;
    m_remoteHadOursThrough = 0;
    // The first `delay` ticks carry nothing of this side: no input was given before the match.
    for (std::uint32_t t = 1; t <= static_cast<std::uint32_t>(m_delay); ++t) m_local[t % kRing] = {t, {}};
    m_lastSubmitted = static_cast<std::uint32_t>(m_delay);
}

void AxInputExchange::give(const AxNetTickInput& input) {
    m_pending.held = input.held & kNetAllButtons;
    m_pending.pressed |= input.pressed & kNetAllButtons;
}

void AxInputExchange::submitLocal() {
    // What this side gave before this tick acts `delay` ticks on (with no delay, in this very tick). A
    // delay that shrank leaves no new tick this time: the inputs wait for the next one rather than
    // rewrite a tick already sent.
    const std::uint32_t target = m_nextTick + static_cast<std::uint32_t>(m_delay);
    if (target > m_lastSubmitted) {
        // Ticks a grown delay skips over hold what the last one held and press nothing new.
        const std::uint8_t held = m_local[m_lastSubmitted % kRing].input.held;
        for (std::uint32_t t = m_lastSubmitted + 1; t < target; ++t) m_local[t % kRing] = {t, {held, 0}};
        m_local[target % kRing] = {target, m_pending};
        m_pending.pressed = 0;
        m_lastSubmitted = target;
    }
}

void AxInputExchange::moveOn() {
    const std::uint32_t running = m_nextTick++;

    // Early in a match, when the first round trips come in, the delay is looked at every tick.
    const std::uint32_t every = static_cast<std::uint32_t>(std::max(m_config.adaptEvery, 1));
    if (m_roundTripCount > 0 && (running % every == 0 || running < every)) {
        // Up at once (a line that got slower stalls every tick until then), down a tick at a time
        // (a short spell of a fast line is no promise).
        const int wanted = delayFor(recentWorstRoundTripMs());
        m_delay = wanted > m_delay ? wanted : wanted < m_delay ? m_delay - 1 : m_delay;
    }
}

int AxInputExchange::delayFor(int roundTripMs) const {
    const double oneWayTicks = roundTripMs / 2.0 / m_config.tickMs;
    const int ticks = static_cast<int>(std::ceil(oneWayTicks * m_config.delayShare + m_config.delaySpare));
    return std::clamp(ticks, m_config.minDelay, m_config.maxDelay);
}

void AxInputExchange::noteHash(std::uint32_t tick, std::uint64_t hash) {
    m_localHashes[tick % kHashNotes] = {tick, hash};
    compareHash(tick);
}

void AxInputExchange::forgetLocalHashesFrom(std::uint32_t tick) {
    for (HashNote& note : m_localHashes)
        if (note.tick >= tick) note = {};
}

const AxInputExchange::HashNote* AxInputExchange::findHash(const std::array<HashNote, kHashNotes>& notes,
                                                           std::uint32_t tick) const {
    const HashNote& note = notes[tick % kHashNotes];
    return note.tick == tick && tick != 0 ? &note : nullptr;
}

const AxInputExchange::HashNote* AxInputExchange::latestConfirmedHash() const {
    const HashNote* latest = nullptr;
    for (const HashNote& note : m_localHashes)
        if (note.tick != 0 && note.tick <= m_remoteHave && (!latest || note.tick > latest->tick))
            latest = &note;
    return latest;
}

void AxInputExchange::compareHash(std::uint32_t tick) {
    // A tick played on a guess of the other side's input may yet be played again.
    if (tick > m_remoteHave) return;
    const HashNote* mine = findHash(m_localHashes, tick);
    const HashNote* theirs = findHash(m_remoteHashes, tick);
    if (mine && theirs && mine->hash != theirs->hash && (!m_outOfStep || tick < *m_outOfStep))
        m_outOfStep = tick;
}

AxNetInputs AxInputExchange::outgoing(std::uint32_t nowMs) {
    AxNetInputs m;
    m.match = m_match;
    m.sentAt = nowMs;
    m.echo = m_echo;
    m.echoHeld = static_cast<std::uint16_t>(std::min<std::uint32_t>(nowMs - m_echoReceivedAt, 65535));
    m.ack = m_remoteHave;
    m.delay = static_cast<std::uint8_t>(m_delay);
    if (m_match == 0) return m;
    if (const HashNote* last = latestConfirmedHash()) {
        m.hashTick = last->tick;
        m.hash = last->hash;
    }
    // The oldest unacknowledged first, as many as fit.
    const std::uint32_t oldestKept = m_lastSubmitted >= kRing ? m_lastSubmitted - kRing + 1 : 1;
    const std::uint32_t first = std::max(m_remoteAcked + 1, oldestKept);
    if (first > m_lastSubmitted) return m;
    const std::uint32_t count = std::min<std::uint32_t>(m_lastSubmitted - first + 1,
                                                        static_cast<std::uint32_t>(kNetMaxTicksPerPacket));
    m.firstTick = first;
    m.tickCount = static_cast<std::uint8_t>(count);
    for (std::uint32_t i = 0; i < count; ++i) m.ticks[i] = m_local[(first + i) % kRing].input;
    const std::uint32_t last = first + count - 1;
    if (m_highestSent >= first) m_resentTicks += std::min(m_highestSent, last) - first + 1;
    m_highestSent = std::max(m_highestSent, last);
    return m;
}

bool AxInputExchange::receive(const AxNetInputs& m, std::uint32_t nowMs, std::string& error) {
    // The clock first: any packet of the other side measures the line.
    if (m.sentAt != 0 && static_cast<std::int32_t>(m.sentAt - m_echo) > 0) {
        m_echo = m.sentAt;
        m_echoReceivedAt = nowMs;
    }
    if (m.echo != 0) {
        const std::uint32_t elapsed = nowMs - m.echo;
        if (elapsed < kLongestRoundTripMs && elapsed >= m.echoHeld) {
            m_roundTrips[m_roundTripNext] = static_cast<int>(elapsed - m.echoHeld);
            m_roundTripNext = (m_roundTripNext + 1) % kRoundTrips;
            m_roundTripCount = std::min(m_roundTripCount + 1, kRoundTrips);
        }
    }
    if (m_match == 0 || m.match != m_match) {
        // A straggler of the last match, or the first packets of the next one: the other side only
        // starts a match once it has run the last tick of the one before.
        if (m_match != 0 && m.match == static_cast<std::uint16_t>(m_match + 1)) m_peerMovedOn = true;
        return true;
    }

    // Every rule first, so a packet that breaks one changes nothing.
    const std::uint32_t lastTick = m.tickCount > 0 ? m.firstTick + m.tickCount - 1 : 0;
    if (lastTick > m_nextTick + kWindow) {
        error = "inputs beyond the window";
        return false;
    }
    if (m.hashTick > m_nextTick + kWindow) {
        error = "a hash beyond the window";
        return false;
    }
    if (m.ack > m_lastSubmitted) {
        error = "an acknowledgement of ticks never sent";
        return false;
    }
    for (std::uint32_t i = 0; i < m.tickCount; ++i) {
        const std::uint32_t t = m.firstTick + i;
        const Slot& slot = m_remote[t % kRing];
        if (slot.tick == t && !(slot.input == m.ticks[i])) {
            error = "inputs that changed";
            return false;
        }
    }

    m_remoteAcked = std::max(m_remoteAcked, m.ack);
    const std::uint32_t remoteTick = lastTick - std::min<std::uint32_t>(m.delay, lastTick);
    // A late packet says where the other side was before: only the newest counts.
    if (m.tickCount > 0 && remoteTick >= m_remoteTickSent) {
        m_remoteTickSent = remoteTick;
        m_remoteTickHeardAt = nowMs;
        m_remoteHadOursThrough = m.ack;
    }
    for (std::uint32_t i = 0; i < m.tickCount; ++i) {
        const std::uint32_t t = m.firstTick + i;
        // Ticks known already are of no more use; those ahead wait in the ring.
        if (t <= m_remoteHave) continue;
        m_remote[t % kRing] = {t, m.ticks[i]};
    }
    const std::uint32_t had = m_remoteHave;
    while (m_remote[(m_remoteHave + 1) % kRing].tick == m_remoteHave + 1) ++m_remoteHave;
    if (m_remoteHave > had) {
        remoteArrived(had, m_remoteHave);
        // This side's hashes of the ticks just confirmed can be compared now.
        for (const HashNote& note : m_localHashes)
            if (note.tick > had && note.tick <= m_remoteHave) compareHash(note.tick);
    }
    if (m.hashTick != 0) {
        m_remoteHashes[m.hashTick % kHashNotes] = {m.hashTick, m.hash};
        compareHash(m.hashTick);
    }
    return true;
}

double AxInputExchange::roundTripMs() const {
    if (m_roundTripCount == 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < m_roundTripCount; ++i) sum += m_roundTrips[i];
    return sum / m_roundTripCount;
}

int AxInputExchange::recentWorstRoundTripMs() const {
    int worst = 0;
    for (int i = 0; i < m_roundTripCount; ++i) worst = std::max(worst, m_roundTrips[i]);
    return worst;
}
