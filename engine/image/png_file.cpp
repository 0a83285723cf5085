#include "engine/image/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/base/log.h"

namespace engine {

bool writePngFile(const std::string& fullPath, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        logWarning("png: nothing to write to \"%s\"", fullPath.c_str());
        return false;
    }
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
