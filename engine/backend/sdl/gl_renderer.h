#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/gl_program_library.h"
#include "engine/core/batch_queue.h"
#include "engine/backend/sdl/gl_texture_store.h"
#include "engine/core/renderer.h"

namespace engine {

// The OpenGL ES 2 renderer. Geometry is collected into one vertex stream and drawn with one call
// per run of equal draw states; anything that changes GL state (a new state, stencil, a render
// target, the end of the frame) draws what was collected first.
//
// Programs come from the shader cache by name; an empty name picks "ShaderPositionTextureColor"
// for textured and "ShaderPosition_uColor" for untextured geometry. Untextured geometry drawn with
// a textured program samples a white pixel.
//
// Stencil clipping: with an alpha threshold in [0, 1), only fragments whose alpha is above it mark
// the stencil; a negative threshold, or one of 1 or more, marks wherever the stencil geometry is
// drawn. Levels nest
// up to the stencil buffer's depth (8).
//
// Render targets: their textures hold rows bottom to top (GL order), so a quad drawing one shows
// it upright with v = 1 at the top. readRenderTarget gives rows top to bottom.
//
// Needs a current GL ES 2 context for its whole life, from initGl() to shutdownGl().
class GlRenderer : public Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;

    // Makes the renderer's own GL objects and installs the program builder in the shader cache.
    bool initGl();
    // Frees every GL object while the context is still current.
    void shutdownGl();
    // The default framebuffer's size in pixels (the window's drawable).
    void setFramebufferSize(int width, int height);

    const char* name() const override { return "gles2"; }
    bool loadTexture(const std::string& fullPath, TextureInfo& out) override;
    void releaseTexture(unsigned handle) override;
    bool createTexture(const uint8_t* rgba, int width, int height, TextureInfo& out) override;
    bool updateTexture(unsigned handle, int x, int y, int width, int height, const uint8_t* rgba) override;
    bool isQueued(unsigned texture) const override { return m_queue.uses(texture); }

    void beginFrame(const Size& designSize, const Rect& viewport) override;
    void endFrame() override;
    void submitQuads(const Quad* quads, size_t count, const DrawState& state) override;
    void submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) override;

    void beginStencil(bool inverted, float alphaThreshold) override;
    void useStencil() override;
    void endStencil() override;

    unsigned createRenderTarget(int width, int height, TextureInfo& out) override;
    void releaseRenderTarget(unsigned target) override;
    void beginRenderTarget(unsigned target, const Color4F& clear) override;
    void endRenderTarget() override;
    bool readRenderTarget(unsigned target, std::vector<uint8_t>& rgba) override;

    // The window's pixels as drawn so far this frame (RGBA, rows top to bottom, alpha forced opaque).
    bool readFramebuffer(std::vector<uint8_t>& rgba, int& width, int& height);

    void invalidateStateCache() override;
    void reloadPrograms() override;
    void reloadTextures() override;

  private:
    struct Target {
        GLuint fbo = 0;
        GLuint stencil = 0;
        unsigned texture = 0;
        int width = 0, height = 0;
    };
    struct Surface {  // where drawing goes: a framebuffer, its viewport and its projection
        GLuint fbo = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        float projWidth = 1.f, projHeight = 1.f;
    };
    struct StencilLevel {
        bool inverted;
        float alphaThreshold;
    };

    // The buffers, the white texture and the fixed GL settings a new context needs.
    void makeOwnObjects();
    bool makeTargetObjects(Target& t);
    void applySurface(const Surface& s);
    void setProjection(float width, float height);
    // Flushes first when `vertices` more would not fit in the batch (16-bit indices).
    // Draws what is queued, in order (before anything that needs the order whole: stencil, targets).
    void flush();
    void drawBatch(const BatchQueue::Batch& batch);
    void applyBlend(const BlendFunc& blend);
    void applyStencilUse(size_t levels);
    GlProgramLibrary::Entry* programFor(const DrawState& state, bool& textured);
    void readPixels(GLuint fbo, int width, int height, std::vector<uint8_t>& rgba);

    GlProgramLibrary m_programs;
    GlTextureStore m_textures;
    std::map<unsigned, Target> m_targets;
    unsigned m_nextTarget = 1;
    std::vector<Surface> m_surfaceStack;  // surfaces to go back to when a target ends
    Surface m_surface;
    std::vector<StencilLevel> m_stencil;
    std::vector<std::vector<StencilLevel>> m_stencilSaved;  // clips of the surfaces below a target
    bool m_markingStencil = false;

    int m_fbWidth = 0, m_fbHeight = 0;
    unsigned m_projectionVersion = 1;
    float m_projection[16] = {};

    GLuint m_vbo = 0, m_ibo = 0, m_white = 0;
    BatchQueue m_queue;
    std::vector<uint16_t> m_indices;  // of the batch being drawn

    // Cached GL state, forgotten by invalidateStateCache.
    GLuint m_boundProgram = 0, m_boundTexture = 0;
    unsigned m_seenLinks = 0;
    BlendFunc m_blend;
    bool m_blendKnown = false;
    bool m_glReady = false;
};

}  // namespace engine
