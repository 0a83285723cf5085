#pragma once

#include "engine/nodes/node.h"

// Put on the on-screen pad: while keys are in use (AxInputMode) the pad's buttons fade out of the
// way over player 1 in the near court; a touch or a click brings them back. The buttons keep taking
// touches while faded, so the touch that brings them back also presses.
class AxPadFade : public engine::Node {
  public:
    static constexpr float kSeconds = 0.4f;
    static constexpr unsigned char kFadedOpacity = 0;

    static AxPadFade* create();
    void onEnter() override;
    void onExit() override;

    AxPadFade() = default;

  private:
    // Fades (or shows) the pad's buttons; at once when `animate` is false.
    void follow(bool animate);
};
