// An image through the texture cache on the headless renderer, which reads the size from the PNG
// header: a texture it makes has a size a GPU takes, and a sprite of it is drawn.
#include "engine/image/png_file.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/texture_cache.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"
#include "fuzz/fuzz_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    fuzz::writeInput("picture.png", data, size);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("picture.png");
    if (!texture) return 0;
    const engine::Size s = texture->getContentSize();
    fuzz::checkThat(s.width >= 1.f && s.height >= 1.f && s.width <= engine::kMaxImageSide &&
                        s.height <= engine::kMaxImageSide,
                    "a texture has a size a GPU takes");
    fuzz::runOnStage(engine::Sprite::createWithTexture(texture), 1);
    return 0;
}
