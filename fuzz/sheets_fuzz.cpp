// A sprite-sheet frame list through the sprite-frame cache, over a 64 x 48 texture: every frame it
// keeps lies inside its texture with finite numbers, and a sprite of each is drawn.
#include <cmath>

#include "engine/image/png_file.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/property_list.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"
#include "fuzz/fuzz_stage.h"

namespace {

bool finite(const engine::Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// The pixels a frame covers in its texture (a rotated frame is turned a quarter in the atlas).
bool insideTexture(const engine::SpriteFrame& f) {
    const engine::Rect& r = f.getRect();
    const float w = f.isRotated() ? r.size.height : r.size.width;
    const float h = f.isRotated() ? r.size.width : r.size.height;
    const engine::Size t = f.getTexture()->getContentSize();
    return r.origin.x >= 0.f && r.origin.y >= 0.f && r.origin.x + w <= t.width && r.origin.y + h <= t.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    const std::vector<uint8_t> pixels(64 * 48 * 4, 0xff);
    engine::writePngFile(fuzz::assetFolder() + "sheet.png", pixels.data(), 64, 48);
    fuzz::writeInput("sheet.plist", data, size);

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheet.plist");

    engine::Value list;
    engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), list);
    engine::Node* holder = engine::Node::create();
    for (const auto& [name, entry] : list.asValueMap()["frames"].asValueMap()) {
        engine::SpriteFrame* frame = cache->findSpriteFrame(name);
        if (!frame) continue;
        fuzz::checkThat(finite(frame->getRect()), "a kept frame has finite numbers");
        fuzz::checkThat(insideTexture(*frame), "a kept frame lies inside its texture");
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame)) holder->addChild(sprite);
    }
    fuzz::runOnStage(holder, 2);
    return 0;
}
