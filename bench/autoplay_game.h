#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "Match/AxMatchRunner.h"
#include "bench/headless_game.h"

// The game booted headless once, in a save of its own, the runner's bot playing match after match
// as `shuttleduel --headless --autoplay` does.
class AutoplayGame {
  public:
    AutoplayGame();
    ~AutoplayGame();

    // The match on the stage, if one is.
    static AxGameScene* match() { return HeadlessGame::match(); }

    // Plays on to the end of the next match; returns its ticks and the seconds of the thread's CPU
    // time they took (only the frames that ticked a match, not those that built one).
    // `everyTick`, when given, runs after each of the match's ticks.
    std::uint64_t playMatch(double& seconds, const std::function<void()>& everyTick = {});

  private:
    std::FILE* m_out = nullptr;
    std::unique_ptr<AxMatchRunner> m_runner;  // outlives the game, as in the program
    HeadlessGame m_game;
};
