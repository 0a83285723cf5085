#pragma once

#include <functional>
#include <string>

#include "tools/assetgen/art/court/doll.h"
#include "tools/assetgen/image.h"

namespace assetgen::court {

// The item index each part of a doll shows.
struct Outfit {
    int hero, hat, clothes, pants, shoes, racket;
    int index(int part) const;
};

using FrameLookup = std::function<const Image*(const std::string&)>;

// Puts the doll together in the pose the way the game does and checks that it holds together:
// every hand, foot and racket pinned on its parent's drawn pixels, the shoulders on the trunk, the
// hips on the buttock, the trunk on the buttock and the neck; with `standing`, that the soles
// come down to the base frame's bottom line. Logs each fault; true when there is none.
bool dollHoldsTogether(const FrameLookup& find, const Outfit& outfit, const PoseShot& shot, bool standing);

}  // namespace assetgen::court
