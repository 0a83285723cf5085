#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Scenes/AxGameBot.h"
#include "bench/headless_game.h"

// The whole game booted headless once, in a save of its own, with the platform's offers answered,
// the game bot playing it through the menus as `shuttleduel --headless --autoplay-game N
// --fake-platform` does: home, role, the shop, the match, the result, the task board and the offers.
class WholeGame {
  public:
    WholeGame(int matches, unsigned seed);
    ~WholeGame();

    // Plays on until the bot has seen the next match end (its result on the screen); false when no
    // match ended in `maxFrames` frames. `everyFrame`, when given, runs after each frame.
    bool playMatch(std::uint64_t maxFrames, const std::function<void()>& everyFrame = {});

    const AxGameBot& bot() const { return *m_bot; }
    // The match on the stage, if one is.
    static AxGameScene* match() { return HeadlessGame::match(); }

  private:
    HeadlessGame m_game;
    std::unique_ptr<AxGameBot> m_bot;
};
