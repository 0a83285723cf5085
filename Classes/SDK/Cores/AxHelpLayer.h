#pragma once

#include <string>

#include "SDK/Cores/AxModalLayer.h"

namespace engine {
class Sprite;
}

// The help picture: it pops in over a dimmed screen and closes on the first touch anywhere
// (further touches while it shrinks away are swallowed and change nothing). The picture's sheet
// ("common/" + the language's "help") is loaded while the layer is open, unless a loaded sheet
// already holds the picture: no screen keeps its texture for the rare look at the help.
class AxHelpLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -129;

    static AxHelpLayer* create();
    AxHelpLayer() : AxModalLayer(kTouchPriority) {}
    bool init() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    // Removes the layer from its parent.
    void deleteMe();

    bool isClosing() const { return m_bClosing; }

  private:
    bool m_bClosing = false;
    std::string m_helpSheet;  // the help sheet this layer loaded, dropped again when it goes
    engine::LayerColor* m_pDimLayer = nullptr;  // a child until closing starts
    engine::Sprite* m_pHelpSprite = nullptr;    // a child
};
