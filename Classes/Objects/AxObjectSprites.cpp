/*
 * Fetches court pictures and animations through AxGameUtils. The empty sprite used as a fallback
 * lets callers set anchors and run actions without a null check.
 */
#include "Objects/AxObjectSprites.h"

#include "SDK/Cores/AxGameUtils.h"
#include "engine/nodes/sprite.h"

engine::Sprite* axObjectSprite(const std::string& name) {
    if (engine::Sprite* sprite = AxGameUtils::createSprite(name)) return sprite;
    return engine::Sprite::create();
}

engine::Animate* axObjectAnimate(const std::string& prefix, int first, int count, float delay) {
    return AxGameUtils::createAnimate(prefix.c_str(), static_cast<unsigned>(first),
                                      static_cast<unsigned>(count), delay, false);
}
