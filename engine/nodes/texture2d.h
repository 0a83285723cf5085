#pragma once

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/core/renderer.h"

namespace engine {

// A texture the renderer holds: its pixel size and handle. One pixel is one design point. Texture
// coordinates run from the top-left corner (u right, v down), as the pixels were given.
// The renderer's texture is released when the last reference goes.
class Texture2D : public Ref {
  public:
    // Loads an image by full path through the director's renderer; nullptr when it cannot be read.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Premultiplied RGBA pixels, rows top to bottom (text, generated images); nullptr: transparent,
    // for updatePixels to fill.
    static Texture2D* createWithPixels(const uint8_t* rgba, int width, int height);
    // Wraps a texture the renderer already made (a render target's colour).
    static Texture2D* createWithInfo(const TextureInfo& info, bool ownsHandle);

    bool init(const std::string& fullPath);
    bool init(const uint8_t* rgba, int width, int height);
    bool init(const TextureInfo& info, bool ownsHandle);
    ~Texture2D() override;

    int getPixelsWide() const { return m_info.width; }
    int getPixelsHigh() const { return m_info.height; }
    Size getContentSize() const {
        return {static_cast<float>(m_info.width), static_cast<float>(m_info.height)};
    }
    unsigned getName() const { return m_info.handle; }
    bool hasPremultipliedAlpha() const { return m_info.premultiplied; }
    // The full path it was loaded from ("" for generated textures).
    const std::string& getPath() const { return m_path; }

    // Replaces the `width` x `height` rectangle at (x, y) (its top-left pixel) of a generated texture
    // with premultiplied RGBA pixels, rows top to bottom. False when the renderer that made it is no
    // longer the director's or cannot do it.
    bool updatePixels(int x, int y, int width, int height, const uint8_t* rgba);

    Texture2D() = default;

  private:
    // The renderer that made it while it is still the director's; nullptr after.
    Renderer* liveRenderer() const;

    TextureInfo m_info;
    uint64_t m_rendererSerial = 0;  // of the renderer that made it (Renderer::serial)
    bool m_ownsHandle = true;
    std::string m_path;
};

}  // namespace engine
