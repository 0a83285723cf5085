/*
 * Fits the design area into the frame with one uniform scale, centres it, and maps window pixels
 * back through the same scale and viewport.
 */
#include "engine/core/gl_view.h"

#include <algorithm>

namespace engine {

namespace {
GLView* g_sharedView = nullptr;
}

GLView* GLView::sharedOpenGLView() {
    return g_sharedView;
}
void GLView::setSharedOpenGLView(GLView* view) {
    g_sharedView = view;
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = {width, height};
    updateFit();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) return;
    m_designSize = {width, height};
    m_policy = policy;
    updateFit();
}

// A 2272x1440 frame with an 1136x640 design allows scales 2 and 2.25; the smaller wins, giving a
// 2272x1280 viewport at y = 80.
void GLView::updateFit() {
    if (m_frameSize.width <= 0.f || m_frameSize.height <= 0.f) return;
    m_scale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    const float w = m_designSize.width * m_scale, h = m_designSize.height * m_scale;
    m_viewport = {(m_frameSize.width - w) / 2.f, (m_frameSize.height - h) / 2.f, w, h};
}

// Pixels in the borders map outside the design area; nothing is clamped.
Vec2 GLView::frameToDesign(const Vec2& pixel) const {
    const float yUp = m_frameSize.height - pixel.y;
    return {(pixel.x - m_viewport.origin.x) / m_scale, (yUp - m_viewport.origin.y) / m_scale};
}

}  // namespace engine
