#pragma once

#include <string>

#include "tools/assetgen/image.h"
#include "tools/assetgen/palette.h"

namespace assetgen {

// A char-map digit image: equal glyph cells left to right in character-code order from `first`,
// so a char-map label finds character c in cell c - first.
struct DigitAtlas {
    int glyphW = 0, glyphH = 0;
    char first = '0';
    int count = 10;
    Rgba top, bottom, outline;
};

Image drawDigitAtlas(const DigitAtlas& atlas);

}  // namespace assetgen
