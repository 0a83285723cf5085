#include "whole_game.h"

#include <cstdlib>
#include <filesystem>

#include "Match/AxGameScene.h"
#include "SDK/Cores/AxClock.h"
#include "Scenes/AxLaunchOptions.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/platform/file_utils.h"

WholeGame::WholeGame(int matches, unsigned seed) {
    char pattern[] = "/tmp/shuttleduel-bench-XXXXXX";
    if (mkdtemp(pattern)) m_save = pattern;
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(m_save);
    engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
    // As the program does for a bot's run: the daily limits and the wheel's waits keep to a fixed
    // clock that advances with the frames, so a run is the same run each time.
    std::srand(seed);
    AxClock::fix(AxClock::kSeededStart);
    AxLaunchOptions& launch = AxLaunchOptions::current();
    launch = AxLaunchOptions{};
    launch.fakePlatform = true;
    launch.seed = seed;
    m_bot = std::make_unique<AxGameBot>(matches, seed);
    m_app = std::make_unique<AppDelegate>();
    m_app->setLanguageOverride("en");
    m_app->startEmbedded(std::make_unique<engine::HeadlessBackend>());
}

WholeGame::~WholeGame() {
    m_bot.reset();  // off the director's scheduler while there is one
    m_app.reset();
    engine::Director::destroyInstance();
    AxLaunchOptions::current() = AxLaunchOptions{};
    AxClock::release();
    std::error_code ec;
    std::filesystem::remove_all(m_save, ec);
}

bool WholeGame::playMatch(std::uint64_t maxFrames, const std::function<void()>& everyFrame) {
    const int played = m_bot->matchesPlayed();
    for (std::uint64_t frame = 0; frame < maxFrames; ++frame) {
        engine::Director::getInstance()->drawScene();
        if (everyFrame) everyFrame();
        if (m_bot->matchesPlayed() != played) return true;
    }
    return false;
}

AxGameScene* WholeGame::match() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<AxGameScene*>(scene->getChildren().front());
}
