/*
 * Turns submitted geometry into GL draw calls. Submissions collect in the batch queue, and flush
 * drains it through drawBatch, which picks a program, brings uniforms, texture and blending up to
 * date and draws. The last bound program, texture and blend function are remembered to skip
 * repeated GL calls, so code that changes one of them must keep the remembered value in step.
 * initGl comes before any drawing, and after a lost context the invalidate and reload methods
 * rebuild the GL objects under the same handles.
 */
#include "engine/backend/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/backend/sdl/gl_check.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/shader_cache.h"

namespace engine {

namespace {
GLint roundi(float v) {
    return static_cast<GLint>(std::lround(v));
}
}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (m_glReady) shutdownGl();
}

bool GlRenderer::initGl() {
    makeOwnObjects();
    m_glReady = true;
    ShaderCache::getInstance()->setBuilder(&m_programs);
    ENGINE_CHECK_GL("initGl");
    return true;
}

// Does nothing when GL was not set up or is already shut down, so an explicit call followed by the
// destructor frees everything once.
void GlRenderer::shutdownGl() {
    if (!m_glReady) return;
    m_queue.clear();
    // Another renderer may have installed its own builder since; only ours is taken out.
    if (ShaderCache::getInstance()->getBuilder() == &m_programs)
        ShaderCache::getInstance()->setBuilder(nullptr);
    for (auto& [handle, t] : m_targets) {
        glDeleteFramebuffers(1, &t.fbo);
        if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
    }
    m_targets.clear();
    m_textures.releaseAll();
    glDeleteBuffers(1, &m_vbo);
    glDeleteBuffers(1, &m_ibo);
    glDeleteTextures(1, &m_white);
    m_vbo = m_ibo = m_white = 0;
    m_glReady = false;
}

void GlRenderer::makeOwnObjects() {
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glGenTextures(1, &m_white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The white texture stays bound after this, and the remembered binding has to say so.
    m_boundTexture = m_white;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::setFramebufferSize(int width, int height) {
    m_fbWidth = width;
    m_fbHeight = height;
    // Before the first frame there is no surface yet (its viewport width is still 0), so the whole
    // window becomes one, with one unit per pixel. Later sizes only matter from the next
    // beginFrame, which sets the surface anew.
    if (m_surfaceStack.empty() && m_surface.fbo == 0 && m_surface.viewport[2] == 0) {
        m_surface.viewport[2] = width;
        m_surface.viewport[3] = height;
        m_surface.projWidth = float(width);
        m_surface.projHeight = float(height);
    }
}

bool GlRenderer::loadTexture(const std::string& fullPath, TextureInfo& out) {
    return m_textures.load(fullPath, out);
}

void GlRenderer::releaseTexture(unsigned handle) {
    // Queued geometry names the texture by handle. Drawn after the release it would find no
    // texture and come out with the white pixel instead.
    if (m_queue.uses(handle)) flush();
    // Deleting the bound texture unbinds it; deleting another leaves the binding as it is.
    if (const GlTextureStore::Texture* t = m_textures.find(handle); t && t->id == m_boundTexture)
        m_boundTexture = 0;
    m_textures.release(handle);
}

bool GlRenderer::createTexture(const uint8_t* rgba, int width, int height, TextureInfo& out) {
    return m_textures.create(rgba, width, height, out);
}

bool GlRenderer::updateTexture(unsigned handle, int x, int y, int width, int height, const uint8_t* rgba) {
    return m_textures.update(handle, x, y, width, height, rgba);
}

void GlRenderer::setProjection(float width, float height) {
    // Orthographic: (0, 0) at the bottom left, (width, height) at the top right.
    std::memset(m_projection, 0, sizeof m_projection);
    // Column by column, as GL expects, so elements 12 and 13 are the translation. With a width of
    // 960, x = 0 gives -1, x = 480 gives 0 and x = 960 gives 1. Width and height must not be 0.
    m_projection[0] = 2.f / width;
    m_projection[5] = 2.f / height;
    m_projection[10] = -1.f;
    m_projection[12] = -1.f;
    m_projection[13] = -1.f;
    m_projection[15] = 1.f;
    // Each program remembers the version it last received, so drawBatch uploads the matrix only to
    // programs that are behind. Versions start at 1 and a new program's entry at 0, so a new
    // program gets the matrix on its first use.
    ++m_projectionVersion;
}

void GlRenderer::applySurface(const Surface& s) {
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    setProjection(s.projWidth, s.projHeight);
}

void GlRenderer::beginFrame(const Size& designSize, const Rect& viewport) {
    // Leftover geometry is drawn with the old surface and clip state, and before the counts are
    // reset, so it does not count towards the new frame.
    flush();
    m_quads = 0;
    m_drawCalls = 0;
    m_drawnTextures.clear();
    m_stencil.clear();
    m_markingStencil = false;
    m_surfaceStack.clear();
    glDisable(GL_STENCIL_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The whole window black (the letterbox bars), then the design area in the clear colour.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_fbWidth, m_fbHeight);
    // glClear obeys the colour and stencil masks. Stencil marking turns colour writes off and
    // stencil use sets the stencil mask to 0, so without these two lines a clip left open would
    // keep the window from being cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    m_surface = {};
    m_surface.viewport[0] = roundi(viewport.origin.x);
    m_surface.viewport[1] = roundi(viewport.origin.y);
    // At least one pixel, because this is also the projection size when the design size is 0, and
    // setProjection divides by it.
    m_surface.viewport[2] = std::max(1, roundi(viewport.size.width));
    m_surface.viewport[3] = std::max(1, roundi(viewport.size.height));
    m_surface.projWidth = designSize.width > 0.f ? designSize.width : float(m_surface.viewport[2]);
    m_surface.projHeight = designSize.height > 0.f ? designSize.height : float(m_surface.viewport[3]);
    applySurface(m_surface);

    const Director* director = Director::peekInstance();
    const Color4F clear = director ? director->getClearColor() : Color4F{0.f, 0.f, 0.f, 1.f};
    // A black clear colour needs no second clear, as the window is black already. For other
    // colours the scissor confines the clear to the design area, since glClear does not stop at
    // the viewport.
    if (clear.r != 0.f || clear.g != 0.f || clear.b != 0.f) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_surface.viewport[0], m_surface.viewport[1], m_surface.viewport[2], m_surface.viewport[3]);
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlRenderer::endFrame() {
    flush();
    ENGINE_CHECK_GL("endFrame");
}

void GlRenderer::submitQuads(const Quad* quads, size_t count, const DrawState& state) {
    if (count == 0 || !quads) return;
    m_quads += count;
    m_queue.addQuads(quads, count, state);
}

void GlRenderer::submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) {
    m_queue.addTriangles(vertices, count, state);
}

// Picks the program by name and falls back to a default when it is missing. May return nullptr
// when the default is not linked either; drawBatch then skips the batch. `textured` tells whether
// the program samples a texture, not whether the state has one.
GlProgramLibrary::Entry* GlRenderer::programFor(const DrawState& state, bool& textured) {
    const char* name = state.program && *state.program ? state.program
                                                       : (state.texture ? ShaderCache::kPositionTextureColor
                                                                        : ShaderCache::kPositionUColor);
    // While a clip is being marked, the alpha test replaces even a program the state asks for. A
    // threshold of 0.5 or 0 selects it; -1 or 1 does not, and the geometry marks wherever it is
    // drawn.
    if (m_markingStencil && !m_stencil.empty() && m_stencil.back().alphaThreshold >= 0.f &&
        m_stencil.back().alphaThreshold < 1.f)
        name = ShaderCache::kPositionTextureColorAlphaTest;
    ShaderCache* cache = ShaderCache::getInstance();
    ShaderProgram* program = cache->getProgram(name);
    if (!program || !m_programs.find(program->getHandle())) {
        static std::string lastMissing;
        // Remembers the last missing name, so geometry drawn every frame with the same missing
        // program does not fill the log.
        if (lastMissing != name) {
            logWarning("renderer: program \"%s\" is not available, drawing with the default", name);
            lastMissing = name;
        }
        program = cache->getProgram(state.texture ? ShaderCache::kPositionTextureColor
                                                  : ShaderCache::kPositionUColor);
    }
    GlProgramLibrary::Entry* entry = program ? m_programs.find(program->getHandle()) : nullptr;
    textured = entry && entry->texture >= 0;
    return entry;
}

void GlRenderer::applyBlend(const BlendFunc& blend) {
    // The remembered function counts only once it has been set in this context; a new context
    // starts with GL's own blending, whatever m_blend says.
    if (m_blendKnown && blend == m_blend) return;
    glBlendFunc(blend.src, blend.dst);
    m_blend = blend;
    m_blendKnown = true;
}

// The counter moves even when nothing was queued. Draws with the GL state of this moment, so
// callers flush before they change the stencil or the surface.
void GlRenderer::flush() {
    m_queue.drain([this](const BatchQueue::Batch& b) { drawBatch(b); });
    ++m_flushes;
}

void GlRenderer::drawBatch(const BatchQueue::Batch& batch) {
    if (batch.vertices.empty()) return;
    m_indices.clear();
    if (batch.quads) {
        // Four vertices become two triangles sharing the edge between the second and third: the
        // first quad gives 0, 1, 2, 2, 1, 3 and the second 4, 5, 6, 6, 5, 7. Indices are 16 bits
        // wide, so a batch must not hold more than 65536 vertices.
        for (size_t base = 0; base + 4 <= batch.vertices.size(); base += 4) {
            const auto i = static_cast<uint16_t>(base);
            m_indices.insert(m_indices.end(), {i, uint16_t(i + 1), uint16_t(i + 2), uint16_t(i + 2),
                                               uint16_t(i + 1), uint16_t(i + 3)});
        }
    } else {
        for (size_t i = 0; i < batch.vertices.size(); ++i) m_indices.push_back(static_cast<uint16_t>(i));
    }
    bool textured = false;
    GlProgramLibrary::Entry* program = programFor(batch.state, textured);
    if (program && m_glReady) {
        // GL can give a newly linked program the number of a deleted one. Comparing ids alone
        // would then skip a needed glUseProgram, so any new link forgets the bound program.
        if (m_seenLinks != m_programs.links()) {
            m_seenLinks = m_programs.links();
            m_boundProgram = 0;
        }
        if (m_boundProgram != program->id) {
            glUseProgram(program->id);
            m_boundProgram = program->id;
        }
        if (program->projection >= 0 && program->projectionVersion != m_projectionVersion) {
            glUniformMatrix4fv(program->projection, 1, GL_FALSE, m_projection);
            program->projectionVersion = m_projectionVersion;
        }
        if (program->alphaValue >= 0 && !m_stencil.empty())
            glUniform1f(program->alphaValue, m_stencil.back().alphaThreshold);
        if (textured) {
            const GlTextureStore::Texture* t = m_textures.find(batch.state.texture);
            // No texture, or a handle already released, samples the white pixel.
            const GLuint id = t ? t->id : m_white;
            if (id != m_boundTexture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, id);
                m_boundTexture = id;
            }
        }
        applyBlend(batch.state.blend);

        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        // New storage for every batch lets the driver keep the old data for draws still under way
        // instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices.size() * sizeof(Vertex)), batch.vertices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(ShaderCache::kPositionAttribute);
        glEnableVertexAttribArray(ShaderCache::kColorAttribute);
        glEnableVertexAttribArray(ShaderCache::kTexCoordAttribute);
        glVertexAttribPointer(ShaderCache::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        // Colour bytes are normalised: 255 reaches the shader as 1.0.
        glVertexAttribPointer(ShaderCache::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(ShaderCache::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_indices.size() * sizeof(uint16_t)),
                     m_indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(m_indices.size()), GL_UNSIGNED_SHORT, nullptr);
        ++m_drawCalls;
        m_drawnTextures.push_back(batch.state.texture);
    }
}

void GlRenderer::invalidateStateCache() {
    // The queue is dropped, not drawn: the context its geometry was meant for is gone.
    m_queue.clear();
    ++m_flushes;
    m_boundProgram = 0;
    m_boundTexture = 0;
    m_blendKnown = false;
    if (!m_glReady) return;
    // The old context took our buffers and settings with it.
    makeOwnObjects();
}

void GlRenderer::reloadPrograms() {
    m_boundProgram = 0;
    // Forgotten without deleting, because the old numbers may already name other objects in the
    // new context. This must come before the reload, which fills the table again.
    m_programs.forgetAll();
    ShaderCache::getInstance()->reloadDefaultPrograms();
}

void GlRenderer::reloadTextures() {
    m_boundTexture = 0;
    m_textures.reloadAll();
    // Targets keep their handles and sizes. Their old framebuffer and stencil names died with the
    // context, so they are zeroed, not deleted, before new ones are made.
    for (auto& [handle, t] : m_targets) {
        t.fbo = 0;
        t.stencil = 0;
        makeTargetObjects(t);
    }
}

}  // namespace engine
