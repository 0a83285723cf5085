#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/renderer.h"

namespace engine {

// Textures by the renderer's handle (what DrawState::texture holds). Each remembers where its
// pixels came from, so a rebuilt context gets them back with the same handles.
class GlTextureStore {
  public:
    struct FreeBytes {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        std::string path;  // loaded from this file, or
        // made from these premultiplied pixels (none for targets). A texture made transparent has
        // them from calloc, so its memory costs nothing until its pixels are written.
        std::unique_ptr<uint8_t[], FreeBytes> pixels;
    };

    bool load(const std::string& fullPath, TextureInfo& out);
    // Without `rgba`, a texture of transparent pixels for `update` to fill.
    bool create(const uint8_t* rgba, int width, int height, TextureInfo& out);
    // Replaces a rectangle of a made texture (its remembered pixels too, for a rebuilt context).
    bool update(unsigned handle, int x, int y, int width, int height, const uint8_t* rgba);
    // An empty texture to render into.
    bool createBlank(int width, int height, TextureInfo& out);
    void release(unsigned handle);
    const Texture* find(unsigned handle) const;

    // Re-uploads every texture into a new context (old GL names are not deleted).
    void reloadAll();
    void releaseAll();

  private:
    bool upload(Texture& t, const uint8_t* rgba);
    unsigned add(Texture t, TextureInfo& out);

    std::map<unsigned, Texture> m_textures;
    unsigned m_nextHandle = 1;
};

// Reads a PNG of at most kMaxImageSide pixels a side as premultiplied RGBA, rows top to bottom.
bool loadImagePremultiplied(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace engine
