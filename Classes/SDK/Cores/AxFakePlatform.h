#pragma once

#include "SDK/Cores/AxPlatformBridge.h"

// A stand-in for the activity, for trying the advertising, video, gift and rating flows on the
// desktop (--fake-platform): every query answers yes, every action is logged, a video reports itself
// watched shortly after it was shown, and the player signs in shortly after start. The delays run on
// the engine's scheduler, so a headless run stays a function of its ticks.
class AxFakePlatform : public AxPlatformBridge {
  public:
    static constexpr float kSignInDelay = 1.0f;
    static constexpr float kVideoDelay = 0.5f;

    // What a shown video reports back, for tests: watched once (the default), never, or twice.
    enum class VideoReport { kOnce, kNever, kTwice };
    static void setVideoReport(VideoReport report) { sm_videoReport = report; }
    static VideoReport videoReport() { return sm_videoReport; }

    AxFakePlatform();
    ~AxFakePlatform() override;

    const char* name() const override { return "fake"; }

    void hideBanner() override;
    void showBanner(int placement, int position) override;
    bool isExistVideoAd(int placement) override;
    void showVideoAd(int placement) override;
    bool isExistOffer(int placement, int kind) override;
    void showOffer(int placement, int kind) override;
    bool isExistMoreGame(int placement) override;
    void showMoreGame(int placement) override;
    bool isExistNativeAd(int placement, int kind) override;
    void hideNativeAd() override;
    void showNativeAd(float x, float y, float width, float height, int placement) override;
    bool isExistIconRecommend() override;
    void hideIconRecommend() override;
    void showIconRecommend(float x, float y, float width, float height, int placement) override;
    bool isExistGiftAd(int placement) override;
    void showGiftAd(int placement) override;
    void showRankList() override;
    void submitScore(int score) override;
    bool isExistInterstitial(int placement) override;
    void showInterstitial(bool flag, int phase, int placement, int extra) override;
    void showGameReviews() override;
    void showExitAd() override;
    void uploadEvent(const std::string& name, const std::string& value) override;

  private:
    static inline VideoReport sm_videoReport = VideoReport::kOnce;
};
