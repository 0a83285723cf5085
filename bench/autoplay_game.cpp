#include "autoplay_game.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "Match/AxGameScene.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/platform/file_utils.h"

AutoplayGame::AutoplayGame() {
    char pattern[] = "/tmp/shuttleduel-bench-XXXXXX";
    if (mkdtemp(pattern)) m_save = pattern;
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(m_save);
    engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
    AxLaunchOptions options;
    options.autoplay = true;
    options.seed = 1;
    m_out = std::fopen("/dev/null", "w");
    m_runner = std::make_unique<AxMatchRunner>(options, m_out);
    m_app = std::make_unique<AppDelegate>();
    m_app->setLanguageOverride("en");
    m_app->startEmbedded(std::make_unique<engine::HeadlessBackend>());
}

AutoplayGame::~AutoplayGame() {
    m_app.reset();
    engine::Director::destroyInstance();
    m_runner.reset();
    std::fclose(m_out);
    std::error_code ec;
    std::filesystem::remove_all(m_save, ec);
}

AxGameScene* AutoplayGame::match() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<AxGameScene*>(scene->getChildren().front());
}

std::uint64_t AutoplayGame::playMatch(double& seconds, const std::function<void()>& everyTick) {
    const std::size_t played = m_runner->results().size();
    std::uint64_t ticks = 0;
    seconds = 0.0;
    while (m_runner->results().size() == played) {
        AxGameScene* before = match();
        const auto start = std::chrono::steady_clock::now();
        engine::Director::getInstance()->drawScene();
        const auto end = std::chrono::steady_clock::now();
        // A frame that changed the scene built one: not a match tick.
        if (!before || match() != before || engine::Director::getInstance()->hasPendingScene()) continue;
        seconds += std::chrono::duration<double>(end - start).count();
        ++ticks;
        if (everyTick) everyTick();
    }
    return ticks;
}
