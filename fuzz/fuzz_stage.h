#pragma once

#include "engine/nodes/node.h"

// Puts a node on a running scene and runs frames, so a loaded object is updated and drawn the way a
// screen would (headless: the renderer only counts what it is given).
namespace fuzz {

void runOnStage(engine::Node* node, int frames);

}  // namespace fuzz
