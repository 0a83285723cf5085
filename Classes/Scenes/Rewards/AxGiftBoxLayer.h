#pragma once

#include <string>

#include "Scenes/Rewards/AxRewardPanel.h"
#include "engine/platform/armature.h"

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The gift box offered at the start of a match: the player opens it (the platform shows its gift
// advertisement meanwhile) and wins coins, the next locked item of a type or an instant round win.
// The panel draws and shows the prize; the opener reads `kind`, `itemId` and `amount` in its handler
// and pays them. Closed before the prize is shown, `kind` stays 0 and nothing is paid. The back key
// is ignored while the panel is shown.
class AxGiftBoxLayer : public AxRewardPanel {
  public:
    static AxGiftBoxLayer* create();
    bool init() override;

    // The text key of the notice the opener shows when the box's round win is handed over ("%d":
    // the round's points).
    static constexpr const char* kRoundWinText = "gift_round";

    // The prize kind of a draw b (0 to 99): 10 racket, 9 hat, 8 clothes, 7 pants, 6 shoes, 5 to 2
    // coins from the largest to the smallest, 1 a round win.
    static int kindForDraw(int b);
    // The lowest coin amount of coin kinds 2 to 5 (each draws 50 more at random).
    static int coinBase(int kind);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override {}

    void onClickOpen(engine::Ref* sender);
    // The play button and the close button: report the prize to the opener and leave.
    void onClickPlay(engine::Ref* sender);
    void openGiftBoxAnimation(engine::Armature* armature, engine::MovementEventType type,
                              const std::string& movement);
    void showGift(float dt);

    int kind = 0;
    int itemId = 0;
    int amount = 0;

    engine::Sprite* getBackground() const { return m_pBackground; }
    engine::Armature* getArmature() const { return m_pArmature; }
    engine::MenuItemSprite* getOpenButton() const { return m_pOpenButton; }
    engine::MenuItemSprite* getPlayButton() const { return m_pPlayButton; }
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseButton; }
    // The prize picture (item, round win or coin icon) once shown.
    engine::Sprite* getPrize() const { return m_pPrize; }

    AxGiftBoxLayer() = default;

  private:
    void build() override;
    static void pulse(engine::Node* button);

    engine::Sprite* m_pBackground = nullptr;
    engine::Armature* m_pArmature = nullptr;
    engine::MenuItemSprite* m_pOpenButton = nullptr;
    engine::MenuItemSprite* m_pPlayButton = nullptr;
    engine::MenuItemSprite* m_pCloseButton = nullptr;
    engine::Sprite* m_pPrize = nullptr;
    bool m_bGiftDrawn = false;  // one prize per panel, however often the animation reports its end
};
