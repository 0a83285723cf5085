#pragma once

#include "Scenes/Rewards/AxRewardPanel.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class ProgressTimer;
}  // namespace engine

// The rewarded-video offer after a lost match: a 5-second countdown, then the offer lapses. Pressing
// watch freezes the countdown and asks the platform for a video; when it reports the video watched
// (`watched` true) the opener's handler runs 0.25 s later. The handler runs once per panel: with
// `watched` false when the offer lapsed or the player turned it down with the back key (the only
// way out while a video never reports back).
class AxWatchVideoLayer : public AxRewardPanel {
  public:
    static constexpr float kOfferSeconds = 5.f;
    static constexpr float kReportDelay = 0.25f;

    static AxWatchVideoLayer* create();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;

    void onClickWatch(engine::Ref* sender);
    // "watchedVedioAd" arrived.
    void cbClickWatch(engine::Ref* sender);
    void callbackWatch(float dt);

    bool watched = false;

    float getRemaining() const { return m_fRemaining; }
    bool isWaitingForVideo() const { return m_bWaiting; }
    engine::LabelTTF* getCountdownLabel() const { return m_pLabel; }
    engine::ProgressTimer* getBar() const { return m_pBar; }
    engine::MenuItemSprite* getWatchButton() const { return m_pWatchButton; }
    engine::Sprite* getBackground() const { return m_pBackground; }

    AxWatchVideoLayer() = default;

  private:
    void build() override;
    void stopObserving();
    // The offer ends unwatched: the countdown at 0 and the button off, then the opener is told.
    void lapse();

    float m_fRemaining = kOfferSeconds;
    char m_szText[100] = {};
    bool m_bWaiting = false;  // observing "watchedVedioAd"
    engine::Sprite* m_pBackground = nullptr;
    engine::LabelTTF* m_pLabel = nullptr;
    engine::ProgressTimer* m_pBar = nullptr;
    engine::MenuItemSprite* m_pWatchButton = nullptr;
};
