#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Match/AxMatchState.h"
#include "Match/AxSeat.h"
#include "Net/AxInputExchange.h"
#include "Scenes/AxLaunchOptions.h"
#include "engine/base/ref.h"

class AxDelayedSeat;
class AxGameScene;
class AxNetConnection;
class AxNetSession;
class AxRollback;

namespace engine {
class LabelTTF;
}

// One online session of the game: the line to the other player, the handshake built from this save
// (its worn character and outfit, and on the host the seed), and for each match the two seats it
// gives the match: this side's player, whose buttons act `delay` ticks after they were pressed, and
// the remote player. It holds the director's ticks back until both sides' inputs of the next tick
// are in (saying "waiting for the other player" on the match after a moment), compares the match's
// hash with the other side's every few ticks, and ends the session when the line fails.
//
// Both sides dress the match alike: the host's outfit on the left, the joining side's on the right,
// worn for the match only; the save is never written.
class AxOnlinePlay {
  public:
    // Starts waiting or calling; null with `error` set when the port or the address cannot be had.
    static std::unique_ptr<AxOnlinePlay> open(const AxOnlineOptions& options, unsigned seed,
                                              std::string& error);
    ~AxOnlinePlay();
    // The session of this program, if one is open.
    static AxOnlinePlay* current();

    bool isHost() const { return m_host; }
    // The side this machine plays (1: left, the host; 2: right).
    int localSide() const { return m_host ? 1 : 2; }
    // The port waited on (the host's; the one the system picked for port 0).
    std::uint16_t port() const;
    // Reads the line and does the session's work; the tick gate calls it every tick, and whoever
    // waits outside a match (a connecting screen, the scene between matches) every frame.
    void update();
    // The other player is on the line and both hellos agree.
    bool agreed() const;
    // The session is over: why, in words for the player.
    bool ended() const;
    std::string endMessage() const;
    // The end was the other side (or this one) being done, not a failure.
    bool endedCleanly() const;
    // This side's player left (the back key).
    bool leftByThisSide() const { return m_left; }
    std::optional<std::uint32_t> outOfStepAt() const;

    // Dresses both sides for match `index` (from 0) as the hellos say, and seeds rand() with the
    // host's seed for it; returns that seed. Call before the match's scene is built.
    unsigned dressMatch(int index);
    // Gives the match its seats and starts its lockstep: this side's player (`localPlayer`, the bot;
    // null for a person at this machine, who presses the side's person seat) and the remote one.
    void startMatch(AxGameScene& match, std::shared_ptr<AxSeat> localPlayer);
    // The match ended at `tick`: no more ticks to hold back; the next may start once the other side
    // has every input of this one (readyForNextMatch).
    void matchEnded(std::uint32_t tick);
    bool readyForNextMatch() const;
    // Between matches, every frame: does the session's work and says whether the next match may
    // start; while it may not, gives the line a moment (a headless frame loop would spin).
    bool waitForNextMatch();
    // This side leaves; the other side is told.
    void leave();
    // After the last match: gives the other side a moment (bounded) to receive what it still needs,
    // says goodbye and closes the line.
    void finish();

    // "online: delay 2 ticks, round trip 104 ms, packets sent 3120 received 3098, ticks repeated
    // 17000, stalls 0 (longest 16 ms), rollbacks 310 (longest 5 ticks), ticks played again 930"
    // (rollbacks all 0 in lockstep).
    std::string summary() const;

    // The inputs of `tick` of the running match (for its seats).
    AxSeatInput localInput(std::uint32_t tick) const;
    AxSeatInput remoteInput(std::uint32_t tick) const;

  private:
    AxOnlinePlay() = default;
    // The director's tick gate: true when the match's next tick may run (in lockstep, when both inputs
    // are in; with rollback, after any tick played again, when the prediction is not too far ahead).
    bool gate();
    bool rollbackGate(AxNetSession& s, AxRollback& rollback, std::uint64_t now);
    // The tick just played: its hash when one is due, its state when ticks may be played again.
    void keepPlayedTick(AxNetSession& s);
    // Back to the state of `tick` and every tick since played again, inside this frame; false when
    // the state could not be had (the session then ends as out of step).
    bool playAgainFrom(AxNetSession& s, AxRollback& rollback, std::uint32_t tick);
    void sampleLocalInput(AxNetSession& s);
    // No tick now: the wait said on screen after a moment.
    bool holdTick(AxNetSession& s, std::uint64_t now);
    void showWaiting(bool waiting);
    AxNetSession* session() const;

    bool m_host = true;
    std::unique_ptr<AxNetConnection> m_connection;
    engine::RefPtr<AxGameScene> m_match;  // the match being played, until it ends
    std::shared_ptr<AxDelayedSeat> m_localSeat;
    engine::LabelTTF* m_waitingLabel = nullptr;  // a child of the match
    std::uint16_t m_matchNumber = 0;
    std::uint32_t m_endTick = 0;
    bool m_left = false;
    bool m_sampled = false;        // this side's input for the next tick was given to the netcode
    std::uint32_t m_keptTick = 0;  // the last tick whose hash and state were kept
    bool m_keptAny = false;
    static constexpr std::uint32_t kTicksKept = 64;
    std::array<AxNetTick, kTicksKept> m_ticks{};
    // The states of the last ticks, by tick (a ring sized once for the session's prediction, each state's
    // memory reused from then on), and the tick each holds.
    std::vector<AxMatchState> m_states;
    std::vector<std::uint32_t> m_stateTicks;
};
