#pragma once

#include <string>

#include "engine/nodes/layer.h"

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

// A small owner for trying the reward panels in the window (--panel NAME, see the README): a plain
// backdrop with the gold balance and one button per panel. It loads the sheets the panels draw from,
// as the loading scenes do for the game, opens each panel the way its opener in the game does and
// pays what that opener pays, so every flow can be tried from start to finish.
class AxPanelSampleLayer : public engine::Layer {
  public:
    // Pop-ups sit above the scene's own nodes, with the tags the match gives them.
    static constexpr int kPanelZOrder = 2000;

    // The scene, with the panel `panel` (a name of panel_names) opened at once; "" opens none.
    static engine::Scene* createScene(const std::string& panel);
    static AxPanelSampleLayer* create();
    bool init() override;

    // Opens a panel by name; false for an unknown name.
    bool openPanel(const std::string& name);

    void onClickOpen(engine::Ref* sender);
    void callbackGetTaskRewards(engine::Ref* board);
    void callbackGetTurntableRewards(engine::Ref* panel);
    void callbackClickOpenGiftBox(engine::Ref* panel);
    void cbWatchedVideoAd(engine::Ref* panel);
    void cbShowRateGuideLayer(engine::Ref* panel);

    AxPanelSampleLayer() = default;

  private:
    static void loadSheets();
    void showGold();
    void say(const std::string& text);

    engine::LabelTTF* m_pGold = nullptr;
    engine::LabelTTF* m_pNote = nullptr;
};
