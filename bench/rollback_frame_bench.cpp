// A window's frame of a match with an 8-tick rollback in every frame, on the sdl backend: each frame
// the match goes back to its state of 8 ticks before, plays those 8 ticks again (nothing heard or
// shown of them twice), then plays the frame's own tick and draws, as an online match does when the
// other player's input of 8 ticks ago came late and differed. The autoplay bot plays both sides.
// Prints the CPU time of such a frame (the thread's own, so a loaded machine does not count) beside
// a plain frame of the same match, and the goal: within 4 ms.
// Needs a display: xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/rollback_frame_bench
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Data/AxSettingsKeys.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchState.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "bench/bench_clock.h"
#include "bench/embedded_game.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/director.h"

namespace {

constexpr int kRollbackTicks = 8;
constexpr int kFrames = 1200;
constexpr double kGoalMs = 4.0;

struct Figures {
    double meanMs = 0.0;
    double worstMs = 0.0;
    double p95Ms = 0.0;
};

Figures figuresOf(std::vector<double> ms) {
    Figures f;
    if (ms.empty()) return f;
    std::sort(ms.begin(), ms.end());
    for (double m : ms) f.meanMs += m;
    f.meanMs /= static_cast<double>(ms.size());
    f.worstMs = ms.back();
    f.p95Ms = ms[ms.size() * 95 / 100];
    return f;
}

}  // namespace

int main() {
    std::srand(1);
    bench::EmbeddedGame window(std::make_unique<engine::SdlBackend>());
    if (!window.opened()) {
        std::fprintf(stderr, "rollback_frame_bench: no window (is there a display?)\n");
        return 1;
    }
    // A match of a player who has had the tutorial and the first tips.
    settings::set(settings::kTutorial, false);
    settings::set(settings::kFirstPlay, false);
    engine::Director::getInstance()->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
    AxGameScene* match = window.waitFor<AxGameScene>(1200);
    if (!match) return std::fprintf(stderr, "rollback_frame_bench: no match\n"), 1;
    match->setSeat(1, std::make_shared<AxAutoplayBot>(1));
    match->setSeat(2, std::make_shared<AxAutoplayBot>(2));
    // Past the banners, into play.
    for (int i = 0; i < 240; ++i) window.frame();

    std::array<AxMatchState, kRollbackTicks + 1> states;
    std::array<std::uint64_t, kRollbackTicks + 1> stateTicks{};
    auto keep = [&] {
        const std::uint64_t tick = match->getTick();
        match->saveState(states[tick % states.size()]);
        stateTicks[tick % states.size()] = tick;
    };
    std::vector<double> plain, rolled;
    for (int i = 0; i < kFrames && !match->isMatchDecided(); ++i) {
        const double start = bench::threadMicros();
        keep();
        window.frame();
        plain.push_back((bench::threadMicros() - start) / 1000.0);
    }
    int restored = 0;
    for (int i = 0; i < kFrames && !match->isMatchDecided(); ++i) {
        const double start = bench::threadMicros();
        keep();
        const std::uint64_t now = match->getTick();
        const std::uint64_t back = now - kRollbackTicks;
        const std::size_t slot = back % states.size();
        if (now >= kRollbackTicks && stateTicks[slot] == back && match->restoreState(states[slot])) {
            ++restored;
            match->setReplaying(true);
            for (int t = 0; t < kRollbackTicks; ++t) {
                match->playTick();
                keep();
            }
            match->setReplaying(false);
        }
        window.frame();
        rolled.push_back((bench::threadMicros() - start) / 1000.0);
    }
    const Figures p = figuresOf(plain), r = figuresOf(rolled);
    std::printf("plain frame:                  mean %.2f ms, 95th %.2f ms, worst %.2f ms CPU (%zu frames)\n",
                p.meanMs, p.p95Ms, p.worstMs, plain.size());
    std::printf(
        "frame with an 8-tick rollback: mean %.2f ms, 95th %.2f ms, worst %.2f ms CPU (%zu frames, %d rolled "
        "back)\n",
        r.meanMs, r.p95Ms, r.worstMs, rolled.size(), restored);
    std::printf("goal: a frame with an 8-tick rollback within %.0f ms of CPU: %s (95th percentile)\n",
                kGoalMs, r.p95Ms <= kGoalMs ? "met" : "NOT MET");
    return 0;
}
