#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Net/AxLockstep.h"
#include "Net/AxNetLink.h"
#include "Net/AxNetMessages.h"
#include "Net/AxRollback.h"

// How the session's ticks run: in lockstep (each waits for both inputs) or with rollback (the other
// side's input predicted, ticks played again when it came otherwise).
enum class AxNetcode { Lockstep, Rollback };

// The bounds of a session beyond its netcode's: how long a silent peer is given, how long a stall
// lasts before the player is told, how many bad packets a peer may send.
struct AxNetSessionConfig {
    AxNetcode netcode = AxNetcode::Lockstep;
    AxLockstepConfig lockstep;
    AxRollbackConfig rollback;
    std::uint32_t silentAfterMs = 3000;
    std::uint32_t waitingAfterMs = 500;
    int badPacketLimit = 8;
};

// What a stall cost: how many ticks waited on the other side, and the longest wait.
struct AxNetStalls {
    int count = 0;  // waits longer than two ticks
    std::uint32_t longestMs = 0;
};

// One online session with the other player over a link: the handshake (versions, the host's seed,
// both sides' characters and outfits, the level), then the input exchange of each match (the lockstep
// or the rollback), the goodbye.
// Every datagram is decoded and checked here; one that breaks a rule is dropped with one log line,
// and a peer that keeps sending them is left. A peer that says nothing for silentAfterMs is taken
// for gone. Plain logic: the caller gives the clock (ms) and calls update() every frame.
class AxNetSession {
  public:
    AxNetSession(AxNetLink& link, const AxNetHello& local, const AxNetLimits& limits,
                 const AxNetSessionConfig& config = {});

    // Reads what arrived, sends what is due, notices silence. Cheap when nothing happens.
    void update(std::uint64_t nowMs);

    // Both hellos are in and agree: the match can be built from them.
    bool agreed() const { return m_remote.has_value() && !m_ended; }
    const AxNetHello& localHello() const { return m_local; }
    const AxNetHello& remoteHello() const { return *m_remote; }
    // The host's hello (the seed of the match, the left side's outfit) and the joining side's.
    const AxNetHello& hostHello() const;
    const AxNetHello& joinHello() const;

    // The session is over: `endMessage()` says why in words for the player ("the other player left").
    bool ended() const { return m_ended; }
    const std::string& endMessage() const { return m_endMessage; }
    // True when the end is the normal one (the other side said it was done, or this side left).
    bool endedCleanly() const { return m_endedCleanly; }

    AxInputExchange& netcode() { return *m_netcode; }
    const AxInputExchange& netcode() const { return *m_netcode; }
    // The rollback when the session plays with it, else null.
    AxRollback* rollback() { return m_rollback; }
    const AxRollback* rollback() const { return m_rollback; }

    // The next tick's inputs if it may run (then it runs), nothing while waiting on the other side.
    std::optional<AxNetTick> tryAdvance(std::uint64_t nowMs);
    // Asked for every tick that is due before tryAdvance: true when the rollback gives this tick back
    // (this side runs ahead of the other); never in lockstep.
    bool yieldTick(std::uint64_t nowMs);
    // Waiting on the other side for longer than a moment: time to say so on screen.
    bool waiting(std::uint64_t nowMs) const;
    const AxNetStalls& stalls() const { return m_stalls; }
    int badPackets() const { return m_badPackets; }

    // This side leaves (or is done, or found the match out of step): the other side is told.
    void leave(AxNetGoodbyeReason reason, std::uint32_t tick = 0);

  private:
    void handle(const AxNetMessage& message, std::uint64_t nowMs);
    void onHello(const AxNetHello& hello);
    void onGoodbye(const AxNetGoodbye& goodbye);
    void dropBadPacket(const std::string& what);
    void end(const std::string& message, bool cleanly);
    void send(const AxNetMessage& message, AxNetDelivery delivery);
    void sendInputs(std::uint64_t nowMs);

    AxNetLink& m_link;
    AxNetHello m_local;
    AxNetLimits m_limits;
    AxNetSessionConfig m_config;
    std::unique_ptr<AxInputExchange> m_netcode;
    AxRollback* m_rollback = nullptr;  // m_netcode, when it is one
    std::optional<AxNetHello> m_remote;
    bool m_helloSent = false;
    bool m_ended = false;
    bool m_endedCleanly = false;
    std::string m_endMessage;
    std::uint64_t m_lastHeardMs = 0;
    std::uint64_t m_lastSentMs = 0;
    bool m_started = false;
    std::optional<std::uint64_t> m_stalledSince;
    AxNetStalls m_stalls;
    int m_badPackets = 0;
    std::vector<std::uint8_t> m_datagram;
};

// The words for a goodbye's reason, as the side that receives it says them.
std::string netGoodbyeMessage(const AxNetGoodbye& goodbye);
