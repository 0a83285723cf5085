#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The largest side, in pixels, of an image the engine loads: the packed atlases are at most 2048 a
// side and screenshots are the window's size. A header asking for more is refused before any memory
// is taken for its pixels (a damaged header can ask for gigabytes).
inline constexpr int kMaxImageSide = 4096;

// Reads the pixel size from a PNG file's header. False when the file is missing, is not a PNG, or
// gives a side of 0 or above kMaxImageSide.
bool readPngSize(const std::string& path, int& width, int& height);

// Writes RGBA pixels (rows top to bottom, straight or premultiplied as given) as a PNG file at a full
// path, through a temporary file so a reader never sees half an image. False (and a log line) on failure.
bool writePngFile(const std::string& fullPath, const uint8_t* rgba, int width, int height);

}  // namespace engine
