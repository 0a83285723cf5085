#pragma once

#include <functional>
#include <memory>
#include <string>

#include "SDK/Cores/AxPlatformBridge.h"
#include "engine/base/ref.h"

// The game's one way to the platform around it: advertising, the leaderboard, the store's rating page
// and analytics. Each call goes to the installed bridge and returns at once; queries answer false
// when the service is not available, so the game never waits on the platform.
//
// Which bridge: the one a platform build installs with `setBridgeFactory` (the JNI library does, for
// the Android activity), else the fake one when the program runs with --fake-platform, else the
// desktop bridge that serves nothing. Main thread only, except the `onGame...` callbacks.
class AxGameCenter : public engine::Ref {
  public:
    // Posted (with no object) by the callbacks below, on the main loop.
    static constexpr const char* kSignInSuccess = "signInSuccess";
    static constexpr const char* kVideoWatched = "watchedVedioAd";

    using BridgeFactory = std::function<std::unique_ptr<AxPlatformBridge>()>;

    static AxGameCenter* getInstance();
    static void releaseInstance();
    ~AxGameCenter() override;

    // The bridge the next instance is made with; an empty factory restores the default choice.
    static void setBridgeFactory(BridgeFactory factory);

    void hideBanner() { m_bridge->hideBanner(); }
    void showBanner(int placement, int position) { m_bridge->showBanner(placement, position); }
    bool isExistVideoAd(int placement) { return m_bridge->isExistVideoAd(placement); }
    void showVideoAd(int placement) { m_bridge->showVideoAd(placement); }
    bool isExistOffer(int placement, int kind) { return m_bridge->isExistOffer(placement, kind); }
    void showOffer(int placement, int kind) { m_bridge->showOffer(placement, kind); }
    bool isExistMoreGame(int placement) { return m_bridge->isExistMoreGame(placement); }
    void showMoreGame(int placement) { m_bridge->showMoreGame(placement); }
    bool isExistNativeAd(int placement, int kind) { return m_bridge->isExistNativeAd(placement, kind); }
    void hideNativeAd() { m_bridge->hideNativeAd(); }
    void showNativeAd(float x, float y, float width, float height, int placement) {
        m_bridge->showNativeAd(x, y, width, height, placement);
    }
    bool isExistIconRecommend() { return m_bridge->isExistIconRecommend(); }
    void hideIconRecommend() { m_bridge->hideIconRecommend(); }
    void showIconRecommend(float x, float y, float width, float height, int placement) {
        m_bridge->showIconRecommend(x, y, width, height, placement);
    }
    bool isExistGiftAd(int placement) { return m_bridge->isExistGiftAd(placement); }
    void showGiftAd(int placement) { m_bridge->showGiftAd(placement); }
    void showRankList() { m_bridge->showRankList(); }
    void submitScore(int score) { m_bridge->submitScore(score); }
    bool isExistInterstitial(int placement) { return m_bridge->isExistInterstitial(placement); }
    void showInterstitial(bool flag, int phase, int placement, int extra) {
        m_bridge->showInterstitial(flag, phase, placement, extra);
    }
    void showGameReviews() { m_bridge->showGameReviews(); }
    void showExitAd() { m_bridge->showExitAd(); }
    void uploadEvent(const std::string& name, const std::string& value) {
        m_bridge->uploadEvent(name, value);
    }

    // Matches won and lost since the app started (the match end paces its prompts with them).
    int getWinCount() const { return m_nWinCount; }
    void setWinCount(int count) { m_nWinCount = count; }
    int getLoseCount() const { return m_nLoseCount; }
    void setLoseCount(int count) { m_nLoseCount = count; }

    AxPlatformBridge& bridge() const { return *m_bridge; }

    // The platform's answers. They may arrive on any thread; observers hear them on the main loop.
    // Sign-in posts kSignInSuccess only when it succeeded; a watched video posts kVideoWatched.
    static void onGameSignInSuccessed(bool success);
    static void onGameVideoWatched();
    static void onGameTaskFinishReward() {}
    static void onGameIconClicked() {}

  private:
    explicit AxGameCenter(std::unique_ptr<AxPlatformBridge> bridge);

    std::unique_ptr<AxPlatformBridge> m_bridge;
    int m_nWinCount = 0;
    int m_nLoseCount = 0;

    static AxGameCenter* m_pInstance;
};
