#pragma once

#include "Scenes/Rewards/AxRewardPanel.h"

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The rating offer after a won match: rate (`rated` true, the store's review page opens and
// "clickratebutton" is set) or close (`rated` false). The opener's handler runs once with the panel
// and pays the reward.
class AxRateLayer : public AxRewardPanel {
  public:
    static AxRateLayer* create();

    void onClickRate(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);

    bool rated = false;

    engine::MenuItemSprite* getRateButton() const { return m_pRateButton; }
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseButton; }
    engine::Sprite* getBackground() const { return m_pBackground; }

    AxRateLayer() = default;

  private:
    void build() override;

    engine::Sprite* m_pBackground = nullptr;
    engine::MenuItemSprite* m_pRateButton = nullptr;
    engine::MenuItemSprite* m_pCloseButton = nullptr;
};
