/*
 * Plays an animation on a sprite by turning the action's progress into the frame due at that
 * moment. Creation works out each frame's start as a fraction of one loop, and updates walk a
 * cursor forward through those starts, rewinding it when a new loop begins. A target that is not a
 * sprite is left untouched.
 */
#include "engine/actions/animate.h"

#include <cmath>

#include "engine/nodes/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    m_animation = RefPtr<Animation>(animation);
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    const float total = animation->getTotalDelayUnits();
    float units = 0.f;
    for (const AnimationFrame& f : animation->getFrames()) {
        // Each frame starts where the delays before it end: delays of 1, 1 and 2 units give 0,
        // 0.25 and 0.5.
        m_splitTimes.push_back(total > 0.f ? units / total : 0.f);
        units += f.delayUnits;
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame.reset();
    if (m_sprite && m_animation->getRestoreOriginalFrame())
        m_originalFrame = RefPtr<SpriteFrame>(m_sprite->displayFrame());
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void Animate::stop() {
    // Needs m_sprite, so the frame is put back before the pointer is cleared.
    if (m_sprite && m_originalFrame) m_sprite->setDisplayFrame(m_originalFrame.get());
    m_sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty()) return;
    const unsigned loops = std::max(1u, m_animation->getLoops());
    float progress = t * static_cast<float>(loops);
    // At t = 1 with 2 loops progress is 2; the cap keeps it in loop 1 instead of starting a third.
    const unsigned loopNow = std::min(loops - 1, static_cast<unsigned>(progress));
    if (loopNow > m_executedLoops) {
        m_executedLoops = loopNow;
        m_nextFrame = 0;
    }
    // Within one loop the progress is its own remainder (most animations have one loop).
    if (t >= 1.f) {
        // The remainder here would be 0, and frames still due at the end would be missed.
        progress = 1.f;
    } else if (std::fabs(progress) >= 1.f) {
        progress = std::fmod(progress, 1.f);
    }
    // Tick lengths are floats: a frame due at exactly this time counts as due.
    constexpr float kSlack = 1e-5f;
    int show = -1;
    // Passes over every frame now due and shows just the last, so a long tick skips frames; if
    // none is newly due, the sprite is not touched.
    while (m_nextFrame < static_cast<int>(frames.size()) && m_splitTimes[m_nextFrame] <= progress + kSlack) {
        show = m_nextFrame++;
    }
    if (show >= 0) m_sprite->setDisplayFrame(frames[show].spriteFrame.get());
}

}  // namespace engine
