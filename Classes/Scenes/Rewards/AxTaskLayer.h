#pragma once

#include "Scenes/Rewards/AxRewardPanel.h"
#include "engine/ui/scroll_view.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class AxTaskItemLayer;

// The task board: the ten task types, one row each, in a scroll view, where the player claims the
// coins of completed tasks. The opener's handler runs with the board after every claim, so it can
// refresh its gold and task badge; closing resumes a match paused under the board.
class AxTaskLayer : public AxRewardPanel, public engine::ScrollViewDelegate {
  public:
    static constexpr int kMenuPriority = -130;
    static constexpr float kViewHeight = 450.f;
    static constexpr float kRowGap = 8.f;

    static AxTaskLayer* create();

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Run by a row after a claim.
    void callbackClickGet(engine::Ref* row);
    void onClickClose(engine::Ref* sender);

    AxTaskItemLayer* getRow(int tasktype) const;
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseButton; }
    engine::Sprite* getBackground() const { return m_pBackground; }

    AxTaskLayer() = default;

  private:
    void build() override;

    engine::Sprite* m_pBackground = nullptr;
    engine::MenuItemSprite* m_pCloseButton = nullptr;
    engine::ScrollView* m_pScrollView = nullptr;
    AxTaskItemLayer* m_pRows[10] = {};
};
