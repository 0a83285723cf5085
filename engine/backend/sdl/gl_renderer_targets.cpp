// Render targets (framebuffer objects with a texture and a stencil buffer) and reading pixels back.
#include "engine/backend/sdl/gl_renderer.h"

#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/backend/sdl/gl_check.h"
#include "engine/base/log.h"

namespace engine {

// Builds the framebuffer around a texture that already exists, both for a new target and after a
// context loss. It tries a plain stencil, then a packed one, then none, and fails only if the
// texture is unknown or colour alone is not complete. On failure t may still hold ids, which
// createRenderTarget deletes.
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
        // One packed renderbuffer serves both attachments, because core GL ES 2 has no combined
        // attachment point.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &t.stencil);
        // Zero records that there is no stencil, and the code that frees targets checks for it.
        t.stencil = 0;
        logWarning("renderer: render targets have no stencil here; clipping inside them is not drawn");
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Creating a target in the middle of a frame must not redirect drawing, so the current surface
    // is bound again.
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
        logWarning("renderer: a %d x %d render target is not possible here", width, height);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
        m_textures.release(info.handle);
        return 0;
    }
    // Targets are numbered separately from textures: the return value names the target, while
    // out.handle names the texture to draw it with. out is written only on success.
    const unsigned handle = m_nextTarget++;
    m_targets.emplace(handle, t);
    out = info;
    return handle;
}

void GlRenderer::releaseRenderTarget(unsigned target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    // Waiting geometry may sample this target's texture or be meant for its framebuffer, so it is
    // drawn while both exist.
    flush();
    // Releasing the target being drawn into first returns to the surface beneath it; otherwise
    // later drawing would have no valid framebuffer.
    if (m_surface.fbo == it->second.fbo) endRenderTarget();
    glDeleteFramebuffers(1, &it->second.fbo);
    if (it->second.stencil) glDeleteRenderbuffers(1, &it->second.stencil);
    // Goes through the renderer's own releaseTexture, so the record of the bound texture is
    // cleared too.
    releaseTexture(it->second.texture);
    m_targets.erase(it);
}

void GlRenderer::beginRenderTarget(unsigned target, const Color4F& clear) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        logWarning("renderer: render target %u does not exist", target);
        return;
    }
    flush();
    const Target& t = it->second;
    // One entry goes on each of two stacks here, the surface and its clips, and endRenderTarget
    // takes one from each.
    m_surfaceStack.push_back(m_surface);
    m_surfaceStack.back().fbo = m_surface.fbo;
    m_surface = {};
    m_surface.fbo = t.fbo;
    m_surface.viewport[2] = t.width;
    m_surface.viewport[3] = t.height;
    // One unit is one pixel inside a target, so (10, 20) lies 10 pixels from the left and 20 from
    // the bottom.
    m_surface.projWidth = float(t.width);
    m_surface.projHeight = float(t.height);
    applySurface(m_surface);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // The masks are opened before glClear, which would otherwise skip channels or bits closed by
    // an outer clip.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_stencilSaved.push_back(std::move(m_stencil));
    // Drawing in the target starts unclipped. The outer clips' bits stay in the outer surface's
    // own stencil buffer, ready for when it returns.
    m_stencil.clear();
    m_markingStencil = false;
}

void GlRenderer::endRenderTarget() {
    // Drawn before the switch, so the last geometry still lands in the target. Without a target to
    // end, this is all that happens.
    flush();
    if (m_surfaceStack.empty()) return;
    m_surface = m_surfaceStack.back();
    m_surfaceStack.pop_back();
    applySurface(m_surface);
    m_stencil = std::move(m_stencilSaved.back());
    m_stencilSaved.pop_back();
    // Turns the outer clips back on without marking them again.
    applyStencilUse(m_stencil.size());
}

void GlRenderer::readPixels(GLuint fbo, int width, int height, std::vector<uint8_t>& rgba) {
    // The cast comes first so the whole product is computed in size_t, not int.
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.fbo);
    rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // rows 0, 1, 2 come from rows 2, 1, 0.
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
    // Geometry still waiting would be absent from the pixels.
    flush();
    width = m_fbWidth;
    height = m_fbHeight;
    // Framebuffer 0 is the window, read even while a target is active; readPixels then binds the
    // current surface again.
    readPixels(0, width, height, rgba);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
