#pragma once

#include "Match/AxResultData.h"
#include "SDK/Cores/AxModalLayer.h"
#include "SDK/Cores/AxNumber.h"

namespace engine {
class LabelAtlas;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The end of a match: won or lost, the rounds, the score and the coins the match paid, and the way
// on (the next match, or back to the role scene), and, when its match can be, watching it again.
// Showing it pays 75 to 99 coins, and any video or rating reward left for it rolls into the coin
// label.
class AxGameResultLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -129;

    static AxGameResultLayer* create(const AxResultData& data);
    // The same result shown again after its match was watched: the coins it paid shown, nothing
    // paid, counted or drawn again (no coins, no reward taken, the opponent not dressed anew).
    static AxGameResultLayer* createAgain(const AxResultData& data, int coinsPaid);
    explicit AxGameResultLayer(const AxResultData& data);
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void initLayer();
    void createLabel();
    // A match between two people: the winner named, the rounds, next and back; no score, no coins.
    void initTwoPlayerLayer();
    void addVersus();
    void createMenu();
    void showAd();
    void showBanner();
    void hideBanner();
    void updateVideoAdReward(float dt);
    void updateRateReward(float dt);
    void onClickBack(engine::Ref* obj);
    void onClickPlay(engine::Ref* obj);
    void onClickWatch(engine::Ref* obj);
    void gotoLoadresScene(float dt);
    void gotoLoadingScene(float dt);
    void gotoWatch(float dt);

    const AxResultData& getData() const { return m_data; }
    bool hasNativeAd() const { return m_bNativeAd; }
    // The coins this layer paid for the match itself.
    int getMatchCoins() const { return m_nMatchCoins; }
    engine::LabelAtlas* getScoreLabel() const { return m_pScoreLabel; }
    engine::LabelAtlas* getCoinLabel() const { return m_pCoinLabel; }
    engine::Sprite* getBackground() const { return m_pBackground; }
    engine::Menu* getMenu() const { return m_pMenu; }
    // The button that watches the match again, if its match can be.
    engine::MenuItemSprite* getWatchButton() const { return m_pWatchButton; }
    bool isShownAgain() const { return m_bAgain; }

  private:
    // The layout's x and y for a position, with the native advertisement taking the left side.
    engine::Vec2 place(float x, float y, float adX, float adY) const;
    void rollCoins(float dt);
    void leave(const char* sound, void (AxGameResultLayer::*go)(float));

    AxResultData m_data;
    bool m_bNativeAd = false;
    AxNumber m_scoreCounter;
    AxNumber m_coinCounter;
    int m_nMatchCoins = 0;
    engine::Sprite* m_pBackground = nullptr;  // children of the layer
    engine::LabelAtlas* m_pScoreLabel = nullptr;
    engine::LabelAtlas* m_pCoinLabel = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItemSprite* m_pWatchButton = nullptr;
    bool m_bLeaving = false;
    bool m_bAgain = false;
};
