#include "whole_game.h"

#include <cstdlib>

#include "SDK/Cores/AxClock.h"
#include "Scenes/AxLaunchOptions.h"
#include "engine/core/director.h"

WholeGame::WholeGame(int matches, unsigned seed) {
    // As the program does for a bot's run: the daily limits and the wheel's waits keep to a fixed
    // clock that advances with the frames, so a run is the same run each time.
    std::srand(seed);
    AxClock::fix(AxClock::kSeededStart);
    AxLaunchOptions& launch = AxLaunchOptions::current();
    launch = AxLaunchOptions{};
    launch.fakePlatform = true;
    launch.seed = seed;
    m_bot = std::make_unique<AxGameBot>(matches, seed);
    m_game.boot();
}

WholeGame::~WholeGame() {
    m_bot.reset();  // off the director's scheduler while there is one
    m_game.shutDown();
    AxLaunchOptions::current() = AxLaunchOptions{};
    AxClock::release();
}

bool WholeGame::playMatch(std::uint64_t maxFrames, const std::function<void()>& everyFrame) {
    const int played = m_bot->matchesPlayed();
    for (std::uint64_t frame = 0; frame < maxFrames; ++frame) {
        engine::Director::getInstance()->drawScene();
        if (everyFrame) everyFrame();
        if (m_bot->matchesPlayed() != played) return true;
    }
    return false;
}
