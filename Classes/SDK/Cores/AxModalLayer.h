#pragma once

#include <vector>

#include "engine/nodes/layer.h"

// The base of every pop-up: a full-window colour layer (transparent black unless a subclass
// colours it) that claims and swallows every touch at its priority from the moment it is
// initialised, so nothing under a pop-up can be pressed even before it is on stage. It stops on
// leaving the stage and does not start again if put back.
namespace engine {
class Menu;
}

class AxModalLayer : public engine::LayerColor {
  public:
    explicit AxModalLayer(int touchPriority = 0);
    ~AxModalLayer() override;
    static AxModalLayer* create(int touchPriority);
    // Every pop-up that exists, on stage or not, oldest first: asking "is anything covering this?"
    // looks at these instead of every node of the scene.
    static const std::vector<AxModalLayer*>& allLayers();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    bool claimsTouchAt(const engine::Vec2&) const override { return true; }
    // Nothing under a pop-up scrolls either.
    bool wheelScrolled(const engine::Vec2&, float) override { return true; }

    int getLayerTouchPriority() const { return m_nTouchPriority; }

  protected:
    // A menu at the layer's origin taking touches at `priority`, added at z-order `z`.
    engine::Menu* addTouchMenu(int priority, int z = 0);

    int m_nTouchPriority;
};
