/*
 * Stands in for the platform by logging each call, and plays back the two results that arrive
 * later: the sign-in and the watched video. Both are one-shot timers on the director's scheduler
 * that call AxGameCenter's static handlers, which post the notifications screens listen for. The
 * timers are registered under this object, so the destructor can cancel them together. The video
 * mode is static, so it can be set before a bridge exists and carries over to the next one.
 */
#include "SDK/Cores/AxFakePlatform.h"

#include "SDK/Cores/AxGameCenter.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"

namespace {

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// Queries log what was asked and answer yes.
bool yes(const char* what, int a = 0) {
    // Queries without a placement are logged with 0.
    engine::log("fake platform: %s(%d) -> yes", what, a);
    return true;
}

}  // namespace

AxFakePlatform::AxFakePlatform() {
    // The result comes from a later scheduler tick, not from inside the constructor, which may be
    // running while AxGameCenter::getInstance is still building its instance.
    scheduler()->scheduleOnce(
        this, "fake-sign-in", [](float) { AxGameCenter::onGameSignInSuccessed(true); }, kSignInDelay);
}

AxFakePlatform::~AxFakePlatform() {
    // Cancels a pending sign-in or video report, so neither arrives after the bridge is gone. At
    // shutdown the director may have gone first, and then there is nothing to cancel.
    if (engine::Director* director = engine::Director::peekInstance())
        director->getScheduler()->unscheduleAllForTarget(this);
}

void AxFakePlatform::hideBanner() {
    engine::log("fake platform: hideBanner");
}
void AxFakePlatform::showBanner(int placement, int position) {
    engine::log("fake platform: showBanner(%d, %d)", placement, position);
}
bool AxFakePlatform::isExistVideoAd(int placement) {
    return yes("isExistVideoAd", placement);
}
void AxFakePlatform::showVideoAd(int placement) {
    // The mode is read when the video is shown; changing it later does not affect reports already
    // scheduled. With kNever the call returns before any timer is set, so waiting screens hear
    // nothing.
    if (sm_videoReport == VideoReport::kNever) {
        engine::log("fake platform: showVideoAd(%d), never reported watched", placement);
        return;
    }
    engine::log("fake platform: showVideoAd(%d), watched in %.1f s", placement, kVideoDelay);
    // kOnce gives one report at 0.5 s, and kTwice adds another at 0.6 s. The second has its own
    // key so that it counts as a separate timer.
    scheduler()->scheduleOnce(
        this, "fake-video", [](float) { AxGameCenter::onGameVideoWatched(); }, kVideoDelay);
    if (sm_videoReport == VideoReport::kTwice)
        scheduler()->scheduleOnce(
            this, "fake-video-again", [](float) { AxGameCenter::onGameVideoWatched(); }, kVideoDelay + 0.1f);
}
// The kind is left unnamed because neither the answer nor the log line uses it.
bool AxFakePlatform::isExistOffer(int placement, int) {
    return yes("isExistOffer", placement);
}
// Unlike showVideoAd, this schedules nothing, so no result comes back to the game.
void AxFakePlatform::showOffer(int placement, int kind) {
    engine::log("fake platform: showOffer(%d, %d)", placement, kind);
}
bool AxFakePlatform::isExistMoreGame(int placement) {
    return yes("isExistMoreGame", placement);
}
void AxFakePlatform::showMoreGame(int placement) {
    engine::log("fake platform: showMoreGame(%d)", placement);
}
bool AxFakePlatform::isExistNativeAd(int placement, int) {
    return yes("isExistNativeAd", placement);
}
void AxFakePlatform::hideNativeAd() {
    engine::log("fake platform: hideNativeAd");
}
void AxFakePlatform::showNativeAd(float x, float y, float width, float height, int placement) {
    engine::log("fake platform: showNativeAd(%.2f, %.2f, %.2f, %.2f, %d)", x, y, width, height, placement);
}
bool AxFakePlatform::isExistIconRecommend() {
    return yes("isExistIconRecommend");
}
void AxFakePlatform::hideIconRecommend() {
    engine::log("fake platform: hideIconRecommend");
}
void AxFakePlatform::showIconRecommend(float x, float y, float width, float height, int placement) {
    engine::log("fake platform: showIconRecommend(%.2f, %.2f, %.2f, %.2f, %d)", x, y, width, height,
                placement);
}
bool AxFakePlatform::isExistGiftAd(int placement) {
    return yes("isExistGiftAd", placement);
}
void AxFakePlatform::showGiftAd(int placement) {
    engine::log("fake platform: showGiftAd(%d)", placement);
}
void AxFakePlatform::showRankList() {
    engine::log("fake platform: showRankList");
}
// The score is only logged and not kept, so showRankList has nothing to show from it.
void AxFakePlatform::submitScore(int score) {
    engine::log("fake platform: submitScore(%d)", score);
}
bool AxFakePlatform::isExistInterstitial(int placement) {
    return yes("isExistInterstitial", placement);
}
void AxFakePlatform::showInterstitial(bool flag, int phase, int placement, int extra) {
    // The flag is turned into 1 or 0 to match its %d.
    engine::log("fake platform: showInterstitial(%d, %d, %d, %d)", flag ? 1 : 0, phase, placement, extra);
}
void AxFakePlatform::showGameReviews() {
    engine::log("fake platform: showGameReviews");
}
void AxFakePlatform::showExitAd() {
    engine::log("fake platform: showExitAd");
}
void AxFakePlatform::uploadEvent(const std::string& name, const std::string& value) {
    // The log call takes printf-style arguments, so the strings must go in as C strings.
    engine::log("fake platform: uploadEvent(%s, %s)", name.c_str(), value.c_str());
}
