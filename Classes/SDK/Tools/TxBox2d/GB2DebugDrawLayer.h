#pragma once

#include <memory>

#include "SDK/Tools/TxBox2d/GLES-Render.h"
#include "engine/nodes/layer.h"

class b2World;

namespace gbox2d {

// Draws the physics world's shapes, joints, bounding boxes, pairs and centres of mass (and the
// controllers' surfaces) over the scene. Hidden until toggled: F3 on a keyboard, or toggle().
class GB2DebugDrawLayer : public engine::Layer {
  public:
    static GB2DebugDrawLayer* create();
    ~GB2DebugDrawLayer() override;
    // Takes GB2Engine's world and installs a debug draw of scale 32 with flags 31.
    bool initDraw();
    bool init() override { return initDraw(); }

    virtual b2World* getWorld() const { return m_pWorld; }
    virtual void setWorld(b2World* world);
    virtual GLESDebugDraw* getDebugDraw() const { return m_pDebugDraw.get(); }
    // Takes ownership.
    virtual void setDebugDraw(GLESDebugDraw* draw);

    void toggle() { setVisible(!isVisible()); }
    void keyPressed(engine::KeyCode key) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

  private:
    // The world, if it is still the one GB2Engine owns (the match may have ended it first).
    b2World* liveWorld() const;

    b2World* m_pWorld = nullptr;
    std::unique_ptr<GLESDebugDraw> m_pDebugDraw;
};

}  // namespace gbox2d
