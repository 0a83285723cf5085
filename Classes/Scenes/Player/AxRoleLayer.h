#pragma once

#include "SDK/Cores/AxModalLayer.h"
#include "Scenes/AxScreenParts.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/owner_callback.h"

namespace engine {
class LabelAtlas;
class Node;
class Sprite;
}  // namespace engine
class AxLevelChooser;

// Role selection: the player's character on the left, the computer opponent on the right, ten of
// each paged with wrapping arrows, star ratings and padlocks. "Next" refuses locked choices with a
// message and otherwise calls its callback (the scene opens the shop).
class AxRoleLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kPopupTag = 1000;
    static constexpr int kPopupZ = 1000;
    static constexpr int kStarsTag = 1000;
    static constexpr float kFadeSeconds = 1.f;

    static AxRoleLayer* create();
    AxRoleLayer() : AxModalLayer(kTouchPriority) {}
    bool init() override;

    void setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler);

    void onClickArrowL1(engine::Ref* sender);
    void onClickArrowR1(engine::Ref* sender);
    void onClickArrowL2(engine::Ref* sender);
    void onClickArrowR2(engine::Ref* sender);
    void onClickNext(engine::Ref* sender);
    void onClickBack(engine::Ref* sender);
    void onClickTask(engine::Ref* sender);
    void callbackGetTaskRewards(engine::Ref* sender);

    void addRole();
    void addMenu();
    void updateStar();
    void updateView();

    // Leaves for the home screen (fade or not) once; later calls do nothing.
    void leaveForHome(bool fade);
    bool isLeaving() const { return m_bLeaving; }
    // The screen of a match between two people: the right panel is player 2's, who picks any
    // character this save has unlocked (its arrows skip the locked ones), with its own keys.
    bool isTwoPlayers() const { return m_bTwoPlayers; }
    // Two players: each player's left and right keys page through that player's characters, and
    // either player's swing key is "next".
    void keyPressed(engine::KeyCode key) override;

    int getPlayerCharacter() const { return m_nPlayer; }
    int getOpponentCharacter() const { return m_nOpponent; }
    engine::Sprite* getPlayerPadlock() const { return m_pPlayerLock; }
    engine::Sprite* getOpponentPadlock() const { return m_pOpponentLock; }
    engine::Sprite* getPlayerPanel() const { return m_pLeftPanel; }
    engine::Sprite* getOpponentPanel() const { return m_pRightPanel; }
    engine::Sprite* getPlayerBody() const { return m_pPlayerBody; }
    engine::LabelAtlas* getGoldLabel() const { return m_pGoldLabel; }
    const screen::TaskBadge& getTaskBadge() const { return m_taskBadge; }
    // The computer's level under its panel; none in a game of two players.
    AxLevelChooser* getLevelChooser() const { return m_pLevelChooser; }

  private:
    engine::Sprite* addPanel(float x, bool player);
    void addStars(engine::Sprite* panel, int character);
    void step(int& character, int by);
    void stepOpponent(int by);
    void showRefusal(const char* key);
    void updateLocks();

    bool m_bTwoPlayers = false;
    int m_nPlayer = 0;
    int m_nOpponent = 0;
    int m_nUnlockedPlayer = 0;
    int m_nUnlockedOpponent = 0;
    engine::OwnerCallback m_callback;
    engine::Node* m_pTitleBar = nullptr;  // children (or their descendants)
    engine::Sprite* m_pPlayerBody = nullptr;
    engine::Sprite* m_pOpponentBody = nullptr;
    engine::Sprite* m_pPlayerSkill = nullptr;
    engine::Sprite* m_pOpponentSkill = nullptr;
    engine::Sprite* m_pPlayerLock = nullptr;
    engine::Sprite* m_pOpponentLock = nullptr;
    engine::Sprite* m_pLeftPanel = nullptr;
    engine::Sprite* m_pRightPanel = nullptr;
    engine::LabelAtlas* m_pGoldLabel = nullptr;
    AxLevelChooser* m_pLevelChooser = nullptr;
    screen::TaskBadge m_taskBadge;
    bool m_bLeaving = false;
};
