#pragma once

#include <string>

#include "SDK/Cores/AxModalLayer.h"

namespace engine {
class DrawNode;
class LabelTTF;
}  // namespace engine

// The tutorial's spotlight: the screen darkened except inside a shape, with a caption above it.
// Touches strictly inside the circle reach the control under it; every other touch is blocked,
// and while the darkening is hidden every touch is blocked. Its owner removes it.
class AxMaskLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -129;

    static AxMaskLayer* create();
    AxMaskLayer() : AxModalLayer(kTouchPriority) {}
    bool init() override;

    // The hole becomes this circle; the caption moves above it.
    void drawCircle(float radius, const engine::Vec2& centre);
    // The hole becomes this rectangle; the circle that lets touches through and the caption stay.
    void drawRectangle(const engine::Size& size, const engine::Vec2& centre);
    void setString(const std::string& text);
    // Shows or hides the darkening and the caption only; the layer keeps taking touches.
    void setVisible(bool visible) override;

    bool touchBegan(engine::Touch* touch) override;
    bool claimsTouchAt(const engine::Vec2& location) const override { return blocks(location); }
    // Whether a touch at `location` (window space) is blocked: everywhere while the darkening is
    // hidden, else outside the circle.
    bool blocks(const engine::Vec2& location) const;

    engine::LabelTTF* getLabel() const { return m_pLabel; }
    engine::DrawNode* getStencilShape() const { return m_pDrawNode; }
    engine::LayerColor* getDimLayer() const { return m_pDimLayer; }

  private:
    void placeLabel();

    engine::LabelTTF* m_pLabel = nullptr;     // a child
    engine::DrawNode* m_pDrawNode = nullptr;  // inside the clipping node's stencil
    float m_fRadius = 0.f;
    engine::Vec2 m_centre;
    engine::LayerColor* m_pDimLayer = nullptr;  // inside the clipping node
};
