/*
 * Keeps GL textures behind handles that outlive a lost context. A texture comes from an image
 * file, from pixels in memory or blank, and upload makes the GL object for all three. What the
 * entry keeps decides how reloadAll restores it: a path is read again, kept pixels are sent again,
 * and a blank one gets new storage without contents. The calls that reach GL need a current
 * context.
 */
#include "engine/backend/sdl/gl_texture_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/backend/sdl/gl_check.h"
#include "engine/base/log.h"
#include "engine/image/png_file.h"
#include "engine/platform/atomic_file.h"

namespace engine {

// Decodes a PNG into tightly packed RGBA rows, top row first, with colour already multiplied by
// alpha. On failure it logs and returns false, and the outputs are left as they were.
bool loadImagePremultiplied(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        log("texture: cannot read image \"%s\"", path.c_str());
        return false;
    }
    // SDL_image takes the pixel memory a header asks for before it reads a pixel, and libpng reads
    // on for good past the end of a file whose chunks lie: only a whole PNG of a size the engine
    // loads reaches them.
    if (int w = 0, h = 0; !pngSize(bytes, w, h) || !pngChunksAreWhole(bytes)) {
        log("texture: cannot read image \"%s\": not a whole PNG of at most %d x %d pixels", path.c_str(),
            kMaxImageSide, kMaxImageSide);
        return false;
    }
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!loaded) {
        logWarning("texture: cannot read image \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    // One fixed byte order, whatever the file held (palette, grey, no alpha), so the loop below
    // can read R, G, B, A at offsets 0 to 3.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        logWarning("texture: cannot convert image \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    width = s->w;
    height = s->h;
    rgba.resize(size_t(width) * height * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y) {
        // Rows of a surface may be padded, so the source steps by pitch while the destination
        // steps by width * 4.
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        uint8_t* dst = rgba.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            // Adding 127 rounds to the nearest value instead of down: 201 at alpha 128 is 25728 /
            // 255 = 100.9, and (25728 + 127) / 255 gives 101. Full alpha leaves the colour
            // unchanged.
            dst[0] = uint8_t((src[0] * a + 127) / 255);
            dst[1] = uint8_t((src[1] * a + 127) / 255);
            dst[2] = uint8_t((src[2] * a + 127) / 255);
            dst[3] = uint8_t(a);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

namespace {
bool takesSize(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > 0 && height > 0 && width <= maxSize && height <= maxSize) return true;
    logWarning("texture: %d x %d is not a size this GPU takes (at most %d)", width, height, maxSize);
    return false;
}
}  // namespace

// Makes a new GL object for `t` and overwrites t.id without deleting the old one, so `t` must not
// own a live object. With `rgba` null, storage is allocated but its contents are undefined.
bool GlTextureStore::upload(Texture& t, const uint8_t* rgba) {
    if (!takesSize(t.width, t.height)) return false;
    // The renderer remembers what it bound last and skips binding it again: put that back after.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Not power-of-two sizes are fine in GL ES 2 with clamping and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    ENGINE_CHECK_GL("texture upload");
    return true;
}

// Handles count up and a released one is not handed out again, so a stale handle finds nothing
// instead of somebody else's texture.
unsigned GlTextureStore::add(Texture t, TextureInfo& out) {
    const unsigned handle = m_nextHandle++;
    out.width = t.width;
    out.height = t.height;
    out.handle = handle;
    out.premultiplied = true;
    m_textures.emplace(handle, std::move(t));
    return handle;
}

bool GlTextureStore::load(const std::string& fullPath, TextureInfo& out) {
    Texture t;
    std::vector<uint8_t> rgba;
    if (!loadImagePremultiplied(fullPath, rgba, t.width, t.height) || !upload(t, rgba.data())) return false;
    // A path marks the texture as loaded from a file: reloadAll reads it again from there, and no
    // copy of the pixels is kept in memory.
    t.path = fullPath;
    add(std::move(t), out);
    return true;
}

bool GlTextureStore::create(const uint8_t* rgba, int width, int height, TextureInfo& out) {
    // Checked before the byte count is worked out, as a negative side would turn into a huge
    // size_t. upload checks again for the other callers.
    if (!takesSize(width, height)) return false;
    Texture t;
    t.width = width;
    t.height = height;
    const size_t bytes = size_t(width) * height * 4;
    // This copy stays for the texture's life: update changes it along with the GL texture, and
    // reloadAll restores from it. Without given pixels it is zeroed, which is transparent.
    t.pixels.reset(static_cast<uint8_t*>(rgba ? std::malloc(bytes) : std::calloc(bytes, 1)));
    if (!t.pixels) {
        logWarning("texture: no memory for %d x %d pixels", width, height);
        return false;
    }
    if (rgba) std::memcpy(t.pixels.get(), rgba, bytes);
    // Transparent from the start: GL leaves a texture made without pixels undefined.
    if (!upload(t, rgba ? rgba : t.pixels.get())) return false;
    add(std::move(t), out);
    return true;
}

bool GlTextureStore::update(unsigned handle, int x, int y, int width, int height, const uint8_t* rgba) {
    auto it = m_textures.find(handle);
    // Only made textures: a loaded image's pixels come back from its file, a target's from drawing.
    if (it == m_textures.end() || !it->second.pixels || !rgba) return false;
    Texture& t = it->second;
    // Also keeps the row copies below within the kept pixels.
    if (!insideTexture(x, y, width, height, t.width, t.height)) return false;
    const size_t row = size_t(width) * 4;
    // The kept copy is changed first, row by row, so a reload brings back the updated picture. In
    // a texture 8 pixels wide, a rectangle at x = 2, y = 3 has its second row at byte (4 * 8 + 2)
    // * 4 = 136.
    for (int r = 0; r < height; ++r)
        std::memcpy(t.pixels.get() + (size_t(y + r) * t.width + x) * 4, rgba + r * row, row);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    ENGINE_CHECK_GL("texture update");
    return true;
}

// Keeps neither path nor pixels, so update refuses such a texture and its contents do not survive
// a lost context. They are undefined until something is drawn into it.
bool GlTextureStore::createBlank(int width, int height, TextureInfo& out) {
    Texture t;
    t.width = width;
    t.height = height;
    if (!upload(t, nullptr)) return false;
    add(std::move(t), out);
    return true;
}

// An unknown handle is ignored. Pointers that find returned for this handle are no longer valid
// afterwards.
void GlTextureStore::release(unsigned handle) {
    auto it = m_textures.find(handle);
    if (it == m_textures.end()) return;
    glDeleteTextures(1, &it->second.id);
    m_textures.erase(it);
}

const GlTextureStore::Texture* GlTextureStore::find(unsigned handle) const {
    auto it = m_textures.find(handle);
    return it == m_textures.end() ? nullptr : &it->second;
}

void GlTextureStore::reloadAll() {
    for (auto& [handle, t] : m_textures) {
        // The old name belongs to the lost context and is dropped without deleting. The handle
        // stays, so whoever holds it needs no change.
        t.id = 0;
        std::vector<uint8_t> rgba;
        const uint8_t* data = t.pixels.get();
        if (!t.path.empty()) {
            int w = 0, h = 0;
            // A file that now has another size counts as failed, because the width and height
            // given out with the handle would no longer be true. A transparent image of the old
            // size takes its place.
            if (!loadImagePremultiplied(t.path, rgba, w, h) || w != t.width || h != t.height) {
                logWarning("texture: \"%s\" could not be reloaded", t.path.c_str());
                rgba.assign(size_t(t.width) * t.height * 4, 0);
            }
            data = rgba.data();
        }
        upload(t, data);
    }
}

void GlTextureStore::releaseAll() {
    for (auto& entry : m_textures) glDeleteTextures(1, &entry.second.id);
    m_textures.clear();
}

}  // namespace engine
