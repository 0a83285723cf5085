// Stencil clipping: each nesting level owns one bit of the stencil buffer; drawing is allowed where
// the bits of every level in force are set.
#include "engine/backend/sdl/gl_renderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/log.h"

namespace engine {

namespace {
constexpr size_t kStencilBits = 8;
}  // namespace

void GlRenderer::beginStencil(bool inverted, float alphaThreshold) {
    flush();
    const size_t level = m_stencil.size();
    m_stencil.push_back({inverted, alphaThreshold});
    if (level >= kStencilBits) {
        logWarning("renderer: clipping nested deeper than %zu levels is drawn unclipped", kStencilBits);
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

}  // namespace engine
