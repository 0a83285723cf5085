/*
 * Runs the game with a bot on a fixed seed and times its matches frame by frame, sending the
 * runner's output to /dev/null.
 */
#include "autoplay_game.h"

#include "bench/bench_clock.h"
#include "engine/core/director.h"

AutoplayGame::AutoplayGame() {
    AxLaunchOptions options;
    options.autoplay = true;
    options.seed = 1;
    m_out = std::fopen("/dev/null", "w");
    m_runner = std::make_unique<AxMatchRunner>(options, m_out);
    m_game.boot();
}

AutoplayGame::~AutoplayGame() {
    m_game.shutDown();
    // The runner was given m_out, so it goes before the file is closed.
    m_runner.reset();
    std::fclose(m_out);
}

std::uint64_t AutoplayGame::playMatch(double& seconds, const std::function<void()>& everyTick) {
    // A match has ended once the runner holds more results than this.
    const std::size_t played = m_runner->results().size();
    std::uint64_t ticks = 0;
    seconds = 0.0;
    while (m_runner->results().size() == played) {
        AxGameScene* before = match();
        const double start = bench::threadMicros();
        engine::Director::getInstance()->drawScene();
        const double end = bench::threadMicros();
        // A frame that changed the scene built one: not a match tick.
        if (!before || match() != before || engine::Director::getInstance()->hasPendingScene()) continue;
        // Microseconds to seconds: a tick of 2500 adds 0.0025. The callback runs after the clock
        // is read, so its cost is not counted.
        seconds += (end - start) / 1e6;
        ++ticks;
        if (everyTick) everyTick();
    }
    return ticks;
}
