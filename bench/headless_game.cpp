/*
 * Runs the game without a window: the constructor only sets logging and file paths, so they are in
 * place before boot() creates and starts the app.
 */
#include "bench/headless_game.h"

#include "Match/AxGameScene.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/platform/file_utils.h"

HeadlessGame::HeadlessGame() {
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(m_save.str());
    engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
}

HeadlessGame::~HeadlessGame() {
    shutDown();
}

void HeadlessGame::boot() {
    m_app = std::make_unique<AppDelegate>();
    m_app->setLanguageOverride("en");
    m_app->startEmbedded(std::make_unique<engine::HeadlessBackend>());
}

void HeadlessGame::shutDown() {
    // Null before boot() and after an earlier call, so the destructor can safely follow an
    // explicit shutDown().
    if (!m_app) return;
    m_app.reset();
    engine::Director::destroyInstance();
}

AxGameScene* HeadlessGame::match() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // Null too when the scene's first child is some other node.
    return dynamic_cast<AxGameScene*>(scene->getChildren().front());
}
