#pragma once

#include <map>
#include <utility>

#include "engine/core/batch_queue.h"
#include "engine/core/renderer.h"

namespace engine {

// Draws nothing but knows every texture's size (read from the PNG header), so layouts, hit tests and
// sprite frames behave as they do on screen. Counts submissions and the draw calls the window's
// renderer would make of them (the same batching), so tests can check what a screen submits; the
// director hands it frames only once something asks for the counts (`setCounting`), so a headless
// run does not visit its scenes at all.
class HeadlessRenderer : public Renderer {
  public:
    const char* name() const override { return "headless"; }
    bool loadTexture(const std::string& fullPath, TextureInfo& out) override;
    bool createTexture(const uint8_t* rgba, int width, int height, TextureInfo& out) override;
    void releaseTexture(unsigned handle) override;
    // Made textures hold no pixels here, so there is nothing to replace; a rectangle inside one is taken.
    bool updateTexture(unsigned handle, int x, int y, int width, int height, const uint8_t* rgba) override;
    bool isQueued(unsigned texture) const override { return m_queue.uses(texture); }
    unsigned createRenderTarget(int width, int height, TextureInfo& out) override;
    void beginFrame(const Size& designSize, const Rect& viewport) override;
    // The draw calls are counted where the window's renderer would draw: at the end of the frame and
    // where stencil or a render target needs the order whole.
    void endFrame() override { closeBatches(); }
    void submitQuads(const Quad* quads, size_t count, const DrawState& state) override;
    void submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) override;
    bool drawsFrames() const override { return m_counting; }
    // Off at first: nothing looks at a headless frame until a test or a bench wants its counts.
    void setCounting(bool on) { m_counting = on; }

    // Where the window's renderer draws what it has queued, so later batches start afresh.
    void beginStencil(bool, float) override { closeBatches(); }
    void useStencil() override { closeBatches(); }
    void endStencil() override { closeBatches(); }
    void beginRenderTarget(unsigned, const Color4F&) override { closeBatches(); }
    void endRenderTarget() override { closeBatches(); }

  protected:
    void closeBatches();

  private:
    unsigned m_nextHandle = 1;
    std::map<unsigned, std::pair<int, int>> m_made;  // the size of each made texture, by handle
    BatchQueue m_queue;
    bool m_counting = false;
};

}  // namespace engine
