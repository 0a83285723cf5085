#include "tools/assetgen/art/menu/menu_art.h"

namespace assetgen::menu {

ArtSet rewardArt(const Captions&) {
    return {};
}

}  // namespace assetgen::menu
