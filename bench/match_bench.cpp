// Whole autoplay matches as `shuttleduel --headless --autoplay` plays them, back to back: only the
// ticks of a match are timed (building a match's scene and world, between matches, is left out), and
// in the same run the bare Box2D court world of the physics bench (bench/court_rally.h), stepped with
// the same clock. The closing note gives the ticks per second of both and the ratio of a match tick
// to a bare world step. Beside them the state hash a replay takes every tick, on a match in full play.
#include <chrono>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "bench/autoplay_game.h"
#include "bench/court_rally.h"
#include "engine/core/director.h"

namespace {

AutoplayGame& game() {
    static AutoplayGame g;
    return g;
}

// What the closing note compares: every match tick and every bare step timed, and their seconds.
struct Timed {
    std::uint64_t ticks = 0;
    double seconds = 0.0;
    double microsPerTick() const { return ticks ? 1e6 * seconds / static_cast<double>(ticks) : 0.0; }
};
Timed g_match, g_bare;

void BM_AutoplayMatch(benchmark::State& state) {
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        double seconds = 0.0;
        const std::uint64_t played = game().playMatch(seconds);
        ticks += played;
        g_match.ticks += played;
        g_match.seconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["ticks_per_match"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
// Eight matches a run, each from serve to last point.
BENCHMARK(BM_AutoplayMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The bare court world, 100,000 steps an iteration (its rallies are scripted, as in the physics bench).
void BM_BareCourtWorld(benchmark::State& state) {
    constexpr int kSteps = 100000;
    gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(SHUTTLEDUEL_SOURCE_DIR
                                                                    "/assets/src/physics/HeroPhysics.plist");
    for (auto _ : state) {
        bench::BareCourt court;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) court.tick();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_bare.ticks += kSteps;
        g_bare.seconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["steps"] = benchmark::Counter(
        static_cast<double>(kSteps) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareCourtWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MatchHash(benchmark::State& state) {
    // Into the first rally of a match.
    while (!AutoplayGame::match() || AutoplayGame::match()->getKickOffState() != 2)
        engine::Director::getInstance()->drawScene();
    const AxGameScene& scene = *AutoplayGame::match();
    for (auto _ : state) benchmark::DoNotOptimize(hashMatch(scene));
}
BENCHMARK(BM_MatchHash);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_match.ticks && g_bare.ticks)
        std::printf(
            "match tick %.2f us = %.0f ticks/s (goal >= 150000); bare court world step %.2f us = %.0f "
            "steps/s;\n"
            "  match tick / bare step %.2f (goal <= 1.5)\n",
            g_match.microsPerTick(), 1e6 / g_match.microsPerTick(), g_bare.microsPerTick(),
            1e6 / g_bare.microsPerTick(), g_match.microsPerTick() / g_bare.microsPerTick());
    return 0;
}
