#pragma once

#include "Data/TxTaskInfo.h"
#include "engine/nodes/layer.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/owner_callback.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class AxVisibleAreaMenu;

// One row of the task board: a task type's current task (the first one not yet claimed), its text,
// reward and progress, and a claim button, or a "completed" stamp once the whole type is claimed.
class AxTaskItemLayer : public engine::Layer {
  public:
    static constexpr int kClaimPriority = -1001;

    static AxTaskItemLayer* create();
    bool init() override;

    // The board's handler, called with the row after each claim.
    void setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler);
    // Shows the type: picks its current task and fills every text.
    void setTaskInfo(const TxTaskInfo& info);
    // The progress: the type's counter (unclipped) over the current task's target.
    void setCurrTaskCount();
    // Picks the current task again and shows its button or stamp, texts untouched.
    void setCurrTaskStatus();
    void onClickGet(engine::Ref* sender);

    // The claim buttons answer only inside this window (the board's scroll view).
    void setVisibleArea(engine::Node* window, const engine::Size& size);

    const TxTaskInfo& getTaskInfo() const { return m_taskInfo; }
    int getCurrentIndex() const { return m_nCurrentIndex; }  // -1: the type has no tasks
    int getCurrentTaskId() const { return m_nCurrentTaskId; }
    // True after a claim that was due but could not be saved (nothing was paid).
    bool lastClaimFailed() const { return m_bLastClaimFailed; }

    engine::MenuItemSprite* getClaimButton() const { return m_pClaimButton; }
    engine::Sprite* getStamp() const { return m_pStamp; }
    engine::LabelTTF* getTextLabel() const { return m_pText; }
    engine::LabelTTF* getProgressLabel() const { return m_pProgress; }
    engine::LabelAtlas* getRewardLabel() const { return m_pReward; }
    engine::LabelAtlas* getRowNumber() const { return m_pRowNumber; }

    AxTaskItemLayer() = default;

  private:
    const TxTaskBaseInfo* currentTask() const;

    TxTaskInfo m_taskInfo;
    int m_nCurrentIndex = -1;
    int m_nCurrentTaskId = 0;
    bool m_bLastClaimFailed = false;

    engine::Sprite* m_pBackground = nullptr;
    engine::Sprite* m_pCoinIcon = nullptr;
    engine::LabelAtlas* m_pReward = nullptr;
    engine::LabelTTF* m_pText = nullptr;
    engine::LabelAtlas* m_pRowNumber = nullptr;
    engine::LabelTTF* m_pProgress = nullptr;
    engine::Sprite* m_pStamp = nullptr;
    engine::MenuItemSprite* m_pClaimButton = nullptr;
    AxVisibleAreaMenu* m_pClaimMenu = nullptr;

    engine::OwnerCallback m_callback;
};
