#pragma once

#include "Scenes/AxScreenParts.h"
#include "engine/nodes/layer.h"

namespace engine {
class MenuItem;
class MenuItemSprite;
class Scene;
}  // namespace engine

// The title screen: start, online play, help, the task board, the sound switch, the leaderboard, more games
// and a free rewarded video of 100 coins (three a day, 600 s apart). The back key closes a pop-up first;
// otherwise it asks the platform for its exit screen.
class AxHomeScene : public engine::Layer {
  public:
    static constexpr int kPopupTag = 10000;
    static constexpr float kStartLockSeconds = 0.5f;

    static engine::Scene* createScene();
    static AxHomeScene* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    void onClickStart(engine::Ref* sender);
    // Home offers the match against the computer (start) or against a second player.
    void onClickTwoPlayers(engine::Ref* sender);
    void onClickHelp(engine::Ref* sender);
    void onClickTask(engine::Ref* sender);
    void onClickOnline(engine::Ref* sender);
    void onClickOptions(engine::Ref* sender);
    void onClickSound(engine::Ref* sender);
    void onClickRankList(engine::Ref* sender);
    void onClickMoreGame(engine::Ref* sender);
    void onClickWatchVideoAd(engine::Ref* sender);

    void callbackGetTaskRewards(engine::Ref* sender);
    void cbWatchedVideoAd(engine::Ref* sender);
    void signinSuccess(engine::Ref* sender);
    void exitGame();

    bool isLeaving() const { return leaving; }
    bool isStartEnabled() const { return startEnabled; }
    engine::MenuItemSprite* getVideoButton() const { return m_pVideoButton; }
    const screen::TaskBadge& getTaskBadge() const { return m_taskBadge; }

  private:
    void goToRoles();
    void addMenu();
    void showRewardTips();

    bool leaving = false;
    bool startEnabled = true;
    engine::MenuItemSprite* m_pVideoButton = nullptr;  // a menu child, or nullptr
    screen::TaskBadge m_taskBadge;
};
