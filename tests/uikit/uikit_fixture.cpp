/*
 * Starts the engine with a running scene and supplies the pictures and touches that the widget
 * tests use. SetUp runs the base fixture first, because the director is needed to run the scene,
 * then empties the picture caches and adds the temporary asset folder to the search path. TearDown
 * empties the caches again before the base fixture shuts down. The touch helpers pass straight to
 * the director's dispatcher.
 */
#include "tests/uikit/uikit_fixture.h"

#include <filesystem>

#include "engine/image/png_file.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture2d.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/touch_dispatcher.h"

namespace uikit_test {

void UiKitFixture::SetUp() {
    EngineFixture::SetUp();
    // The picture caches outlive the director; each test starts with empty ones.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FileUtils::getInstance()->addSearchPath(m_assets.str(), true);
    m_scene = engine::Scene::create();
    director()->runWithScene(m_scene);
    // One step is taken with the scene before the test body begins.
    step();
}

void UiKitFixture::TearDown() {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    EngineFixture::TearDown();
}

void UiKitFixture::addFrame(const std::string& name, int w, int h) {
    // Four bytes a pixel, all 255, make an opaque white picture.
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 255);
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(pixels.data(), w, h);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(texture, nullptr);
    const engine::Rect rect{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, rect), name);
}

void UiKitFixture::addImage(const std::string& name, int w, int h) {
    const std::filesystem::path path = m_assets.path() / name;
    // A name may hold folders, which must exist before the file is written.
    std::filesystem::create_directories(path.parent_path());
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 200);
    ASSERT_TRUE(engine::writePngFile(path.string(), pixels.data(), w, h));
}

void UiKitFixture::touchBegin(int id, const engine::Vec2& p) {
    director()->getTouchDispatcher()->handleTouch(engine::TouchPhase::Began, id, p);
}
void UiKitFixture::touchMove(int id, const engine::Vec2& p) {
    director()->getTouchDispatcher()->handleTouch(engine::TouchPhase::Moved, id, p);
}
void UiKitFixture::touchEnd(int id, const engine::Vec2& p) {
    director()->getTouchDispatcher()->handleTouch(engine::TouchPhase::Ended, id, p);
}
void UiKitFixture::touchCancel(int id, const engine::Vec2& p) {
    director()->getTouchDispatcher()->handleTouch(engine::TouchPhase::Cancelled, id, p);
}
void UiKitFixture::tap(const engine::Vec2& p, int id) {
    // No step runs between the two phases, and both carry the same id so that they belong to one
    // touch.
    touchBegin(id, p);
    touchEnd(id, p);
}

}  // namespace uikit_test
