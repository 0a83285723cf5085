#pragma once

#include <vector>

#include "tools/assetgen/sheet.h"

// The match's objects: the base frame, the shuttlecock and its marks, the net, the racket body,
// the shadow and the skill props, each drawn to the size and anchor its body outline assumes.
namespace assetgen::court {

std::vector<Frame> propFrames();
// "shuttlecockeff.png": the shuttle's glowing tail texture, a soft white strip.
Image tailTexture();

}  // namespace assetgen::court
