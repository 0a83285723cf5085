/*
 * Checks PNG headers and chunk layout by reading raw bytes, without decoding pixels, and writes
 * PNG files through SDL_image. readPngSize passes the first 24 bytes of a file to pngSize, while
 * pngChunksAreWhole walks an image held entirely in memory. Both checks share one signature and
 * the big-endian reader be32, which leaves bounds to its callers.
 */
#include "engine/image/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/base/log.h"

namespace engine {

namespace {

// Needs four bytes from `at`. The cast through unsigned char stops bytes above 0x7F from
// sign-extending. 00 00 01 00 gives 256.
uint32_t be32(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

}  // namespace

bool pngSize(std::string_view bytes, int& width, int& height) {
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    const uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
    // Compared while unsigned: a side above INT_MAX is refused here instead of turning negative in
    // the casts below.
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool readPngSize(const std::string& path, int& width, int& height) {
    char head[24] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(head, sizeof head)) return false;
    return pngSize(std::string_view(head, sizeof head), width, height);
}

bool pngChunksAreWhole(std::string_view bytes) {
    if (bytes.substr(0, 8) != kSignature) return false;
    // Each chunk: length (4), type (4), data (length), CRC (4).
    for (size_t at = 8; at + 12 <= bytes.size();) {
        // The sum is 64-bit so a length near 4 GiB cannot wrap a 32-bit size_t and pass the check.
        // A 13-byte chunk at 8 ends at 33, where the next begins.
        const uint64_t end = uint64_t(at) + 12 + be32(bytes, at);
        if (end > bytes.size()) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at = static_cast<size_t>(end);
    }
    return false;
}

bool writePngFile(const std::string& fullPath, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        logWarning("png: nothing to write to \"%s\"", fullPath.c_str());
        return false;
    }
    // The surface borrows `rgba` without copying, so the pixels must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logWarning("png: cannot wrap pixels for \"%s\": %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    const std::string temp = fullPath + ".tmp";
    const bool saved = IMG_SavePNG(s, temp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved || std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        logWarning("png: cannot write \"%s\": %s", fullPath.c_str(),
                   saved ? "rename failed" : IMG_GetError());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
