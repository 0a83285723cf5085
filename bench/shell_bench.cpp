// The game's shell as a player meets it: how long from nothing to the first frame of the start
// loading (in-process, headless and on the sdl backend, and the whole program as a process), and
// what a pass through every screen (home, role, shop, match, result, back home) holds: resident
// memory and the caches' texture memory at each screen, and what opening the GL window alone takes.
// The sdl cases need a display: xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/shell_bench
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Data/AxPublicData.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/AxSceneRouter.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxRoleLayer.h"
#include "bench/embedded_game.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/texture_cache.h"
#include "engine/nodes/transition.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/screen_on_stage.h"
#include "tests/support/temp_dir.h"

namespace {

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

double textureMebibytes() {
    return static_cast<double>(engine::TextureCache::getInstance()->totalBytes()) / (1024.0 * 1024.0);
}

std::unique_ptr<engine::Backend> makeBackend(bool sdl) {
    if (sdl) return std::make_unique<engine::SdlBackend>();
    return std::make_unique<engine::HeadlessBackend>();
}

// The game booted in a fresh save, the way the program boots it.
struct Game : bench::EmbeddedGame {
    explicit Game(bool sdl) : EmbeddedGame(makeBackend(sdl)) {}
};

// In-process: the application made, its backend opened, the game launched and the start loading's
// first frame drawn.
void BM_LaunchToFirstLoadingFrame(benchmark::State& state) {
    const bool sdl = state.range(0) != 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Game game(sdl);
        if (!game.opened()) {
            state.SkipWithError("no display");
            return;
        }
        game.frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(testing_support::onStage<AxLoadresScene>());
    }
    state.SetLabel(sdl ? "sdl" : "headless");
}
BENCHMARK(BM_LaunchToFirstLoadingFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole program as a process: exec to exit after one frame (so an upper bound: it also parses
// its options, takes the lock, opens the log file and tears everything down).
void BM_ProgramStartToFirstFrameAndExit(benchmark::State& state) {
    const bool sdl = state.range(0) != 0;
    const std::string program = std::string(SHUTTLEDUEL_BINARY_DIR) + "/shuttleduel";
    for (auto _ : state) {
        testing_support::TempDir save;
        const std::string dir = save.str();
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            if (sdl)
                execl(program.c_str(), program.c_str(), "--frames", "1", "--data-dir", dir.c_str(), nullptr);
            else
                execl(program.c_str(), program.c_str(), "--headless", "--frames", "1", "--data-dir",
                      dir.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel(sdl ? "sdl" : "headless");
}
BENCHMARK(BM_ProgramStartToFirstFrameAndExit)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One pass through every screen; at each, after it has settled, the process's resident memory (MB)
// and the texture caches' memory (MiB) as counters named after the screen. The first counter is
// what the process held before the game was made, and "window" what opening the backend (on sdl:
// the window and its GL context) added before any screen.
void BM_ScreensMemory(benchmark::State& state) {
    const bool sdl = state.range(0) != 0;
    for (auto _ : state) {
        testing_support::resetEngine();
        const double before = residentMegabytes();
        Game game(sdl);
        if (!game.opened()) {
            state.SkipWithError("no display");
            return;
        }
        state.counters["0_before_MB"] = before;
        state.counters["1_window_MB"] = residentMegabytes() - before;
        auto sample = [&](const char* screen) {
            for (int i = 0; i < 30; ++i) game.frame();
            state.counters[std::string(screen) + "_RSS_MB"] = residentMegabytes();
            state.counters[std::string(screen) + "_tex_MiB"] = textureMebibytes();
        };
        engine::Director* director = engine::Director::getInstance();
        if (!game.waitFor<AxHomeScene>()) return state.SkipWithError("no home");
        sample("2_home");
        director->replaceScene(AxPlayerScene::createScene());
        AxPlayerScene* role = game.waitFor<AxPlayerScene>();
        if (!role) return state.SkipWithError("no role scene");
        sample("3_role");
        role->cbClickRoleLayerNext(nullptr);
        sample("4_shop");
        director->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
        AxGameScene* match = game.waitFor<AxGameScene>();
        if (!match) return state.SkipWithError("no match");
        sample("5_match");
        match->setGameOver(true);
        for (int i = 0; i < 600 && !match->getChildByTag(AxGameScene::kTagResult); ++i) game.frame();
        sample("6_result");
        AxSceneRouter::go(AxSceneRouter::Destination::RoleScene);
        role = game.waitFor<AxPlayerScene>();
        if (!role) return state.SkipWithError("no role scene after the match");
        sample("7_role_again");
        role->getRoleLayer()->leaveForHome(false);
        if (!game.waitFor<AxHomeScene>()) return state.SkipWithError("no home after the match");
        sample("8_home_again");
    }
    state.SetLabel(sdl ? "sdl" : "headless");
}
BENCHMARK(BM_ScreensMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The match whose two characters have the largest skill sheets (9 against 4): the most texture
// memory a match holds, and the resident memory with it.
void BM_HeaviestMatchMemory(benchmark::State& state) {
    const bool sdl = state.range(0) != 0;
    for (auto _ : state) {
        Game game(sdl);
        if (!game.opened()) {
            state.SkipWithError("no display");
            return;
        }
        if (!game.waitFor<AxHomeScene>()) return state.SkipWithError("no home");
        AxPublicData::instance()->setCheckedEquip(true, 5, 9);
        AxPublicData::instance()->setCheckedEquip(false, 5, 4);
        engine::Director::getInstance()->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
        if (!game.waitFor<AxGameScene>()) return state.SkipWithError("no match");
        for (int i = 0; i < 30; ++i) game.frame();
        state.counters["match_RSS_MB"] = residentMegabytes();
        state.counters["match_tex_MiB"] = textureMebibytes();
    }
    state.SetLabel(sdl ? "sdl" : "headless");
}
BENCHMARK(BM_HeaviestMatchMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
