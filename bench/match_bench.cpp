// Whole autoplay matches as `shuttleduel --headless --autoplay` plays them, back to back, against a
// court of the same bodies written apart from the game in plain Box2D (bench/independent_court.h),
// interleaved in one run: a match, then as many ticks of the court, and so on. Only the ticks of a
// match are timed (building a match's scene and world, between matches, is left out), on the thread's
// own CPU clock, so other programs on a loaded machine do not count.
//
// The court is checked against the match's own world in the same run: the bodies, the touching
// contacts per 100 ticks and the time of the world's step itself (Box2D's profile in both). The
// closing note gives a match tick against a court tick (the goal), and the court's step against the
// match world's step (near 1 when the court is the match's court). Beside them the state hash a
// replay takes every tick, on a match in full play, and the hard computer's reading of the flight a
// tick (goal: under 1 us).
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "Match/AxFlightReading.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "bench/autoplay_game.h"
#include "bench/bench_clock.h"
#include "bench/independent_court.h"
#include "bench/world_census.h"
#include "engine/core/director.h"

namespace {

AutoplayGame& game() {
    static AutoplayGame g;
    return g;
}

struct Timed {
    std::uint64_t ticks = 0;
    double micros = 0.0;
    double microsPerTick() const { return ticks ? micros / static_cast<double>(ticks) : 0.0; }
};
Timed g_match, g_court;
bench::WorldCensus g_matchWorld, g_courtWorld;

void BM_MatchAgainstIndependentCourt(benchmark::State& state) {
    // The court is a world of its own beside the match's: its memory stays out of the match's arena.
    std::unique_ptr<bench::IndependentCourt> made;
    {
        AxWorldArena::Unbound aside;
        made = std::make_unique<bench::IndependentCourt>();
    }
    bench::IndependentCourt& court = *made;
    for (auto _ : state) {
        double seconds = 0.0;
        const std::uint64_t played = game().playMatch(
            seconds, [] { g_matchWorld.sample(*gbox2d::GB2Engine::sharedInstance()->getworld()); });
        g_match.ticks += played;
        g_match.micros += seconds * 1e6;
        double courtMicros = 0.0;
        AxWorldArena::Unbound aside;
        for (std::uint64_t i = 0; i < played; ++i) {
            const double t = bench::threadMicros();
            court.tick();
            courtMicros += bench::threadMicros() - t;
            g_courtWorld.sample(court.world());
        }
        g_court.ticks += played;
        g_court.micros += courtMicros;
        state.SetIterationTime(seconds);
    }
    state.counters["ticks_per_match"] =
        benchmark::Counter(static_cast<double>(g_match.ticks), benchmark::Counter::kAvgIterations);
}
// Eight matches a run, each from serve to last point.
BENCHMARK(BM_MatchAgainstIndependentCourt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_MatchHash(benchmark::State& state) {
    // Into the first rally of a match.
    while (!AutoplayGame::match() || AutoplayGame::match()->getKickOffState() != 2)
        engine::Director::getInstance()->drawScene();
    const AxGameScene& scene = *AutoplayGame::match();
    for (auto _ : state) benchmark::DoNotOptimize(hashMatch(scene));
}
BENCHMARK(BM_MatchHash);

// The hard computer's reading of the flight, as it reads it every tick of a rally, timed over whole
// matches (eight readings a tick, so the clock's own cost is spread).
Timed g_reading;
void BM_HardFlightReading(benchmark::State& state) {
    constexpr int kReadings = 8;
    for (auto _ : state) {
        double seconds = 0.0;
        game().playMatch(seconds, [] {
            const AxGameScene* m = AutoplayGame::match();
            if (!m || !m->getGameBall() || !m->getGamePlayer2() || m->getKickOffState() != 2) return;
            const float mid = m->getWinSize().width / 2.f;
            const engine::Vec2 at = m->getGamePlayer2()->viewPosition();
            const engine::Vec2 feet{seenFromLeft(at.x, 2, mid), at.y};
            const double t = bench::threadMicros();
            for (int i = 0; i < kReadings; ++i)
                benchmark::DoNotOptimize(readFlight(*m->getGameBall(), 2, feet, 30.f, mid - kHome));
            g_reading.micros += (bench::threadMicros() - t) / kReadings;
            ++g_reading.ticks;
        });
    }
    state.counters["us_per_tick"] = g_reading.microsPerTick();
}
BENCHMARK(BM_HardFlightReading)->Iterations(2);

void printWorld(const char* name, const bench::WorldCensus& c) {
    std::printf(
        "  %-22s %d static + %d dynamic bodies, %d fixtures, %d joints; %.0f awake and %.0f touching "
        "contacts per 100 ticks; step %.2f us\n",
        name, c.staticBodies, c.dynamicBodies, c.fixtures, c.joints, c.per100Ticks(c.awake),
        c.per100Ticks(c.touching), c.stepMicros());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_reading.ticks)
        std::printf("the hard computer's flight reading %.3f us a tick of a rally (goal < 1)\n",
                    g_reading.microsPerTick());
    if (!g_match.ticks || !g_court.ticks) return 0;
    std::printf(
        "match tick %.2f us = %.0f ticks/s; independent court tick %.2f us;\n"
        "  match tick / court tick %.2f (goal <= 1.5)\n",
        g_match.microsPerTick(), 1e6 / g_match.microsPerTick(), g_court.microsPerTick(),
        g_match.microsPerTick() / g_court.microsPerTick());
    printWorld("the match's world:", g_matchWorld);
    printWorld("the independent court:", g_courtWorld);
    std::printf("  court step / match world step %.2f (the same court: near 1)\n",
                g_courtWorld.stepMicros() / g_matchWorld.stepMicros());
    return 0;
}
