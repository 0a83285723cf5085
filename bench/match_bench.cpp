// Autoplay matches on the headless backend, timed tick by tick from each match's first tick to its
// last point (building the match and loading its sheets happen before its first tick and are not
// counted), and in the same run the bare Box2D court world of the physics bench. The closing note
// gives ticks per second of both, the ratio of a match tick to a bare world step, and the share of the
// match tick spent deciding the bot's input.
//
//   ./build/bench/match_bench [--matches N] [--seed S]   (defaults: 6 matches from seed 1)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Match/AxMatchListener.h"
#include "Match/AxMatchRunner.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/AxLaunchOptions.h"
#include "bench/bench_clock.h"
#include "bench/court_rally.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"

namespace {

// Stands between the matches and the runner: the runner (and its bot) hears everything as before.
// A match's time runs from its first tick's first word to its last point, read on the thread's CPU
// clock (a system call, so only twice a match); the bot's share is read on the cheap monotonic clock
// around each of its turns.
class TickClock : public AxMatchListener {
  public:
    explicit TickClock(AxMatchRunner& runner) : m_runner(runner) {}

    void matchStarted(AxGameScene& scene) override { m_runner.matchStarted(scene); }
    void matchTick(AxGameScene& scene, std::uint64_t tick) override {
        if (!m_inMatch) {
            m_inMatch = true;
            m_startUs = bench::threadMicros();
        }
        ++ticks;
        const auto before = std::chrono::steady_clock::now();
        m_runner.matchTick(scene, tick);
        botUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
    }
    void matchInput(AxGameScene& scene, std::uint64_t tick, const AxMatchInput& input) override {
        m_runner.matchInput(scene, tick, input);
    }
    void matchEnded(AxGameScene& scene, const AxMatchSummary& summary) override {
        if (m_inMatch) matchUs += bench::threadMicros() - m_startUs;
        m_inMatch = false;
        m_runner.matchEnded(scene, summary);
    }

    double matchUs = 0;  // whole ticks, the bot's decisions included
    double botUs = 0;
    std::uint64_t ticks = 0;

  private:
    AxMatchRunner& m_runner;
    bool m_inMatch = false;
    double m_startUs = 0;
};

struct Args {
    int matches = 6;
    unsigned seed = 1;
};

Args parseArgs(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--matches") == 0) a.matches = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--seed") == 0)
            a.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    return a;
}

// The bare court world's step, best of three runs of 100,000 ticks.
double bareWorldUsPerTick() {
    constexpr int kTicks = 100000;
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        bench::BareCourt court;
        const double start = bench::threadMicros();
        for (int i = 0; i < kTicks; ++i) court.tick();
        const double us = (bench::threadMicros() - start) / kTicks;
        if (best == 0 || us < best) best = us;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const Args args = parseArgs(argc, argv);
    engine::setLogToStderr(false);

    std::error_code ec;
    const std::filesystem::path save =
        std::filesystem::temp_directory_path(ec) / ("shuttleduel-match-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(save, ec);
    engine::FileUtils::getInstance()->setWritablePath(save.string() + "/");
    engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);

    AxLaunchOptions& launch = AxLaunchOptions::current();
    launch.autoplay = true;
    launch.matches = args.matches;
    launch.seed = args.seed;
    std::FILE* lines = std::fopen("/dev/null", "w");
    double matchUs = 0, botUs = 0;
    std::uint64_t ticks = 0;
    int played = 0;
    {
        AxMatchRunner runner(launch, lines ? lines : stdout);
        TickClock clock(runner);
        AxMatchListener::setCurrent(&clock);
        AppDelegate app;
        if (!app.startEmbedded(std::make_unique<engine::HeadlessBackend>(engine::Size{1136.f, 640.f}))) {
            std::fprintf(stderr, "match_bench: the game did not launch\n");
            return 1;
        }
        engine::Director* director = engine::Director::getInstance();
        while (!runner.finished() && app.getBackend()->pumpEvents()) director->drawScene();
        AxMatchListener::setCurrent(nullptr);
        matchUs = clock.matchUs;
        botUs = clock.botUs;
        ticks = clock.ticks;
        played = static_cast<int>(runner.results().size());
    }
    engine::Director::destroyInstance();
    if (lines) std::fclose(lines);

    // The bare court needs the game's shapes, which the last match's world has let go of.
    gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(SHUTTLEDUEL_SOURCE_DIR
                                                                    "/assets/src/physics/HeroPhysics.plist");
    const double bareUs = bareWorldUsPerTick();
    std::filesystem::remove_all(save, ec);
    if (ticks == 0 || bareUs <= 0) {
        std::fprintf(stderr, "match_bench: no match ticks were timed\n");
        return 1;
    }
    const double tickUs = matchUs / static_cast<double>(ticks);
    std::printf(
        "%d autoplay matches from seed %u, %llu ticks: %.2f us/tick = %.0f ticks/s (goal >= 150000)\n"
        "  the bot's decisions %.2f us/tick (%.1f %%)\n"
        "bare Box2D court world: %.2f us/step = %.0f steps/s\n"
        "  match tick / bare step %.2f (goal <= 1.5)\n",
        played, args.seed, static_cast<unsigned long long>(ticks), tickUs, 1e6 / tickUs,
        botUs / static_cast<double>(ticks), 100.0 * botUs / matchUs, bareUs, 1e6 / bareUs, tickUs / bareUs);
    return 0;
}
