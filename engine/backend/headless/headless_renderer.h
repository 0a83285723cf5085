#pragma once

#include "engine/core/renderer.h"

namespace engine {

// Draws nothing but knows every texture's size (read from the PNG header), so layouts, hit tests and
// sprite frames behave as they do on screen. Counts submissions and the draw calls batching would
// make, so tests can check what a screen submits; the director hands it frames only once something
// asks for the counts (`setCounting`), so a headless run does not visit its scenes at all.
class HeadlessRenderer : public Renderer {
  public:
    const char* name() const override { return "headless"; }
    bool loadTexture(const std::string& fullPath, TextureInfo& out) override;
    bool createTexture(const uint8_t* rgba, int width, int height, TextureInfo& out) override;
    unsigned createRenderTarget(int width, int height, TextureInfo& out) override;
    void beginFrame(const Size& designSize, const Rect& viewport) override;
    void submitQuads(const Quad* quads, size_t count, const DrawState& state) override;
    bool placesVertices() const override { return false; }
    bool drawsFrames() const override { return m_counting; }
    // Off at first: nothing looks at a headless frame until a test or a bench wants its counts.
    void setCounting(bool on) { m_counting = on; }
    void submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) override;

  private:
    void countBatch(const DrawState& state);

    unsigned m_nextHandle = 1;
    DrawState m_last;
    bool m_hasLast = false;
    bool m_counting = false;
};

}  // namespace engine
