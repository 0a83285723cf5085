#pragma once

#include "SDK/Cores/AxModalLayer.h"

namespace engine {
class Sprite;
}

// The help picture: it pops in over a dimmed screen and closes on the first touch anywhere
// (further touches while it shrinks away are swallowed and change nothing).
class AxHelpLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -129;

    static AxHelpLayer* create();
    AxHelpLayer() : AxModalLayer(kTouchPriority) {}
    bool init() override;
    bool touchBegan(engine::Touch* touch) override;
    // Removes the layer from its parent.
    void deleteMe();

    bool isClosing() const { return m_bClosing; }

  private:
    bool m_bClosing = false;
    engine::LayerColor* m_pDimLayer = nullptr;  // a child until closing starts
    engine::Sprite* m_pHelpSprite = nullptr;    // a child
};
