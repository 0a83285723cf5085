// Draw calls on every screen, on the sdl backend: the start loading, home, role selection, the shop,
// the match (every frame of a stretch of play), the pause and result layers, and each reward panel.
// For each screen the most draw calls of any frame once it has settled (goal: at most 10 in a match,
// 15 on the others), and its screenshot in the folder given, so a change to batching can be compared
// with the screens as they were, pixel by pixel (tools/scripts/compare-screens). The tour is the same
// tick for tick on every run.
// Needs a display: xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/draw_call_bench [FOLDER]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Rewards/AxPanelSampleLayer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/screen_on_stage.h"
#include "tests/support/temp_dir.h"

namespace {

class Tour {
  public:
    explicit Tour(std::string folder) : m_folder(std::move(folder)) {
        testing_support::resetEngine();
        engine::setLogToStderr(false);
        std::srand(1);
        engine::FileUtils::getInstance()->setWritablePath(m_save.str());
        engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
        m_app = std::make_unique<AppDelegate>();
        m_app->setLanguageOverride("en");
        m_opened = m_app->startEmbedded(std::make_unique<engine::SdlBackend>());
    }
    ~Tour() {
        m_app.reset();
        testing_support::resetEngine();
    }
    bool opened() const { return m_opened; }

    size_t frame() {
        m_app->getBackend()->pumpEvents();
        engine::Director::getInstance()->drawScene();
        const size_t calls = engine::Director::getInstance()->getRenderer()->drawCalls();
        m_app->getBackend()->present();
        return calls;
    }
    template <class T>
    T* waitFor(int frames = 900) {
        return testing_support::waitFor<T>([this] { frame(); }, frames);
    }
    // `frames` frames on a settled screen: the most draw calls of one, and the screen's picture.
    void sample(const char* screen, int frames, size_t goal) {
        size_t most = 0, total = 0;
        for (int i = 0; i < frames; ++i) {
            const size_t calls = frame();
            most = std::max(most, calls);
            total += calls;
        }
        if (!m_folder.empty()) m_app->getBackend()->saveScreenshot(m_folder + "/" + screen + ".png");

        std::printf("%-14s draw calls: most %3zu, mean %5.1f over %d frames (goal <= %zu)%s\n", screen, most,
                    double(total) / frames, frames, goal, most > goal ? "  OVER" : "");
        m_over += most > goal;
    }
    int over() const { return m_over; }

  private:
    testing_support::TempDir m_save;
    std::string m_folder;
    std::unique_ptr<AppDelegate> m_app;
    bool m_opened = false;
    int m_over = 0;
};

constexpr size_t kMatchGoal = 10, kMenuGoal = 15;

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "";
    if (!folder.empty()) std::filesystem::create_directories(folder);
    Tour tour(folder);
    if (!tour.opened()) {
        std::fprintf(stderr, "draw_call_bench: no window (is there a display?)\n");
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    tour.sample("1_loading", 1, kMenuGoal);
    if (!tour.waitFor<AxHomeScene>()) return std::fprintf(stderr, "no home\n"), 1;
    tour.sample("2_home", 60, kMenuGoal);
    director->replaceScene(AxPlayerScene::createScene());
    AxPlayerScene* role = tour.waitFor<AxPlayerScene>();
    if (!role) return std::fprintf(stderr, "no role scene\n"), 1;
    tour.sample("3_role", 60, kMenuGoal);
    role->cbClickRoleLayerNext(nullptr);
    tour.sample("4_shop", 60, kMenuGoal);
    director->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
    tour.sample("5_match_loading", 1, kMenuGoal);
    AxGameScene* match = tour.waitFor<AxGameScene>();
    if (!match) return std::fprintf(stderr, "no match\n"), 1;
    tour.sample("6_match_tutorial", 900, kMatchGoal);
    match->openPauseLayer();
    tour.sample("7_pause", 30, kMenuGoal);
    match->callbackClickPauseResume(nullptr);
    tour.frame();
    match->setGameOver(true);
    for (int i = 0; i < 600 && !match->getChildByTag(AxGameScene::kTagResult); ++i) tour.frame();
    tour.sample("8_result", 60, kMenuGoal);
    // A match of a player who has had the tutorial and the first tips: a stretch of play, a super hit
    // or two, as most matches are.
    settings::set(settings::kTutorial, false);
    settings::set(settings::kFirstPlay, false);
    director->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
    match = tour.waitFor<AxGameScene>();
    if (!match) return std::fprintf(stderr, "no second match\n"), 1;
    tour.sample("8_match", 1800, kMatchGoal);
    for (const char* panel : {"tasks", "wheel", "giftbox", "video", "rate"}) {
        director->replaceScene(AxPanelSampleLayer::createScene(panel));
        tour.waitFor<AxPanelSampleLayer>();
        tour.sample((std::string("9_panel_") + panel).c_str(), 60, kMenuGoal);
    }
    std::printf("%d screens over their goal\n", tour.over());
    return 0;
}
