#pragma once

#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/animation.h"

namespace engine {

class Sprite;

// Plays an animation on a sprite: each frame is put up when its time comes (a frame whose start
// falls inside a tick is shown on that tick). It lasts the animation's duration times its loops.
// The target must be a Sprite; other nodes are left alone.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animate() = default;

  private:
    RefPtr<Animation> m_animation;
    std::vector<float> m_splitTimes;  // start of each frame, as a fraction of one loop
    RefPtr<SpriteFrame> m_originalFrame;
    Sprite* m_sprite = nullptr;
    int m_nextFrame = 0;
    unsigned m_executedLoops = 0;
};

}  // namespace engine
