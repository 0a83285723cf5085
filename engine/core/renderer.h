#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// How a batch of geometry is drawn. Consecutive submissions with equal states are drawn together.
struct DrawState {
    unsigned texture = 0;       // 0: untextured
    const char* program = "";   // a name of the shader cache; empty: the default for the geometry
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

    // Frame brackets; `viewport` is the letterboxed area of the window in pixels.
    virtual void beginFrame(const Size& /*designSize*/, const Rect& /*viewport*/) {}
    virtual void endFrame() {}

    virtual void submitQuads(const Quad* quads, size_t count, const DrawState& state) = 0;
    virtual void submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) = 0;

    // Drawn since the last beginFrame: geometry submitted and draw calls issued (after batching).
    size_t quadsSubmitted() const { return m_quads; }
    size_t drawCalls() const { return m_drawCalls; }

    // Called when the graphics context was lost and rebuilt (the app came back to the foreground).
    virtual void invalidateStateCache() {}
    virtual void reloadPrograms() {}
    virtual void reloadTextures() {}

protected:
    size_t m_quads = 0;
    size_t m_drawCalls = 0;
};

}  // namespace engine
