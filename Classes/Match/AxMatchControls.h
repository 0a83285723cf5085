#pragma once

#include "Match/AxMatchListener.h"

class AxGameScene;

// Gives one input to the match the way a player's tap would: through the game pad's buttons, the
// skill button and the auto toggle (the same taps the keys give), so a hidden, disabled or covered
// control does nothing. The autoplay bot and the replay both play through here. True when the control
// took it.
bool giveMatchInput(AxGameScene& scene, const AxMatchInput& input);
