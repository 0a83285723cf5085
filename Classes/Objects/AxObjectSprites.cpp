#include "Objects/AxObjectSprites.h"

#include <cstdio>

#include "engine/actions/animate.h"
#include "engine/actions/animation.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/file_utils.h"

engine::Sprite* axObjectSprite(const std::string& name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name))
        return engine::Sprite::createWithSpriteFrame(frame);
    if (engine::FileUtils::getInstance()->isFileExist(name))
        if (engine::Sprite* sprite = engine::Sprite::create(name)) return sprite;
    engine::log("no picture %s for a court object; it shows nothing", name.c_str());
    return engine::Sprite::create();
}

engine::Animate* axObjectAnimate(const std::string& prefix, int first, int count, float delay) {
    auto* animation = engine::Animation::create();
    animation->setDelayPerUnit(delay);
    for (int i = first; i < first + count; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, "%s%02d.png", prefix.c_str(), i);
        animation->addSpriteFrameWithName(name);
    }
    return engine::Animate::create(animation);
}
