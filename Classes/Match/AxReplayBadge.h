#pragma once

#include <functional>

#include "engine/nodes/layer.h"

// Over a match that plays again from its replay: "REPLAY" on the court and how to skip, and every
// tap on the screen taken before anything of the match (the pad, the menus) sees it. It is no pop-up:
// the match's buttons stay as a finger on them would find them, so the replay's presses act as they
// did.
class AxReplayBadge : public engine::Layer {
  public:
    // Ahead of the menus (-128), the pad and the pop-ups of the match.
    static constexpr int kTouchPriority = -300;

    static AxReplayBadge* create(std::function<void()> onTap);
    bool init() override;
    bool touchBegan(engine::Touch* touch) override;

  private:
    std::function<void()> m_onTap;
};
