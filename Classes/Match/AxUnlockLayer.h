#pragma once

#include "engine/nodes/layer.h"

namespace engine {
class Sprite;
}

// The newly unlocked character: its body on black under a padlock that shakes, bursts and fades;
// then the game goes to the role scene. Nothing under it can be touched meanwhile.
class AxUnlockLayer : public engine::Layer {
  public:
    static constexpr int kTouchPriority = -129;

    static AxUnlockLayer* create();
    bool init() override;
    bool touchBegan(engine::Touch* touch) override;
    bool claimsTouchAt(const engine::Vec2&) const override { return true; }

    void unlockAnimate(int character);
    void removeSelf();

    engine::Sprite* getBody() const { return m_pBody; }
    engine::Sprite* getLock() const { return m_pLock; }

    AxUnlockLayer() = default;

  private:
    engine::Sprite* m_pBody = nullptr;  // children of the layer
    engine::Sprite* m_pLock = nullptr;
};
