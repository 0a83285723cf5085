#pragma once

#include "Match/AxGameButtonType.h"

// Hears the game pad's presses and releases, split into direction and action buttons. The pad does
// not own its delegate; the delegate must outlive the pad (the match scene owns both).
class AxGameButtonPadDelegate {
  public:
    virtual ~AxGameButtonPadDelegate() = default;
    virtual void onPressedLR(ButtonType type) = 0;
    virtual void onReleasedLR(ButtonType type) = 0;
    virtual void onPressedAB(ButtonType type) = 0;
    virtual void onReleasedAB(ButtonType type) = 0;
};
