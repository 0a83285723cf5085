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
// replay takes every tick, on a match in full play, the hard computer's reading of the flight a
// tick (goal: under 1 us), and what the seats cost a tick.
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "Match/AxFlightReading.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "Match/AxSeat.h"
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
double g_dispatchTick = 0.0;  // a whole tick of the matches the seat dispatch was measured on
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

// The seats' part of a tick, measured where it is spent: what the match does for each side at the
// start of every tick (the seat's input, then takeSeatInput), done again after each tick of whole
// matches, many times over so the clock's cost is spread. Each side gives again what it gave, with
// nothing newly pressed, so taking it again changes nothing. The computer's seat is asked as the
// match asks it; the bot (whose input draws from its own generator) is stood in for by a seat that
// returns that same fixed input. The goal: the ticks a second with seats within 3 % of a tick
// without them.
class FixedSeat : public AxSeat {
  public:
    AxSeatKind kind() const override { return AxSeatKind::Person; }
    AxSeatInput input(const AxGameScene&, int) override { return m_input; }
    AxSeatInput m_input;
};
Timed g_dispatch;
void BM_SeatDispatch(benchmark::State& state) {
    constexpr int kRepeats = 16;
    FixedSeat fixed;
    Timed& ticks = g_dispatch;
    double tickMicros = 0.0;
    std::uint64_t tickCount = 0;
    for (auto _ : state) {
        double seconds = 0.0;
        tickCount += game().playMatch(seconds, [&] {
            AxGameScene* m = AutoplayGame::match();
            if (!m || !m->seat(2)) return;
            fixed.m_input = {m->getLastSeatInput(1).held, 0};
            const AxSeatInput computerGave{m->getLastSeatInput(2).held, 0};
            AxSeat* right = m->seat(2);
            const double t = bench::threadMicros();
            for (int i = 0; i < kRepeats; ++i) {
                AxSeat* left = &fixed;
                benchmark::DoNotOptimize(left);
                m->takeSeatInput(1, left->input(*m, 1));
                const AxSeatInput in = right->input(*m, 2);
                m->takeSeatInput(2, in == AxSeatInput{} ? computerGave : in);
            }
            ticks.micros += (bench::threadMicros() - t) / kRepeats;
            ++ticks.ticks;
        });
        tickMicros += seconds * 1e6;
    }
    const double dispatch = ticks.microsPerTick();
    const double tick = tickCount ? tickMicros / static_cast<double>(tickCount) : 0.0;
    state.counters["dispatch_us_per_tick"] = dispatch;
    state.counters["tick_us"] = tick;
    state.counters["share_pct"] = tick > 0.0 ? 100.0 * dispatch / tick : 0.0;
    g_dispatchTick = tick;
}
BENCHMARK(BM_SeatDispatch)->Iterations(4);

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
    if (g_dispatch.ticks && g_dispatchTick > 0.0) {
        const double seats = g_dispatch.microsPerTick();
        std::printf(
            "the seats' dispatch %.3f us of a %.2f us tick (%.2f %%): %.0f ticks/s with seats, %.0f without "
            "(goal: within 3 %%)\n",
            seats, g_dispatchTick, 100.0 * seats / g_dispatchTick, 1e6 / g_dispatchTick,
            1e6 / (g_dispatchTick - seats));
    }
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
