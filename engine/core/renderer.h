#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

class ShaderProgram;

// One vertex in design space with a premultiplied colour and texture coordinates.
struct Vertex {
    float x = 0.f, y = 0.f;
    Color4B color;
    float u = 0.f, v = 0.f;
};

// A quad's corners: top-left, bottom-left, top-right, bottom-right.
struct Quad {
    Vertex tl, bl, tr, br;
};

// What a texture is once loaded: its pixel size and the backend's handle for it.
struct TextureInfo {
    int width = 0;
    int height = 0;
    unsigned handle = 0;
    bool premultiplied = true;
};

// True when the `width` x `height` rectangle at (x, y) lies wholly inside a texture of that size (and
// is not empty).
inline bool insideTexture(int x, int y, int width, int height, int textureWidth, int textureHeight) {
    return x >= 0 && y >= 0 && width > 0 && height > 0 && x <= textureWidth - width &&
           y <= textureHeight - height;
}

// How a batch of geometry is drawn. Consecutive submissions with equal states are drawn together.
struct DrawState {
    unsigned texture = 0;      // 0: untextured
    const char* program = "";  // a name of the shader cache; empty: the default for the geometry
    BlendFunc blend;
    bool operator==(const DrawState& o) const;
};

// The drawing side of a backend. Nodes submit geometry while the director visits the scene; the
// renderer batches and draws it. The headless renderer knows texture sizes and draws nothing.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual const char* name() const = 0;

    // Loads the image at `fullPath`. False (and a log line) when it is missing or unreadable.
    virtual bool loadTexture(const std::string& fullPath, TextureInfo& out) = 0;
    virtual void releaseTexture(unsigned /*handle*/) {}
    // Makes a texture from premultiplied RGBA pixels, rows top to bottom (text, generated images);
    // without `rgba`, of transparent pixels for updateTexture to fill.
    virtual bool createTexture(const uint8_t* rgba, int width, int height, TextureInfo& out) = 0;
    // Replaces a `width` x `height` rectangle of a made texture whose top-left pixel is (x, y) with
    // `rgba` (premultiplied, rows top to bottom). False when the texture has no such rectangle.
    virtual bool updateTexture(unsigned /*handle*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                               const uint8_t* /*rgba*/) {
        return false;
    }
    // True while geometry drawn with `texture` waits in a batch: changing its pixels now would
    // change what that geometry shows.
    virtual bool isQueued(unsigned /*texture*/) const { return false; }
    // How often the batches have been drawn (headless: counted) and emptied: geometry waiting in
    // them is drawn once this has moved on.
    size_t flushes() const { return m_flushes; }

    // Frame brackets; `viewport` is the letterboxed area of the window in pixels.
    virtual void beginFrame(const Size& /*designSize*/, const Rect& /*viewport*/) {}
    virtual void endFrame() {}

    virtual void submitQuads(const Quad* quads, size_t count, const DrawState& state) = 0;
    // False while nothing looks at the frames (a headless run): the director then skips visiting the
    // scene altogether. Nothing the game decides may depend on a frame being drawn.
    virtual bool drawsFrames() const { return true; }
    virtual void submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) = 0;

    // Stencil clipping (nestable). Between beginStencil and useStencil, submissions only mark the
    // stencil (pixels whose alpha is above `alphaThreshold`); after useStencil, submissions are drawn
    // where the mark is (or where it is not, when `inverted`); endStencil drops the innermost level.
    virtual void beginStencil(bool /*inverted*/, float /*alphaThreshold*/) {}
    virtual void useStencil() {}
    virtual void endStencil() {}

    // Render to texture: makes an offscreen target of `width` x `height` pixels whose colour is
    // the texture `out`; between begin and end, submissions (in the target's own points, origin
    // bottom left, one point per pixel) draw into it. Returns 0 when not available.
    virtual unsigned createRenderTarget(int /*width*/, int /*height*/, TextureInfo& /*out*/) { return 0; }
    virtual void releaseRenderTarget(unsigned /*target*/) {}
    virtual void beginRenderTarget(unsigned /*target*/, const Color4F& /*clear*/) {}
    virtual void endRenderTarget() {}
    // Reads the pixels of a target (RGBA, rows top to bottom); false when not available.
    virtual bool readRenderTarget(unsigned /*target*/, std::vector<uint8_t>& /*rgba*/) { return false; }

    // Drawn since the last beginFrame: geometry submitted and draw calls issued (after batching).
    size_t quadsSubmitted() const { return m_quads; }
    size_t drawCalls() const { return m_drawCalls; }
    // The texture each of those draw calls used, in drawing order (0: untextured): what a screen
    // would have to share to draw in fewer calls.
    const std::vector<unsigned>& drawnTextures() const { return m_drawnTextures; }

    // Called when the graphics context was lost and rebuilt (the app came back to the foreground).
    virtual void invalidateStateCache() {}
    virtual void reloadPrograms() {}
    virtual void reloadTextures() {}

    // Different for every renderer ever made in the process, so a picture made by one is never taken
    // for another's that happens to live at the same address.
    uint64_t serial() const { return m_serial; }

  protected:
    Renderer();

    size_t m_quads = 0;
    size_t m_drawCalls = 0;
    size_t m_flushes = 0;
    std::vector<unsigned> m_drawnTextures;

  private:
    uint64_t m_serial;
};

}  // namespace engine
