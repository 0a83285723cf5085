#pragma once

#include <cstddef>
#include <cstdint>

namespace assetgen {

// The part of a picture a sheet keeps: x, y from its top-left corner, w x h pixels.
struct TrimBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// The smallest box holding every pixel whose alpha is not 0 and one transparent pixel round them
// (inside the picture), so filtering at the edges blends with the same transparent pixels as the
// whole picture. Widened by a pixel where needed so its width and height keep the parity of the
// picture's: the kept part's centre then lies a whole number of pixels from the picture's centre,
// and the trimmed frame draws on the same pixels as the whole one. A picture with nothing visible
// keeps a 1 or 2 pixel box at its top-left corner.
// `pixels` are cairo ARGB32 words (alpha in the top byte), rows `stride` bytes apart.
TrimBox visibleBox(const uint8_t* pixels, size_t stride, int width, int height);

}  // namespace assetgen
