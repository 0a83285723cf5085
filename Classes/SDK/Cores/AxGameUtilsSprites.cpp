/*
 * Builds sprites, digit labels and frame animations from names, and switches a sprite's shader
 * program for grey-out. The name lookups try what is already loaded before they turn to an image
 * file. The composite and string overloads all end in the single-name createSprite, so the lookup
 * order is decided there alone. addGray and removeGray differ only in the program key they pass to
 * useProgram.
 */
#include <cstdio>
#include <string>

#include "SDK/Cores/AxGameUtils.h"
#include "engine/actions/animate.h"
#include "engine/actions/animation.h"
#include "engine/base/log.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/shader_cache.h"

engine::Sprite* AxGameUtils::createSprite(const char* name) {
    ENGINE_ASSERT(name != nullptr, "createSprite is param is null");
    if (!name) return nullptr;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->textureForKey(name)) {
        return engine::Sprite::createWithTexture(texture);
    }
    return engine::Sprite::create(std::string(name));
}

engine::Sprite* AxGameUtils::createSprite(const std::string& name) {
    return createSprite(name.c_str());
}

// Without the background the result is nullptr even if the foreground was found; without the
// foreground the bare background is returned.
engine::Sprite* AxGameUtils::createSprite(const char* background, const char* foreground,
                                          const engine::Vec2& position) {
    engine::Sprite* back = createSprite(background);
    engine::Sprite* front = createSprite(foreground);
    if (back && front) {
        front->setPosition(position);
        back->addChild(front);
    }
    return back;
}

engine::Sprite* AxGameUtils::createSprite(const std::string& background, const std::string& foreground,
                                          const engine::Vec2& position) {
    return createSprite(background.c_str(), foreground.c_str(), position);
}

engine::LabelAtlas* AxGameUtils::createLabelAtlas(const std::string& text, const char* charMap, int itemWidth,
                                                  int itemHeight, char startChar) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(charMap))
        return engine::LabelAtlas::createWithSpriteFrame(text, frame, itemWidth, itemHeight, startChar);
    return engine::LabelAtlas::create(text, charMap, itemWidth, itemHeight, startChar);
}

engine::Animate* AxGameUtils::createAnimate(const char* prefix, unsigned int first, unsigned int count,
                                            float delay, bool restore) {
    engine::Animation* animation = engine::Animation::create();
    // With first = 1 and count = 3, the prefix "run" asks for run01.png, run02.png and run03.png.
    // The number is padded to two digits but not cut, so 100 gives run100.png. A null prefix
    // counts as empty.
    for (unsigned int i = 0; i < count; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, "%s%02u.png", prefix ? prefix : "", first + i);
        animation->addSpriteFrameWithName(name);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return engine::Animate::create(animation);
}

void AxGameUtils::useProgram(engine::Sprite* sprite, const char* key, const char* operation) {
    if (!sprite) return;
    // Set before the lookup, so the sprite holds the new key even when the cache has no such
    // program and the function returns early.
    sprite->setProgramName(key);
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    engine::ShaderProgram* program = cache->getProgram(key);
    if (!program) {
        engine::logWarning("%s: no program %s in the shader cache", operation, key);
        return;
    }
    // The shared program is linked again each time; only screen set-up calls this, never a frame.
    program->bindAttribLocation("a_position", 0);
    // Attribute locations take effect only at the next link, so all three bindings must come
    // before link().
    program->bindAttribLocation("a_color", 1);
    program->bindAttribLocation("a_texCoord", 2);
    program->link();
    // Must follow link(), because linking resets a program's uniforms.
    program->updateUniforms();
    engine::logGraphicsError(cache->takeError(), __FILE__, operation, __LINE__);
}

void AxGameUtils::addGray(engine::Sprite* sprite) {
    useProgram(sprite, engine::ShaderCache::kPositionTextureGray, "addGray");
}

// Sets the plain textured colour program, whatever program the sprite used before addGray.
void AxGameUtils::removeGray(engine::Sprite* sprite) {
    useProgram(sprite, engine::ShaderCache::kPositionTextureColor, "removeGray");
}
