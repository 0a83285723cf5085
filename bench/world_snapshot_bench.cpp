// The match's world saved and restored whole (AxWorldArena), on a match in full play as the bot
// plays it: a save, a restore, and a restore followed by 8 ticks of the world played again, as a
// rollback does. The closing lines give the figures beside their goals: the whole match state saves
// and restores in under 10 us each (the world is a share of it, so it should be far under), and 8
// ticks played again take under 0.1 ms (the world's step is most of a tick). The same three for the
// whole match state follow.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "Match/AxGameScene.h"
#include "Match/AxMatchState.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "bench/autoplay_game.h"
#include "bench/bench_clock.h"
#include "engine/core/director.h"

namespace {

constexpr float kTick = 1.f / 60.f;

AutoplayGame& game() {
    static AutoplayGame g;
    return g;
}

// The engine of a match half a second into a rally.
gbox2d::GB2Engine* worldInPlay() {
    game();
    engine::Director* director = engine::Director::getInstance();
    while (!AutoplayGame::match() || AutoplayGame::match()->getKickOffState() != 2) director->drawScene();
    for (int i = 0; i < 30; ++i) director->drawScene();
    return gbox2d::GB2Engine::peekInstance();
}

struct Figure {
    double us = 0;  // best mean over the runs
    void take(double total, benchmark::IterationCount n) {
        const double mean = total / static_cast<double>(n);
        if (us == 0 || mean < us) us = mean;
    }
};
Figure g_save, g_restore, g_again, g_stateSave, g_stateRestore, g_stateAgain;
std::size_t g_bytes = 0, g_reserve = 0;
int g_bodies = 0, g_contacts = 0;

void BM_WorldSave(benchmark::State& state) {
    gbox2d::GB2Engine* physics = worldInPlay();
    AxWorldSnapshot snapshot;
    if (!physics->saveWorld(snapshot)) state.SkipWithError("the world cannot be saved");
    const double start = bench::threadMicros();
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics->saveWorld(snapshot));
        benchmark::ClobberMemory();
    }
    g_save.take(bench::threadMicros() - start, state.iterations());
    g_bytes = snapshot.size();
    g_reserve = physics->getWorldArena()->reservedBytes();
    g_bodies = physics->getworld()->GetBodyCount();
    g_contacts = physics->getworld()->GetContactCount();
    state.counters["bytes"] = static_cast<double>(snapshot.size());
}
BENCHMARK(BM_WorldSave)->Repetitions(3);

void BM_WorldRestore(benchmark::State& state) {
    gbox2d::GB2Engine* physics = worldInPlay();
    AxWorldSnapshot snapshot;
    if (!physics->saveWorld(snapshot)) state.SkipWithError("the world cannot be saved");
    const double start = bench::threadMicros();
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics->restoreWorld(snapshot));
        benchmark::ClobberMemory();
    }
    g_restore.take(bench::threadMicros() - start, state.iterations());
}
BENCHMARK(BM_WorldRestore)->Repetitions(3);

void BM_WorldRestoredAndEightTicksAgain(benchmark::State& state) {
    gbox2d::GB2Engine* physics = worldInPlay();
    AxWorldSnapshot snapshot;
    if (!physics->saveWorld(snapshot)) state.SkipWithError("the world cannot be saved");
    const double start = bench::threadMicros();
    for (auto _ : state) {
        physics->restoreWorld(snapshot);
        for (int i = 0; i < 8; ++i) physics->update(kTick);
    }
    g_again.take(bench::threadMicros() - start, state.iterations());
    physics->restoreWorld(snapshot);
}
BENCHMARK(BM_WorldRestoredAndEightTicksAgain)->Repetitions(3);

// The whole match state (AxMatchState: the world, the match's, the players' and the seats' fields,
// the sprites), as a rollback takes it: saved, restored, and restored with 8 match ticks played again.
AxGameScene* matchInPlay(AxMatchState& state, benchmark::State& bench) {
    worldInPlay();
    AxGameScene* match = AutoplayGame::match();
    if (!match || !match->saveState(state)) bench.SkipWithError("the match state cannot be saved");
    return match;
}

void BM_MatchStateSave(benchmark::State& state) {
    AxMatchState saved;
    AxGameScene* match = matchInPlay(saved, state);
    const double start = bench::threadMicros();
    for (auto _ : state) {
        benchmark::DoNotOptimize(match->saveState(saved));
        benchmark::ClobberMemory();
    }
    g_stateSave.take(bench::threadMicros() - start, state.iterations());
}
BENCHMARK(BM_MatchStateSave)->Repetitions(3);

void BM_MatchStateRestore(benchmark::State& state) {
    AxMatchState saved;
    AxGameScene* match = matchInPlay(saved, state);
    const double start = bench::threadMicros();
    for (auto _ : state) {
        benchmark::DoNotOptimize(match->restoreState(saved));
        benchmark::ClobberMemory();
    }
    g_stateRestore.take(bench::threadMicros() - start, state.iterations());
}
BENCHMARK(BM_MatchStateRestore)->Repetitions(3);

void BM_MatchStateRestoredAndEightTicksAgain(benchmark::State& state) {
    AxMatchState saved;
    AxGameScene* match = matchInPlay(saved, state);
    match->setReplaying(true);
    const double start = bench::threadMicros();
    for (auto _ : state) {
        match->restoreState(saved);
        for (int i = 0; i < 8; ++i) match->playTick();
    }
    g_stateAgain.take(bench::threadMicros() - start, state.iterations());
    match->restoreState(saved);
    match->setReplaying(false);
}
BENCHMARK(BM_MatchStateRestoredAndEightTicksAgain)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_stateSave.us > 0 && g_stateRestore.us > 0 && g_stateAgain.us > 0)
        std::printf(
            "the whole match state in play:\n"
            "  save %.2f us (goal under 10 us), restore %.2f us (goal under 10 us)\n"
            "  restored and 8 match ticks played again %.1f us (goal under 100 us)\n",
            g_stateSave.us, g_stateRestore.us, g_stateAgain.us);
    if (g_save.us == 0 || g_restore.us == 0 || g_again.us == 0) return 0;
    std::printf(
        "the match's world in play: %d bodies, %d contacts, %.0f KB used of the arena's %.0f KB\n"
        "  save %.2f us, restore %.2f us (goal: the whole match state under 10 us each)\n"
        "  restored and 8 ticks of the world played again %.1f us (goal: 8 match ticks under 100 us)\n",
        g_bodies, g_contacts, static_cast<double>(g_bytes) / 1024.0, static_cast<double>(g_reserve) / 1024.0,
        g_save.us, g_restore.us, g_again.us);
    return 0;
}
