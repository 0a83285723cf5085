#pragma once

#include <string>

// What the game can ask of the platform around it (advertising, leaderboard, store page, analytics).
// Each call returns at once; a query answering false means "not available". This base class is the
// desktop build of the bridge: every query answers false and every action does nothing, so the game
// runs unchanged where no activity exists. Other builds override what they can serve.
class AxPlatformBridge {
  public:
    virtual ~AxPlatformBridge() = default;

    // A short name for the log ("desktop", "jni", "fake").
    virtual const char* name() const { return "desktop"; }

    virtual void hideBanner() {}
    virtual void showBanner(int /*placement*/, int /*position*/) {}
    virtual bool isExistVideoAd(int /*placement*/) { return false; }
    virtual void showVideoAd(int /*placement*/) {}
    virtual bool isExistOffer(int /*placement*/, int /*kind*/) { return false; }
    virtual void showOffer(int /*placement*/, int /*kind*/) {}
    virtual bool isExistMoreGame(int /*placement*/) { return false; }
    virtual void showMoreGame(int /*placement*/) {}
    virtual bool isExistNativeAd(int /*placement*/, int /*kind*/) { return false; }
    virtual void hideNativeAd() {}
    // The box is given as fractions of the window.
    virtual void showNativeAd(float /*x*/, float /*y*/, float /*width*/, float /*height*/,
                              int /*placement*/) {}
    virtual bool isExistIconRecommend() { return false; }
    virtual void hideIconRecommend() {}
    virtual void showIconRecommend(float /*x*/, float /*y*/, float /*width*/, float /*height*/,
                                   int /*placement*/) {}
    virtual bool isExistGiftAd(int /*placement*/) { return false; }
    virtual void showGiftAd(int /*placement*/) {}
    virtual void showRankList() {}
    virtual void submitScore(int /*score*/) {}
    virtual bool isExistInterstitial(int /*placement*/) { return false; }
    virtual void showInterstitial(bool /*flag*/, int /*phase*/, int /*placement*/, int /*extra*/) {}
    virtual void showGameReviews() {}
    // The phone's exit screen. On the desktop there is none: the back key on the home screen ends
    // the program, as the window's close button does.
    virtual void showExitAd();
    virtual void uploadEvent(const std::string& /*name*/, const std::string& /*value*/) {}
};
