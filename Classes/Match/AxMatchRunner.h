#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Match/AxMatchListener.h"
#include "Match/AxReplayFile.h"
#include "Scenes/AxLaunchOptions.h"

class AxAutoplayBot;

namespace engine {
class Scene;
}

// Runs the program's own matches, back to back, each in a fresh scene and world: the autoplay bot
// playing player 1, a match recorded to a replay file, or a replay played back and checked. It
// prints one line per match and a summary at the end. A replay that goes otherwise is named by the
// first tick that began (its inputs given) from another state than the recording's.
//
// Every match starts from a known rand(): the match's seed (the run's seed for the first match, one
// more for each next one) dresses the opponent, then seeds rand() again and the scene is built
// (the match's own numbers start from that rand()). A
// replay dresses both sides as recorded and seeds the same way, so its match draws the same numbers.
class AxMatchRunner : public AxMatchListener {
  public:
    explicit AxMatchRunner(const AxLaunchOptions& options, std::FILE* out = stdout);
    ~AxMatchRunner() override;

    // Reads the replay to play, if one was asked for; false with `error` set when it is refused.
    bool prepare(std::string& error);
    // The program's first scene: a short pause that builds the first match and goes to it.
    engine::Scene* firstScene();
    // True once the asked matches are played (or the replay is decided); the program then stops.
    bool finished() const { return m_finished; }
    // 0, or 1 when a replay differed or stopped before its end, or a replay file could not be written.
    int exitCode() const { return m_exitCode; }
    const std::vector<AxMatchSummary>& results() const { return m_results; }
    // The closing line: matches played, player 1's wins, the language of the game's texts.
    void printSummary();
    // The program stopped before the runner was done (--frames, the window closed): says what became
    // of the recording or the replay, and the summary.
    void stoppedEarly();

    // The runner of this program, if it plays its own matches.
    static AxMatchRunner* current();

    void matchTick(AxGameScene& scene, std::uint64_t tick) override;
    void matchInput(AxGameScene& scene, std::uint64_t tick, int side, const AxSeatInput& input) override;
    void matchRestored(AxGameScene& scene, std::uint64_t tick) override;
    void matchEnded(AxGameScene& scene, const AxMatchSummary& summary) override;
    bool offersGiftBox() const override { return !m_replay && m_options.recordPath.empty(); }

    // The online session ended before the run did: says why in one line ("shuttleduel: the other
    // player left"), keeps a match that went out of step (`scene`, when one is on) as a replay in the
    // save's folder for diagnosis, and stops with exit code 1 (out of step) or 3 (the line failed).
    void onlineEnded(AxGameScene* scene);
    static constexpr const char* kOutOfStepFile = "outofstep.replay";

    // Dresses both sides, seeds rand() and builds the next match's scene (the scene between
    // matches calls this when it comes on).
    engine::Scene* buildNextMatch();

  private:
    // The replay's check of the tick, or the recording's hash of it.
    void play(AxGameScene& scene, std::uint64_t tick);
    // The bot answers what the match offers while it waits paused (the gift box: opened, then its
    // prize taken), as a person would; otherwise the match waits for ever. Every frame, paused or not.
    void answerOffers();
    void printMatch(const AxMatchSummary& summary);
    void decideReplay(std::uint64_t differsAt);
    void finish();

    AxLaunchOptions m_options;
    std::FILE* m_out;
    std::shared_ptr<AxAutoplayBot> m_bot;          // player 1's seat in every match of the run
    std::shared_ptr<AxAutoplayBot> m_opponentBot;  // player 2's, with --opponent bot
    std::optional<AxReplay> m_replay;              // the replay played back
    AxReplay m_record;                             // the match being played, as a replay
    std::vector<AxMatchSummary> m_results;
    bool m_finished = false;
    bool m_decided = false;
    bool m_summaryPrinted = false;
    std::uint64_t m_lastTick = 0;
    int m_exitCode = 0;
    int m_offerPause = 0;  // frames before the bot's next press on an offer
    int m_touchId = 1;
    bool m_answering = false;  // `answerOffers` is on the director's scheduler
};
