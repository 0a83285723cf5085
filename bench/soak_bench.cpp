// A long run of the game in one process: 100 autoplay matches back to back, each in a fresh scene and
// world. After each match it samples what a leak would make grow: resident memory, the texture
// cache's bytes, live nodes, observers, scheduled updates and timers, and the bodies of the world
// the match played in. It prints the curve (one line per match) and exits 1 when resident memory
// ends more than 5 % above its value after the first match, or a count keeps growing: its largest
// value over the second half of the run is above its largest over the first half (by then every
// opponent has been met, so each character's sheets have been loaded once; the heap in use may
// swing by 5 %, as the headless audio drops its older calls).
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "autoplay_game.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/node.h"
#include "engine/nodes/texture_cache.h"

namespace {

constexpr int kMatches = 100;
constexpr double kMemoryGrowth = 0.05;

struct Sample {
    double rssKiB = 0;
    double heapKiB = 0;  // what the program holds of the heap (resident memory less fragmentation)
    double textureBytes = 0;
    double nodes = 0;
    double observers = 0;
    double updates = 0;
    double timers = 0;
    double bodies = 0;
};

double residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

Sample sample() {
    Sample s;
    engine::Director* director = engine::Director::getInstance();
    s.rssKiB = residentKiB();
    s.heapKiB = static_cast<double>(mallinfo2().uordblks) / 1024.0;
    s.textureBytes = static_cast<double>(engine::TextureCache::getInstance()->totalBytes());
    s.nodes = engine::Node::liveCount();
    s.observers = engine::NotificationCenter::getInstance()->observerCount();
    s.updates = static_cast<double>(director->getScheduler()->updateCount());
    s.timers = static_cast<double>(director->getScheduler()->timerCount());
    return s;
}

struct Measure {
    const char* name;
    double Sample::*field;
    double tolerance = 0;  // of the first half's largest value
};
// The bodies of the world the match is played in: the world goes with its match, so they are
// taken on the match's last tick.
double worldBodies() {
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance();
    b2World* world = physics ? physics->getworld() : nullptr;
    return world ? world->GetBodyCount() : 0;
}

const Measure kCounts[] = {{"heap_kib", &Sample::heapKiB, kMemoryGrowth},
                           {"texture_bytes", &Sample::textureBytes},
                           {"nodes", &Sample::nodes},
                           {"observers", &Sample::observers},
                           {"updates", &Sample::updates},
                           {"timers", &Sample::timers},
                           {"bodies", &Sample::bodies}};

bool g_grew = false;

double largest(const std::vector<Sample>& curve, std::size_t from, std::size_t to, double Sample::*field) {
    double m = 0;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, curve[i].*field);
    return m;
}

void BM_Soak(benchmark::State& state) {
    std::vector<Sample> curve;
    for (auto _ : state) {
        AutoplayGame game;
        for (int match = 0; match < kMatches; ++match) {
            double seconds = 0.0;
            double bodies = 0;
            game.playMatch(seconds, [&] { bodies = std::max(bodies, worldBodies()); });
            curve.push_back(sample());
            curve.back().bodies = bodies;
        }
    }
    std::printf("match rss_kib heap_kib texture_bytes nodes observers updates timers bodies\n");
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const Sample& s = curve[i];
        std::printf("%zu %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f\n", i + 1, s.rssKiB, s.heapKiB,
                    s.textureBytes, s.nodes, s.observers, s.updates, s.timers, s.bodies);
    }
    const double first = curve.front().rssKiB;
    const double peak = largest(curve, 0, curve.size(), &Sample::rssKiB);
    state.counters["rss_first_kib"] = first;
    state.counters["rss_last_kib"] = curve.back().rssKiB;
    state.counters["rss_peak_growth_pct"] = 100.0 * (peak - first) / first;
    if (peak > first * (1.0 + kMemoryGrowth)) {
        std::printf("soak: resident memory grew from %.0f KiB to %.0f KiB\n", first, peak);
        g_grew = true;
    }
    for (const Measure& m : kCounts) {
        const double early = largest(curve, 0, curve.size() / 2, m.field);
        const double late = largest(curve, curve.size() / 2, curve.size(), m.field);
        state.counters[m.name] = curve.back().*m.field;
        if (late > early * (1.0 + m.tolerance)) {
            std::printf("soak: %s grew from %.0f to %.0f\n", m.name, early, late);
            g_grew = true;
        }
    }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(g_grew ? "soak: FAILED\n" : "soak: flat over %d matches\n", kMatches);
    return g_grew ? 1 : 0;
}
