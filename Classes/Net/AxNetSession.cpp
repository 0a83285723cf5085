/*
 * Carries one online session from the first hello to its end, on a clock the caller passes in.
 * update() sends the hello, reads and decodes the waiting datagrams, then looks for a lost link,
 * silence and differing hashes; handle() takes each decoded message to the handshake, the netcode
 * or the goodbye. tryAdvance() hands out ticks and sends this side's inputs along with each. Every
 * ending runs through end(), and the m_ended flag it sets stops reading, sending and ticking from
 * then on.
 */
#include "Net/AxNetSession.h"

#include <algorithm>

#include "engine/base/log.h"

namespace {

// Datagrams read in one update at most: a flood waits for the next frame instead of holding this one.
constexpr int kMaxDatagramsPerUpdate = 256;

std::string versions(const AxNetHello& h) {
    return "program " + std::to_string(h.program) + ", protocol " + std::to_string(h.protocol) + ", rules " +
           std::to_string(h.rules);
}

}  // namespace

std::string netGoodbyeMessage(const AxNetGoodbye& goodbye) {
    switch (goodbye.reason) {
        case AxNetGoodbyeReason::Left:
            return "the other player left";
        case AxNetGoodbyeReason::OutOfStep:
            return "the match went out of step at tick " + std::to_string(goodbye.tick);
        case AxNetGoodbyeReason::VersionMismatch:
            return "the other player's game is another version";
        case AxNetGoodbyeReason::BadPackets:
            return "the other player's game refused this game's packets";
        case AxNetGoodbyeReason::Done:
            return "the other player is done";
    }
    // Reached only by a reason outside the named ones, since each case above returns.
    return "the other player left";
}

AxNetSession::AxNetSession(AxNetLink& link, const AxNetHello& local, const AxNetLimits& limits,
                           const AxNetSessionConfig& config)
    : m_link(link), m_local(local), m_limits(limits), m_config(config) {
    if (config.netcode == AxNetcode::Rollback) {
        auto rollback = std::make_unique<AxRollback>(config.rollback);
        // The plain pointer is taken before the move, which empties `rollback`; m_netcode stays
        // the owner.
        m_rollback = rollback.get();
        m_netcode = std::move(rollback);
    } else {
        m_netcode = std::make_unique<AxLockstep>(config.lockstep);
    }
    m_datagram.reserve(kNetMaxPacketBytes);
}

// Falls back to this side's own hello until the other's is in, so on a joining side the seed is
// the host's only once agreed() holds.
const AxNetHello& AxNetSession::hostHello() const {
    return m_local.role == AxNetRole::Host || !m_remote ? m_local : *m_remote;
}

const AxNetHello& AxNetSession::joinHello() const {
    return m_local.role == AxNetRole::Join || !m_remote ? m_local : *m_remote;
}

void AxNetSession::send(const AxNetMessage& message, AxNetDelivery delivery) {
    const std::vector<std::uint8_t> bytes = encodeNetMessage(message);
    m_link.send(bytes, delivery);
}

// The packet carries the low 32 bits of the clock, which wrap after about 49 days, while
// m_lastSentMs keeps all 64 for pacing the idle sends in update().
void AxNetSession::sendInputs(std::uint64_t nowMs) {
    send(m_netcode->outgoing(static_cast<std::uint32_t>(nowMs)), AxNetDelivery::Unreliable);
    m_lastSentMs = nowMs;
}

void AxNetSession::update(std::uint64_t nowMs) {
    if (m_ended) return;
    // Silence is counted from the first update, not from construction: measured from 0, a large
    // clock value would end the session at once.
    if (!m_started) {
        m_started = true;
        m_lastHeardMs = nowMs;
    }
    if (!m_helloSent) {
        send(m_local, AxNetDelivery::Reliable);
        m_helloSent = true;
    }
    m_link.pump();
    // m_ended is tested before receive(), so nothing behind a goodbye or the last tolerated bad
    // packet is read.
    for (int n = 0; n < kMaxDatagramsPerUpdate && !m_ended && m_link.receive(m_datagram); ++n) {
        // Set before decoding, so even a datagram that is then dropped counts as a sign of life.
        m_lastHeardMs = nowMs;
        std::string error;
        const std::optional<AxNetMessage> message = decodeNetMessage(m_datagram, m_limits, error);
        if (!message) {
            dropBadPacket(error);
            continue;
        }
        handle(*message, nowMs);
    }
    if (m_ended) return;
    // Checked after the reading, so a goodbye that came just before the link closed gives its own
    // reason instead of this one.
    if (!m_link.connected()) {
        end("the connection to the other player was lost", false);
        return;
    }
    if (nowMs - m_lastHeardMs > m_config.silentAfterMs) {
        end("the other player stopped answering", false);
        return;
    }
    if (const std::optional<std::uint32_t> tick = m_netcode->outOfStepAt()) {
        leave(AxNetGoodbyeReason::OutOfStep, *tick);
        return;
    }
    // While ticks run, each sends its packet (tryAdvance); while none does (a stall, between matches)
    // one goes out every other tick's worth of time, to carry the acknowledgements and the clock.
    if (m_remote && nowMs - m_lastSentMs >= static_cast<std::uint64_t>(2 * m_netcode->config().tickMs))
        sendInputs(nowMs);
}

void AxNetSession::handle(const AxNetMessage& message, std::uint64_t nowMs) {
    if (const auto* hello = std::get_if<AxNetHello>(&message)) {
        onHello(*hello);
    } else if (const auto* inputs = std::get_if<AxNetInputs>(&message)) {
        // Inputs before the other side's hello are of no match yet.
        if (!m_remote) return;
        std::string error;
        // A packet that decodes but that the netcode refuses counts towards the same limit as one
        // that doesn't decode.
        if (!m_netcode->receive(*inputs, static_cast<std::uint32_t>(nowMs), error)) dropBadPacket(error);
    } else if (const auto* goodbye = std::get_if<AxNetGoodbye>(&message)) {
        onGoodbye(*goodbye);
    }
}

void AxNetSession::onHello(const AxNetHello& hello) {
    // An identical repeat is ignored; one that differs is counted as bad, and the first agreed
    // hello stays in force.
    if (m_remote) {
        if (!(hello == *m_remote)) dropBadPacket("a second hello");
        return;
    }
    if (hello.program != m_local.program || hello.protocol != m_local.protocol ||
        hello.rules != m_local.rules) {
        engine::logWarning("net: the other player's game is another version (%s; this one %s)",
                           versions(hello).c_str(), versions(m_local).c_str());
        send(AxNetGoodbye{AxNetGoodbyeReason::VersionMismatch, 0}, AxNetDelivery::Reliable);
        end("the other player's game is another version (" + versions(hello) + "; this one " +
                versions(m_local) + ")",
            false);
        return;
    }
    // Equal roles don't end the session at once: m_remote stays empty, so a later hello with the
    // other role can still be accepted.
    if (hello.role == m_local.role) {
        dropBadPacket(hello.role == AxNetRole::Host ? "a host meeting a host" : "a join meeting a join");
        return;
    }
    m_remote = hello;
    engine::log("net: agreed with the other player (%s, seed %u)", versions(hello).c_str(), hostHello().seed);
}

void AxNetSession::onGoodbye(const AxNetGoodbye& goodbye) {
    const std::string message = netGoodbyeMessage(goodbye);
    engine::log("net: %s", message.c_str());
    // Only Done is a clean end on the receiving side; a player who left ends it uncleanly here,
    // though leave() counts that as clean for the one leaving.
    end(message, goodbye.reason == AxNetGoodbyeReason::Done);
}

void AxNetSession::dropBadPacket(const std::string& what) {
    ++m_badPackets;
    engine::logWarning("net: dropped a packet of the other player: %s", what.c_str());
    // The count runs over the whole session and is never reset: with a limit of 8, seven packets
    // are dropped and the eighth ends it.
    if (m_badPackets < m_config.badPacketLimit) return;
    send(AxNetGoodbye{AxNetGoodbyeReason::BadPackets, 0}, AxNetDelivery::Reliable);
    end("the other player's game sent bad packets", false);
}

void AxNetSession::leave(AxNetGoodbyeReason reason, std::uint32_t tick) {
    if (m_ended) return;
    // The goodbye goes out before end(), and the check above keeps a second call from sending
    // another.
    send(AxNetGoodbye{reason, tick}, AxNetDelivery::Reliable);
    const bool cleanly = reason == AxNetGoodbyeReason::Left || reason == AxNetGoodbyeReason::Done;
    end(reason == AxNetGoodbyeReason::OutOfStep ? netGoodbyeMessage({reason, tick}) : "you left the match",
        cleanly);
}

void AxNetSession::end(const std::string& message, bool cleanly) {
    // The first ending wins; a later one can't replace its message.
    if (m_ended) return;
    m_ended = true;
    m_endedCleanly = cleanly;
    m_endMessage = message;
}

std::optional<AxNetTick> AxNetSession::tryAdvance(std::uint64_t nowMs) {
    if (m_ended || !m_netcode->ready()) {
        // Only the first refused call sets the start, so the wait is measured over the whole stall
        // however often the caller asks.
        if (!m_stalledSince) m_stalledSince = nowMs;
        return std::nullopt;
    }
    // The wait for a match's first tick is the other side loading it, not the line.
    if (m_stalledSince && m_netcode->nextTick() > 1) {
        const std::uint64_t waited = nowMs - *m_stalledSince;
        // With a tickMs of 16 a wait of 40 ms is counted and one of 32 is not, though either can
        // raise longestMs.
        if (waited > static_cast<std::uint64_t>(2 * m_netcode->config().tickMs)) ++m_stalls.count;
        m_stalls.longestMs = std::max<std::uint32_t>(m_stalls.longestMs, static_cast<std::uint32_t>(waited));
    }
    m_stalledSince.reset();
    // Comes before the send because the rollback submits this side's input in advance().
    const AxNetTick tick = m_netcode->advance();
    // The tick's inputs go out at once, not a frame later.
    sendInputs(nowMs);
    return tick;
}

// Each call moves the rollback's smoothed lead and its spacing counter, so asking twice for one
// tick would count it twice.
bool AxNetSession::yieldTick(std::uint64_t nowMs) {
    return !m_ended && m_rollback && m_rollback->yieldTick(static_cast<std::uint32_t>(nowMs));
}

// True from the moment the stall reaches waitingAfterMs, and false again once tryAdvance() yields
// a tick and clears the start.
bool AxNetSession::waiting(std::uint64_t nowMs) const {
    return m_stalledSince && nowMs - *m_stalledSince >= m_config.waitingAfterMs;
}
