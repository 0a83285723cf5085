#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "Match/AxMatchRunner.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"

namespace match_test {

// The game booted headless with a match runner in charge, as the program runs it with --autoplay,
// --record or --replay; what the runner prints is kept. A frame or an image the match asked for and
// did not find (a blank sprite on screen) fails the test.
class MatchRun {
  public:
    // A replay asked for is read first; `refusal()` says why it was not taken.
    explicit MatchRun(const AxLaunchOptions& options, const std::string& dataDir = "");
    ~MatchRun();

    // Ticks until the runner is done (at most `maxTicks`: an hour of play, longer than two bots'
    // longest match); false if it never was.
    bool playToTheEnd(int maxTicks = 60 * 60 * 60);
    AxMatchRunner& runner() { return *m_runner; }
    testing_support::GameHarness& harness() { return *m_harness; }
    // Everything the runner printed so far.
    std::string output();
    const std::string& refusal() const { return m_refusal; }

  private:
    testing_support::LogCapture m_log;
    char* m_buffer = nullptr;
    std::size_t m_size = 0;
    std::FILE* m_out = nullptr;
    std::string m_refusal;
    std::unique_ptr<AxMatchRunner> m_runner;
    std::unique_ptr<testing_support::GameHarness> m_harness;
};

// Hears the match between it and the runner: passes everything on, so a test can look or act at
// any moment of the match (override and call the base).
class ListenerBetween : public AxMatchListener {
  public:
    explicit ListenerBetween(AxMatchListener& runner) : m_runner(runner) {
        AxMatchListener::setCurrent(this);
    }
    ~ListenerBetween() override { AxMatchListener::setCurrent(&m_runner); }

    void matchStarted(AxGameScene& scene) override { m_runner.matchStarted(scene); }
    void matchTick(AxGameScene& scene, std::uint64_t tick) override { m_runner.matchTick(scene, tick); }
    void matchInput(AxGameScene& scene, std::uint64_t tick, int side, const AxSeatInput& input) override {
        m_runner.matchInput(scene, tick, side, input);
    }
    void matchEnded(AxGameScene& scene, const AxMatchSummary& summary) override {
        m_runner.matchEnded(scene, summary);
    }

  private:
    AxMatchListener& m_runner;
};

}  // namespace match_test
