#pragma once

#include "engine/nodes/layer.h"

namespace engine {
class Scene;
}

// The short loading screen between two matches: it swaps the computer opponent's skill sheet (and
// the player's, when the player's character changed) and starts the next match after 50 frames, or
// 150 while a native advertisement is shown.
class AxLoadingScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    static AxLoadingScene* create();
    bool init() override;

    void tick();
    // Drops the skill sheets the next match does not need.
    void releaseRes();
    // Loads the skill sheets of the next match's two characters.
    void loadRes();
    // Replaces the running scene with the match, without a transition.
    void startGame();

    int getTickCount() const { return m_nTicks; }
    bool isNativeAdShown() const { return m_bNativeAdShown; }

    static constexpr int kStartTick = 50;
    static constexpr int kStartTickWithAd = 150;

  private:
    int m_nTicks = 0;
    bool m_bNativeAdShown = false;
};
