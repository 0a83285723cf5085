#pragma once

#include "SDK/Cores/AxModalLayer.h"
#include "engine/ui/menu_item.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

// The pause panel over a match: resume, replay and return. Each button tells the owner (with this
// layer) and takes the layer away; the first press wins, so two quick taps are one choice. While it
// is shown the owner's back key is off and the layer's own is on: Escape, like P, resumes.
class AxGamePauseLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -129;

    static AxGamePauseLayer* create();
    AxGamePauseLayer();
    bool init() override;

    void setCallBack(engine::Ref* target, engine::SEL_MenuHandler onReturn, engine::SEL_MenuHandler onResume,
                     engine::SEL_MenuHandler onReplay);

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyPressed(engine::KeyCode key) override;

    void createMenu();
    void showAd();
    void showBanner();
    void hideBanner();
    void onClickRetuen(engine::Ref* obj);
    void onClickResume(engine::Ref* obj);
    void onClickReplay(engine::Ref* obj);
    void onClickOptions(engine::Ref* obj);

    bool hasNativeAd() const { return m_bNativeAd; }
    engine::Sprite* getPanel() const { return m_pPanel; }
    engine::Menu* getMenu() const { return m_pMenu; }

  private:
    void choose(engine::SEL_MenuHandler handler);
    void setParentKeypad(bool enabled);

    bool m_bNativeAd = false;
    engine::Ref* m_pTarget = nullptr;  // the owner, which outlives its pop-up
    engine::SEL_MenuHandler m_pfnReturn = nullptr;
    engine::SEL_MenuHandler m_pfnResume = nullptr;
    engine::SEL_MenuHandler m_pfnReplay = nullptr;
    engine::Sprite* m_pPanel = nullptr;
    engine::Menu* m_pMenu = nullptr;
    bool m_bChosen = false;
};
