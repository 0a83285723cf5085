#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The largest side, in pixels, of an image the engine loads: the packed atlases are at most 2048 a
// side and screenshots are the window's size. A header asking for more is refused before any memory
// is taken for its pixels (a damaged header can ask for gigabytes).
inline constexpr int kMaxImageSide = 4096;

// The pixel size a PNG's header gives. False when `bytes` does not start as a PNG, or the header
// gives a side of 0 or above kMaxImageSide.
bool pngSize(std::string_view bytes, int& width, int& height);
// The same for the header of a file. False also when the file is missing.
bool readPngSize(const std::string& path, int& width, int& height);
// True when every chunk of the PNG in `bytes` lies wholly inside it, up to its end chunk. libpng
// reads on past the end of a file whose chunk lengths lie, for good: such files never reach it.
bool pngChunksAreWhole(std::string_view bytes);

// Writes RGBA pixels (rows top to bottom, straight or premultiplied as given) as a PNG file at a full
// path, through a temporary file so a reader never sees half an image. False (and a log line) on failure.
bool writePngFile(const std::string& fullPath, const uint8_t* rgba, int width, int height);

}  // namespace engine
