#pragma once

#include "engine/base/geometry.h"

namespace engine {

enum class ResolutionPolicy {
    ShowAll,  // the whole design area stays visible, scaled uniformly, with borders where aspects differ
};

// The drawing surface: its size in pixels and how the design area is fitted into it.
class GLView {
  public:
    // The view the backend made (none until one exists).
    static GLView* sharedOpenGLView();
    static void setSharedOpenGLView(GLView* view);

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }

    // The letterboxed area inside the frame, in pixels, with the origin at the bottom left.
    Rect getViewport() const { return m_viewport; }
    float getScale() const { return m_scale; }

    // Window pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 frameToDesign(const Vec2& pixel) const;

  private:
    void updateFit();

    Size m_frameSize{1136.f, 640.f};
    Size m_designSize{1136.f, 640.f};
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    Rect m_viewport{0.f, 0.f, 1136.f, 640.f};
    float m_scale = 1.f;
};

}  // namespace engine
