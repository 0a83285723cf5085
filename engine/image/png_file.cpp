#include "engine/image/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/base/log.h"

namespace engine {

bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), signature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return (unsigned long)head[at] << 24 | (unsigned long)head[at + 1] << 16 |
               (unsigned long)head[at + 2] << 8 | head[at + 3];
    };
    const unsigned long w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool writePngFile(const std::string& fullPath, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        log("png: nothing to write to \"%s\"", fullPath.c_str());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("png: cannot wrap pixels for \"%s\": %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    const std::string temp = fullPath + ".tmp";
    const bool saved = IMG_SavePNG(s, temp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved || std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        log("png: cannot write \"%s\": %s", fullPath.c_str(), saved ? "rename failed" : IMG_GetError());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
