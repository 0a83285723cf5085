/*
 * Boots the whole game without a window and drives it frame by frame. The constructor resets the
 * engine, sets the save and asset paths and then starts the app, which needs both. A test usually
 * runs finishStartLoading next, and only then startSeededMatch or a screen of its own.
 */
#include "tests/support/game_harness.h"

#include <cstdlib>

#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "Scenes/AxFirstScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

GameHarness::GameHarness(const Options& options) {
    if (options.failOnMissingArt) m_art = std::make_unique<MissingArtGuard>();
    resetEngine();
    m_dataDir = options.dataDir.empty() ? m_temp.str() : options.dataDir;
    engine::FileUtils::getInstance()->setWritablePath(m_dataDir);
    engine::FileUtils::getInstance()->addSearchPath(assetDir());
    m_app = std::make_unique<AppDelegate>();
    // Set before the start, so the launch already sees this language.
    m_app->setLanguageOverride(options.language);
    m_launched = m_app->startEmbedded(
        std::make_unique<engine::HeadlessBackend>(engine::Size{options.frameWidth, options.frameHeight}));
}

GameHarness::~GameHarness() {
    // The app goes while the engine still exists. The art check comes last, so pictures missed
    // during shutdown count as well.
    m_app.reset();
    resetEngine();
    if (m_art) m_art->check();
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Events go first, so input queued by the test is handled before the frame is drawn.
        backend().pumpEvents();
        engine::Director::getInstance()->drawScene();
    }
}

bool startLoadingRuns() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // No scene yet, or a change still waiting, counts as loading.
    if (!running || director->hasPendingScene()) return true;
    const auto& children = running->getChildren();
    return !children.empty() && dynamic_cast<AxLoadresScene*>(children.front()) != nullptr;
}

bool GameHarness::finishStartLoading() {
    for (int i = 0; i < 300; ++i) {
        // Tested before each frame, so nothing runs if loading is already over. After 300 frames
        // it gives up.
        if (!startLoadingRuns()) return true;
        step();
    }
    return false;
}

void startSeededMatch(unsigned seed) {
    // Seeded before the opponent is dressed, as that draws from rand().
    std::srand(seed);
    dressRandomOpponent();
    loadMatchSheets();
    engine::Director::getInstance()->replaceScene(AxGameScene::createScene());
}

engine::HeadlessBackend& GameHarness::backend() const {
    // The cast holds because the constructor started the app with a HeadlessBackend.
    return static_cast<engine::HeadlessBackend&>(*m_app->getBackend());
}

engine::RecordingAudioEngine& GameHarness::audio() const {
    return static_cast<engine::RecordingAudioEngine&>(*engine::AudioEngine::getInstance());
}

}  // namespace testing_support
