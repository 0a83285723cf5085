/*
 * Collects the pictures of a frame animation from ready frames, cache names or image files, all
 * passing through addSpriteFrame, which drops null so that a failed lookup adds nothing.
 */
#include "engine/actions/animation.h"

#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"

namespace engine {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init() {
    return true;
}

// Appends to whatever frames are already held, each with the default one delay unit, so
// delayPerUnit is then the seconds per picture.
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame) m_frames.push_back({RefPtr<SpriteFrame>(frame), delayUnits});
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    if (Texture2D* t = TextureCache::getInstance()->addImage(file))
        addSpriteFrame(SpriteFrame::createWithTexture(t, Rect{Vec2{}, t->getContentSize()}));
}

// Frames of 1, 1 and 2 units give 4; an empty list gives 0.
float Animation::getTotalDelayUnits() const {
    float units = 0.f;
    for (const AnimationFrame& f : m_frames) units += f.delayUnits;
    return units;
}

}  // namespace engine
