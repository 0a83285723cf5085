// Online play over a line in memory (Net/AxLossyLine.h) at 0, 50, 100 and 200 ms round trip with 5 %
// loss: a host and a joining side each on the director's frame loop play 60 s of ticks with inputs
// given as hands do (tests/net/net_pair.h). Per line: the delay the lockstep chose, the stalls (waits
// of more than two ticks) and the longest, the bytes each way per second (the game's payload, and with
// ENet's, UDP's and IP's headers, 40 bytes a packet), the ticks repeated; then the time a side takes
// to notice a peer that fell silent; then the same lines with rollback (the delay, the stalls, the
// rollbacks and the ticks played again, whether both ends agree). The closing tables say it all in one
// place.
//
//   ./build/bench/net_bench
#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "Net/AxNetSession.h"
#include "tests/net/net_pair.h"
#include "tests/net/rollback_pair.h"

namespace {

constexpr int kTicks = 3600;  // 60 s of play
constexpr double kHeaderBytesPerPacket = 40.0;

struct LineFigures {
    int delay = 0;
    double roundTripMs = 0.0;
    int stalls = 0;
    unsigned longestStallMs = 0;
    double payloadBytesPerSecond[2] = {0, 0};
    double wireBytesPerSecond[2] = {0, 0};
    double resentPerPacket = 0.0;
    bool sameInputs = true;
};
std::map<int, LineFigures> g_lines;
double g_noticeMs = 0.0;

void BM_Line(benchmark::State& state) {
    const int roundTrip = static_cast<int>(state.range(0));
    LineFigures f;
    for (auto _ : state) {
        testing_support::NetPairRun run;
        run.faults = {roundTrip / 2, 4, 0.05, 0.0, 0.0};
        run.ticks = kTicks;
        run.seed = 11;
        const testing_support::NetPairResult r = testing_support::playNetPair(run);
        const double seconds = static_cast<double>(r.elapsedMs) / 1000.0;
        f = {};
        for (int i = 0; i < 2; ++i) {
            const auto& side = r.side[i];
            f.delay = std::max(f.delay, side.delays.empty() ? 0 : side.delays.back());
            f.roundTripMs = std::max(f.roundTripMs, side.roundTripMs);
            f.stalls += side.stalls.count;
            f.longestStallMs = std::max(f.longestStallMs, side.stalls.longestMs);
            f.payloadBytesPerSecond[i] = static_cast<double>(side.counters.bytesSent) / seconds;
            f.wireBytesPerSecond[i] =
                (static_cast<double>(side.counters.bytesSent) +
                 kHeaderBytesPerPacket * static_cast<double>(side.counters.packetsSent)) /
                seconds;
            f.resentPerPacket =
                static_cast<double>(side.resentTicks) / static_cast<double>(side.counters.packetsSent);
        }
        f.sameInputs = r.side[0].ticks.size() == r.side[1].ticks.size();
        for (std::size_t t = 0; f.sameInputs && t < r.side[0].ticks.size(); ++t)
            f.sameInputs = r.side[0].ticks[t].local == r.side[1].ticks[t].remote &&
                           r.side[0].ticks[t].remote == r.side[1].ticks[t].local;
    }
    state.counters["delay_ticks"] = f.delay;
    state.counters["stalls"] = f.stalls;
    state.counters["longest_stall_ms"] = f.longestStallMs;
    state.counters["host_to_join_Bps"] = f.wireBytesPerSecond[0];
    state.counters["join_to_host_Bps"] = f.wireBytesPerSecond[1];
    g_lines[roundTrip] = f;
}
BENCHMARK(BM_Line)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

struct RollbackFigures {
    int delay = 0;         // the most either side used
    int settledDelay = 0;  // where it ended, the larger of the two
    int stalls = 0;
    unsigned longestStallMs = 0;
    std::uint64_t rollbacks = 0;  // both sides
    std::uint32_t longest = 0;
    double replayedPerSecond = 0.0;  // ticks played again, each side
    std::uint64_t yielded = 0;
    bool sameEnd = false;
};
std::map<int, RollbackFigures> g_rollbackLines;

// The same lines with rollback: two sides playing a small deterministic game (tests/net/rollback_pair.h)
// that restore and play again what their rollback asks; their end states compared.
void BM_RollbackLine(benchmark::State& state) {
    const int roundTrip = static_cast<int>(state.range(0));
    RollbackFigures f;
    for (auto _ : state) {
        testing_support::RollbackPairRun run;
        run.faults = {roundTrip / 2, 4, 0.05, 0.0, 0.0};
        run.ticks = kTicks;
        run.seed = 11;
        const testing_support::RollbackPairResult r = testing_support::playRollbackPair(run);
        const double seconds = static_cast<double>(r.elapsedMs) / 1000.0;
        f = {};
        for (const auto& side : r.side) {
            for (int d : side.delays) f.delay = std::max(f.delay, d);
            if (!side.delays.empty()) f.settledDelay = std::max(f.settledDelay, side.delays.back());
            f.stalls += side.stalls.count;
            f.longestStallMs = std::max(f.longestStallMs, side.stalls.longestMs);
            f.rollbacks += side.counts.rollbacks;
            f.longest = std::max(f.longest, side.counts.longest);
            f.replayedPerSecond += static_cast<double>(side.counts.ticksReplayed) / seconds / 2.0;
            f.yielded += side.counts.ticksYielded;
        }
        f.sameEnd = !r.side[0].ended && !r.side[1].ended && r.side[0].end == r.side[1].end &&
                    r.side[0].end.tick == static_cast<std::uint32_t>(kTicks);
    }
    state.counters["delay_ticks"] = f.delay;
    state.counters["longest_stall_ms"] = f.longestStallMs;
    state.counters["rollbacks"] = static_cast<double>(f.rollbacks);
    g_rollbackLines[roundTrip] = f;
}
BENCHMARK(BM_RollbackLine)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// The joining side goes silent in the middle of play; the host's clock until it says so.
void BM_NoticeDeadPeer(benchmark::State& state) {
    for (auto _ : state) {
        AxLossyLine line({50, 0, 0.05, 0.0, 0.0}, 5);
        AxNetSession host(line.end(0), testing_support::netTestHello(AxNetRole::Host),
                          testing_support::netTestLimits());
        AxNetSession join(line.end(1), testing_support::netTestHello(AxNetRole::Join),
                          testing_support::netTestLimits());
        std::uint64_t now = 1;
        for (; now < 1000; ++now) {
            line.setNow(now);
            host.update(now);
            join.update(now);
        }
        const std::uint64_t died = now;
        while (!host.ended() && now < died + 20000) {
            line.setNow(++now);
            host.update(now);
        }
        g_noticeMs = static_cast<double>(now - died);
    }
    state.counters["notice_ms"] = g_noticeMs;
}
BENCHMARK(BM_NoticeDeadPeer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nround trip | delay | measured rtt | stalls | longest stall | host->join B/s | join->host B/s "
        "(payload) | ticks repeated per packet | same inputs\n");
    for (const auto& [rtt, f] : g_lines)
        std::printf("%6d ms  | %5d | %9.1f ms | %6d | %10u ms | %8.0f | %8.0f (%.0f / %.0f) | %5.1f | %s\n",
                    rtt, f.delay, f.roundTripMs, f.stalls, f.longestStallMs, f.wireBytesPerSecond[0],
                    f.wireBytesPerSecond[1], f.payloadBytesPerSecond[0], f.payloadBytesPerSecond[1],
                    f.resentPerPacket, f.sameInputs ? "yes" : "NO");
    std::printf("a silent peer noticed after %.0f ms\n", g_noticeMs);
    std::printf(
        "\nrollback: round trip | delay (settled / most) | stalls | longest stall | rollbacks | longest | "
        "ticks played again "
        "a second | ticks given back | same end\n");
    for (const auto& [rtt, f] : g_rollbackLines)
        std::printf("%6d ms  | %d / %d | %6d | %10u ms | %9llu | %4u ticks | %8.1f | %4llu | %s\n", rtt,
                    f.settledDelay, f.delay, f.stalls, f.longestStallMs,
                    static_cast<unsigned long long>(f.rollbacks), f.longest, f.replayedPerSecond,
                    static_cast<unsigned long long>(f.yielded), f.sameEnd ? "yes" : "NO");
    if (const auto at = g_rollbackLines.find(100); at != g_rollbackLines.end()) {
        const RollbackFigures& f = at->second;
        std::printf(
            "rollback at 100 ms and 5 %% loss: delay %d ticks (goal at most 2), longest stall %u ms (goal "
            "at most 200), ends %s (goal identical)\n",
            f.delay, f.longestStallMs, f.sameEnd ? "identical" : "DIFFERENT");
    }
    return 0;
}
