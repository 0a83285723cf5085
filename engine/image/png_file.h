#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes RGBA pixels (rows top to bottom, straight or premultiplied as given) as a PNG file at a full
// path, through a temporary file so a reader never sees half an image. False (and a log line) on failure.
bool writePngFile(const std::string& fullPath, const uint8_t* rgba, int width, int height);

}  // namespace engine
