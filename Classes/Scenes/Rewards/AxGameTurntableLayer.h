#pragma once

#include <array>

#include "Scenes/Rewards/AxRewardPanel.h"

namespace engine {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

// The lucky wheel: ten segments, one spin per panel. The centre button spins the wheel for 8 s to a
// segment drawn with fixed odds (nothing, 100 to 1000 coins, or the next locked item of a type); the
// prize is paid when the wheel stops. Closing tells the opener whether a spin took place (`spun`)
// and which segment won (`result`).
class AxGameTurntableLayer : public AxRewardPanel {
  public:
    static constexpr int kSlots = 100;
    static constexpr int kSegments = 10;
    static constexpr float kSpinSeconds = 8.f;
    // The text key of the notice a spin that stopped on nothing shows.
    static constexpr const char* kNothingWonText = "wheel_nothing";

    static AxGameTurntableLayer* create();

    // The 100 slots of the odds, each naming a segment, with the slots of every equipment type that
    // has nothing left to unlock pointed at other segments (checked shoes, pants, hat, clothes,
    // racket, in that order).
    static std::array<int, kSlots> odds();
    // The absolute rotation the wheel stops at so that `segment` sits centred under the pointer.
    static float stopAngle(int segment);
    // The rotation segment i is drawn at.
    static float segmentAngle(int segment) { return 18.f + 36.f * segment; }
    // Which light effects the spinning chase shows at phase p (0 to 11).
    static std::array<bool, kSegments> chaseLights(int phase);

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    void onClickGo(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    // The wheel has stopped: show and pay the prize.
    void cbClickGo();

    bool spun = false;
    bool spinning = false;
    int result = 0;

    engine::Node* getWheel() const { return m_pWheel; }
    engine::Sprite* getBackground() const { return m_pBackground; }
    engine::MenuItemSprite* getGoButton() const { return m_pGoButton; }
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseButton; }
    engine::Sprite* getLightEffect(int i) const { return m_pLightEffects[i]; }
    // The prize picture once shown, else nullptr.
    engine::Sprite* getPrize() const { return m_pPrize; }

    AxGameTurntableLayer() = default;

  private:
    void build() override;
    void startIdleLights();
    // The picture on a segment: its coins, or the first locked item of its type.
    static std::string segmentPicture(int segment);

    float m_fChase = 0.f;
    engine::Sprite* m_pBackground = nullptr;
    engine::Node* m_pWheel = nullptr;
    engine::Sprite* m_pLightEffects[kSegments] = {};
    engine::MenuItemSprite* m_pGoButton = nullptr;
    engine::MenuItemSprite* m_pCloseButton = nullptr;
    engine::Sprite* m_pPrize = nullptr;
};
