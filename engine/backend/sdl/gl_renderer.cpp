#include "engine/backend/sdl/gl_renderer.h"

#include <GLES2/gl2ext.h>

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
// Indices are 16 bits: a batch holds at most this many vertices.
constexpr size_t kMaxBatchVertices = 65532;
constexpr size_t kStencilBits = 8;

// The attribute locations every program is linked with.
constexpr GLuint kPositionAttribute = 0, kColorAttribute = 1, kTexCoordAttribute = 2;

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
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    m_glReady = true;
    ShaderCache::getInstance()->setBuilder(&m_programs);
    ENGINE_CHECK_GL("initGl");
    return true;
}

void GlRenderer::shutdownGl() {
    if (!m_glReady) return;
    m_vertices.clear();
    m_indices.clear();
    m_batchOpen = false;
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
    m_boundTexture = m_white;
}

void GlRenderer::setFramebufferSize(int width, int height) {
    m_fbWidth = width;
    m_fbHeight = height;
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
    if (m_batchOpen && m_batchState.texture == handle) flush();
    m_textures.release(handle);
    if (m_boundTexture && !m_textures.find(handle)) m_boundTexture = 0;
}

bool GlRenderer::createTexture(const uint8_t* rgba, int width, int height, TextureInfo& out) {
    return m_textures.create(rgba, width, height, out);
}

void GlRenderer::setProjection(float width, float height) {
    // Orthographic: (0, 0) at the bottom left, (width, height) at the top right.
    std::memset(m_projection, 0, sizeof m_projection);
    m_projection[0] = 2.f / width;
    m_projection[5] = 2.f / height;
    m_projection[10] = -1.f;
    m_projection[12] = -1.f;
    m_projection[13] = -1.f;
    m_projection[15] = 1.f;
    ++m_projectionVersion;
}

void GlRenderer::applySurface(const Surface& s) {
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    setProjection(s.projWidth, s.projHeight);
}

void GlRenderer::beginFrame(const Size& designSize, const Rect& viewport) {
    flush();
    m_quads = 0;
    m_drawCalls = 0;
    m_stencil.clear();
    m_markingStencil = false;
    m_surfaceStack.clear();
    glDisable(GL_STENCIL_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The whole window black (the letterbox bars), then the design area in the clear colour.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_fbWidth, m_fbHeight);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    m_surface = {};
    m_surface.viewport[0] = roundi(viewport.origin.x);
    m_surface.viewport[1] = roundi(viewport.origin.y);
    m_surface.viewport[2] = std::max(1, roundi(viewport.size.width));
    m_surface.viewport[3] = std::max(1, roundi(viewport.size.height));
    m_surface.projWidth = designSize.width > 0.f ? designSize.width : float(m_surface.viewport[2]);
    m_surface.projHeight = designSize.height > 0.f ? designSize.height : float(m_surface.viewport[3]);
    applySurface(m_surface);

    const Director* director = Director::peekInstance();
    const Color4F clear = director ? director->getClearColor() : Color4F{0.f, 0.f, 0.f, 1.f};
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

void GlRenderer::openBatch(const DrawState& state) {
    if (m_batchOpen && !m_breakAfter && state == m_batchState) return;
    flush();
    m_batchProgram = state.program ? state.program : "";
    m_batchState = state;
    m_batchState.program = m_batchProgram.c_str();
    m_batchOpen = true;
    m_breakAfter = false;
}

void GlRenderer::submitQuads(const Quad* quads, size_t count, const DrawState& state) {
    if (count == 0 || !quads) return;
    m_quads += count;
    openBatch(state);
    for (size_t i = 0; i < count; ++i) {
        if (m_vertices.size() + 4 > kMaxBatchVertices) {
            const DrawState same = m_batchState;
            const std::string program = m_batchProgram;
            flush();
            DrawState again = same;
            again.program = program.c_str();
            openBatch(again);
        }
        const auto base = static_cast<uint16_t>(m_vertices.size());
        const Quad& q = quads[i];
        m_vertices.insert(m_vertices.end(), {q.tl, q.bl, q.tr, q.br});
        m_indices.insert(m_indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                           uint16_t(base + 1), uint16_t(base + 3)});
    }
}

void GlRenderer::submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) {
    count -= count % 3;
    if (count == 0 || !vertices) return;
    openBatch(state);
    for (size_t i = 0; i < count; i += 3) {
        if (m_vertices.size() + 3 > kMaxBatchVertices) {
            const DrawState same = m_batchState;
            const std::string program = m_batchProgram;
            flush();
            DrawState again = same;
            again.program = program.c_str();
            openBatch(again);
        }
        const auto base = static_cast<uint16_t>(m_vertices.size());
        m_vertices.insert(m_vertices.end(), vertices + i, vertices + i + 3);
        m_indices.insert(m_indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
    }
    m_breakAfter = true;
}

GlProgramLibrary::Entry* GlRenderer::programFor(const DrawState& state, bool& textured) {
    const char* name = state.program && *state.program ? state.program
                                                       : (state.texture ? ShaderCache::kPositionTextureColor
                                                                        : ShaderCache::kPositionUColor);
    if (m_markingStencil && !m_stencil.empty() && m_stencil.back().alphaThreshold >= 0.f &&
        m_stencil.back().alphaThreshold < 1.f)
        name = ShaderCache::kPositionTextureColorAlphaTest;
    ShaderCache* cache = ShaderCache::getInstance();
    ShaderProgram* program = cache->getProgram(name);
    if (!program || !m_programs.find(program->getHandle())) {
        static std::string lastMissing;
        if (lastMissing != name) {
            log("renderer: program \"%s\" is not available, drawing with the default", name);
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
    if (m_blendKnown && blend == m_blend) return;
    glBlendFunc(blend.src, blend.dst);
    m_blend = blend;
    m_blendKnown = true;
}

void GlRenderer::flush() {
    m_batchOpen = false;
    if (m_indices.empty()) {
        m_vertices.clear();
        return;
    }
    bool textured = false;
    GlProgramLibrary::Entry* program = programFor(m_batchState, textured);
    if (program && m_glReady) {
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
            const GlTextureStore::Texture* t = m_textures.find(m_batchState.texture);
            const GLuint id = t ? t->id : m_white;
            if (id != m_boundTexture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, id);
                m_boundTexture = id;
            }
        }
        applyBlend(m_batchState.blend);

        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(kPositionAttribute);
        glEnableVertexAttribArray(kColorAttribute);
        glEnableVertexAttribArray(kTexCoordAttribute);
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_indices.size() * sizeof(uint16_t)),
                     m_indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(m_indices.size()), GL_UNSIGNED_SHORT, nullptr);
        ++m_drawCalls;
    }
    m_vertices.clear();
    m_indices.clear();
}

void GlRenderer::beginStencil(bool inverted, float alphaThreshold) {
    flush();
    const size_t level = m_stencil.size();
    m_stencil.push_back({inverted, alphaThreshold});
    if (level >= kStencilBits) {
        log("renderer: clipping nested deeper than %zu levels is drawn unclipped", kStencilBits);
        return;
    }
    const GLuint bit = 1u << level;
    glEnable(GL_STENCIL_TEST);
    // Only this level's bit is touched: set everywhere for an inverted clip, clear otherwise, then
    // the stencil geometry writes the opposite.
    glStencilMask(bit);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, inverted ? 0 : bit, bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    m_markingStencil = true;
}

void GlRenderer::applyStencilUse(size_t levels) {
    levels = std::min(levels, kStencilBits);
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Drawn where every level's bit is set, which is inside every clip in force.
    const GLuint mask = (1u << levels) - 1u;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, mask, mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::useStencil() {
    flush();
    m_markingStencil = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilUse(m_stencil.size());
}

void GlRenderer::endStencil() {
    flush();
    if (m_stencil.empty()) return;
    m_stencil.pop_back();
    m_markingStencil = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilUse(m_stencil.size());
}

bool GlRenderer::makeTargetObjects(Target& t) {
    const GlTextureStore::Texture* tex = m_textures.find(t.texture);
    if (!tex) return false;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->id, 0);
    // A stencil buffer so clipping works inside targets too; packed depth-stencil where a plain
    // stencil attachment is not supported.
    glGenRenderbuffers(1, &t.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &t.stencil);
        t.stencil = 0;
        log("renderer: render targets have no stencil here; clipping inside them is not drawn");
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.fbo);
    ENGINE_CHECK_GL("createRenderTarget");
    return complete;
}

unsigned GlRenderer::createRenderTarget(int width, int height, TextureInfo& out) {
    if (!m_glReady) return 0;
    flush();
    TextureInfo info;
    if (!m_textures.createBlank(width, height, info)) return 0;
    Target t;
    t.texture = info.handle;
    t.width = width;
    t.height = height;
    if (!makeTargetObjects(t)) {
        log("renderer: a %d x %d render target is not possible here", width, height);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
        m_textures.release(info.handle);
        return 0;
    }
    const unsigned handle = m_nextTarget++;
    m_targets.emplace(handle, t);
    out = info;
    return handle;
}

void GlRenderer::releaseRenderTarget(unsigned target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    flush();
    if (m_surface.fbo == it->second.fbo) endRenderTarget();
    glDeleteFramebuffers(1, &it->second.fbo);
    if (it->second.stencil) glDeleteRenderbuffers(1, &it->second.stencil);
    releaseTexture(it->second.texture);
    m_targets.erase(it);
}

void GlRenderer::beginRenderTarget(unsigned target, const Color4F& clear) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        log("renderer: render target %u does not exist", target);
        return;
    }
    flush();
    const Target& t = it->second;
    m_surfaceStack.push_back(m_surface);
    m_surfaceStack.back().fbo = m_surface.fbo;
    m_surface = {};
    m_surface.fbo = t.fbo;
    m_surface.viewport[2] = t.width;
    m_surface.viewport[3] = t.height;
    m_surface.projWidth = float(t.width);
    m_surface.projHeight = float(t.height);
    applySurface(m_surface);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_stencilSaved.push_back(std::move(m_stencil));
    m_stencil.clear();
    m_markingStencil = false;
}

void GlRenderer::endRenderTarget() {
    flush();
    if (m_surfaceStack.empty()) return;
    m_surface = m_surfaceStack.back();
    m_surfaceStack.pop_back();
    applySurface(m_surface);
    m_stencil = std::move(m_stencilSaved.back());
    m_stencilSaved.pop_back();
    applyStencilUse(m_stencil.size());
}

void GlRenderer::readPixels(GLuint fbo, int width, int height, std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.fbo);
    rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * row, bottomUp.data() + size_t(height - 1 - y) * row, row);
    ENGINE_CHECK_GL("readPixels");
}

bool GlRenderer::readRenderTarget(unsigned target, std::vector<uint8_t>& rgba) {
    auto it = m_targets.find(target);
    if (it == m_targets.end() || !m_glReady) return false;
    flush();
    readPixels(it->second.fbo, it->second.width, it->second.height, rgba);
    return true;
}

bool GlRenderer::readFramebuffer(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!m_glReady || m_fbWidth <= 0 || m_fbHeight <= 0) return false;
    flush();
    width = m_fbWidth;
    height = m_fbHeight;
    readPixels(0, width, height, rgba);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

void GlRenderer::invalidateStateCache() {
    m_vertices.clear();
    m_indices.clear();
    m_batchOpen = false;
    m_boundProgram = 0;
    m_boundTexture = 0;
    m_blendKnown = false;
    if (!m_glReady) return;
    // The old context took our buffers with it.
    makeOwnObjects();
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::reloadPrograms() {
    m_boundProgram = 0;
    m_programs.forgetAll();
    ShaderCache::getInstance()->reloadDefaultPrograms();
}

void GlRenderer::reloadTextures() {
    m_boundTexture = 0;
    m_textures.reloadAll();
    for (auto& [handle, t] : m_targets) {
        t.fbo = 0;
        t.stencil = 0;
        makeTargetObjects(t);
    }
}

}  // namespace engine
