// Whole autoplay matches as `shuttleduel --headless --autoplay` plays them, back to back: only the
// ticks of a match are timed (building a match's scene and world, between matches, is left out), and
// the closing note gives ticks per second. Beside it the state hash a replay takes every tick, on a
// match in full play.
#include <benchmark/benchmark.h>

#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "autoplay_game.h"
#include "engine/core/director.h"

namespace {

AutoplayGame& game() {
    static AutoplayGame g;
    return g;
}

void BM_AutoplayMatch(benchmark::State& state) {
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        double seconds = 0.0;
        ticks += game().playMatch(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["ticks_per_match"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MatchHash(benchmark::State& state) {
    // Into the first rally of a match.
    while (!AutoplayGame::match() || AutoplayGame::match()->getKickOffState() != 2)
        engine::Director::getInstance()->drawScene();
    const AxGameScene& scene = *AutoplayGame::match();
    for (auto _ : state) benchmark::DoNotOptimize(hashMatch(scene));
}
BENCHMARK(BM_MatchHash);

}  // namespace

BENCHMARK_MAIN();
