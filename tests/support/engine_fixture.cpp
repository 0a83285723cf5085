#include "tests/support/engine_fixture.h"

#include "engine/base/release_pool.h"
#include "engine/core/gl_view.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/bmfont_config.h"
#include "engine/nodes/label_pages.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/armature.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"

namespace testing_support {

const char* assetDir() {
    return SHUTTLEDUEL_ASSET_DIR;
}

void resetEngine() {
    // Cached frames and textures name the renderer of the test that loaded them.
    engine::ArmatureDataManager::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::LabelPages::destroyInstance();
    engine::BMFontConfig::purgeCache();
    engine::Director::destroyInstance();
    engine::ReleasePool::instance().drain();
    engine::UserDefault::destroyInstance();
    engine::NotificationCenter::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::AudioEngine::install(nullptr);
}

void EngineFixture::SetUp() {
    resetEngine();
    engine::FileUtils::getInstance()->setWritablePath(m_dir.str());
    engine::FileUtils::getInstance()->addSearchPath(assetDir());
    // The tests look at what the scene submits, so the frames are drawn as a window would draw them.
    m_renderer.setCounting(true);
    director()->setRenderer(&m_renderer);
}

void EngineFixture::TearDown() {
    resetEngine();
}

// Draws the frames back to back without waiting for real time.
void EngineFixture::step(int n) {
    for (int i = 0; i < n; ++i) director()->drawScene();
}

}  // namespace testing_support
