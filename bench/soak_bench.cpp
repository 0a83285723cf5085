// A long run of the whole game in one process: the game bot plays 100 matches through the menus
// (home, role, the shop, the match, the result, the task board, the wheel, the gift box, the video
// and rating offers), as a player who never quits would. At the end of each match (its result on the
// screen) it samples what a leak would make grow: resident memory, the heap in use, the texture
// cache, live nodes, observers, scheduled updates and timers, and the bodies of the world the match
// played in. It prints the curve (one line per match) and exits 1 when
// - resident memory ends more than 5 % above its value after the first match;
// - the textures something holds are not the same for two matches between the same characters (the
//   match's sheets and what is on the screen at its end: a texture a leaked node keeps would show);
// - a count keeps growing: its floor (the least value) over the second half of the run is above its
//   floor over the first half after the bot's first round of screens (the round repeats every four
//   matches; the first fills the caches), so by the second half it has been through all of them
//   many times. What a leak keeps raises every later sample; what is
//   still in flight when the result shows (a banana, its sprite, a fading effect) comes and goes, so
//   the peaks say nothing. The heap in use may swing by 5 %, as the headless audio
//   drops its older calls; the cache's unused textures are the pop-ups' and the loading bar's,
//   kept until the next skill sheet is released, and may not grow either.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "Data/AxPublicData.h"
#include "Data/TxEquipType.h"
#include "Match/AxGameScene.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/node.h"
#include "engine/nodes/texture_cache.h"
#include "whole_game.h"

namespace {

constexpr int kMatches = 100;
constexpr double kMemoryGrowth = 0.05;
constexpr unsigned kSeed = 1;
constexpr std::uint64_t kMaxFramesPerMatch = 60 * 60 * 10;  // a match and the menus around it

struct Sample {
    int player = -1, opponent = -1;  // the characters of the match
    double rssKiB = 0;
    double heapKiB = 0;  // what the program holds of the heap (resident memory less fragmentation)
    double textureBytes = 0;
    double usedTextureBytes = 0;    // the part of the cache something holds
    double unusedTextureBytes = 0;  // the rest, which the cache keeps for the next time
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

void sampleEngine(Sample& s) {
    engine::Director* director = engine::Director::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    s.rssKiB = residentKiB();
    s.heapKiB = static_cast<double>(mallinfo2().uordblks) / 1024.0;
    s.textureBytes = static_cast<double>(textures->totalBytes());
    s.usedTextureBytes = static_cast<double>(textures->usedBytes());
    s.unusedTextureBytes = s.textureBytes - s.usedTextureBytes;
    s.nodes = engine::Node::liveCount();
    s.observers = engine::NotificationCenter::getInstance()->observerCount();
    s.updates = static_cast<double>(director->getScheduler()->updateCount());
    s.timers = static_cast<double>(director->getScheduler()->timerCount());
}

// The bodies of the world the match is played in: the world goes with its match, so they are
// taken on the match's frames.
double worldBodies() {
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance();
    b2World* world = physics ? physics->getworld() : nullptr;
    return world ? world->GetBodyCount() : 0;
}

// Plays the next match to its end and samples it; false when it did not end.
bool playAndSample(WholeGame& game, Sample& s) {
    const auto everyFrame = [&] {
        s.bodies = std::max(s.bodies, worldBodies());
        // The characters change at the match end (an unlock, the next opponent): taken in play.
        if (const AxGameScene* playing = WholeGame::match(); playing && !playing->isGameOver()) {
            s.player = AxPublicData::instance()->getCheckedEquip(true, kEquipHero);
            s.opponent = AxPublicData::instance()->getCheckedEquip(false, kEquipHero);
        }
    };
    if (!game.playMatch(kMaxFramesPerMatch, everyFrame)) return false;
    sampleEngine(s);
    return true;
}

struct Measure {
    const char* name;
    double Sample::*field;
    double tolerance = 0;  // of the first half's largest value
};

const Measure kCounts[] = {{"heap_kib", &Sample::heapKiB, kMemoryGrowth},
                           {"unused_texture_bytes", &Sample::unusedTextureBytes},
                           {"nodes", &Sample::nodes},
                           {"observers", &Sample::observers},
                           {"updates", &Sample::updates},
                           {"timers", &Sample::timers},
                           {"bodies", &Sample::bodies}};

// The bot's round of screens (what it buys, claims and spins) repeats every this many matches.
constexpr std::size_t kFirstRound = 4;

bool g_grew = false;

void finding(const char* what) {
    std::printf("soak: %s\n", what);
    g_grew = true;
}

double largest(const std::vector<Sample>& curve, std::size_t from, std::size_t to, double Sample::*field) {
    double m = 0;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, curve[i].*field);
    return m;
}

double least(const std::vector<Sample>& curve, std::size_t from, std::size_t to, double Sample::*field) {
    double m = curve[from].*field;
    for (std::size_t i = from; i < to; ++i) m = std::min(m, curve[i].*field);
    return m;
}

void printCurve(const std::vector<Sample>& curve) {
    std::printf(
        "match characters rss_kib heap_kib texture_bytes used_texture_bytes nodes observers updates "
        "timers bodies\n");
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const Sample& s = curve[i];
        std::printf("%zu %d-%d %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f\n", i + 1, s.player, s.opponent,
                    s.rssKiB, s.heapKiB, s.textureBytes, s.usedTextureBytes, s.nodes, s.observers, s.updates,
                    s.timers, s.bodies);
    }
}

void checkTexturesInUse(const std::vector<Sample>& curve) {
    std::map<std::pair<int, int>, const Sample*> firstOfPairing;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const Sample& s = curve[i];
        const auto [it, first] = firstOfPairing.emplace(std::make_pair(s.player, s.opponent), &s);
        if (first || it->second->usedTextureBytes == s.usedTextureBytes) continue;
        char line[160];
        std::snprintf(line, sizeof line,
                      "match %zu (%d-%d) holds %.0f texture bytes, the first such match %.0f", i + 1,
                      s.player, s.opponent, s.usedTextureBytes, it->second->usedTextureBytes);
        finding(line);
    }
}

void BM_Soak(benchmark::State& state) {
    std::vector<Sample> curve;
    for (auto _ : state) {
        WholeGame game(kMatches, kSeed);
        for (int match = 0; match < kMatches; ++match) {
            Sample s;
            if (!playAndSample(game, s)) {
                char line[96];
                std::snprintf(line, sizeof line, "match %d did not end in %llu frames", match + 1,
                              static_cast<unsigned long long>(kMaxFramesPerMatch));
                finding(line);
                break;
            }
            curve.push_back(s);
        }
        state.counters["items_bought"] = game.bot().itemsBought();
        state.counters["tasks_claimed"] = game.bot().tasksClaimed();
    }
    if (curve.empty()) return;
    printCurve(curve);

    const double first = curve.front().rssKiB;
    const double peak = largest(curve, 0, curve.size(), &Sample::rssKiB);
    state.counters["rss_first_kib"] = first;
    state.counters["rss_last_kib"] = curve.back().rssKiB;
    state.counters["rss_peak_growth_pct"] = 100.0 * (peak - first) / first;
    state.counters["texture_bytes_peak"] = largest(curve, 0, curve.size(), &Sample::textureBytes);
    char line[160];
    if (peak > first * (1.0 + kMemoryGrowth)) {
        std::snprintf(line, sizeof line, "resident memory grew from %.0f KiB to %.0f KiB", first, peak);
        finding(line);
    }
    checkTexturesInUse(curve);
    for (const Measure& m : kCounts) {
        const double early = least(curve, std::min(kFirstRound, curve.size() / 2), curve.size() / 2, m.field);
        const double late = least(curve, curve.size() / 2, curve.size(), m.field);
        state.counters[m.name] = curve.back().*m.field;
        if (late > early * (1.0 + m.tolerance)) {
            std::snprintf(line, sizeof line, "%s grew from %.0f to %.0f", m.name, early, late);
            finding(line);
        }
    }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(g_grew ? "soak: FAILED\n" : "soak: flat over %d matches of the whole game\n", kMatches);
    return g_grew ? 1 : 0;
}
