/*
 * Names the sprite sheets and sounds to preload, and puts the platform's native advertisement on
 * screen while loading runs. A loading screen takes its list from menuSheets and hands the names
 * to loadSheet one at a time, so it can draw in between. Nothing here remembers whether the
 * advertisement is up: the caller has to keep the result of showNativeAdIfAny.
 */
#include "Scenes/Loading/AxLoadingResources.h"

#include <array>

#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxInterNational.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite_frame_cache.h"

namespace loading {

namespace {

constexpr int kAdPlacement = 2;
constexpr int kNativeAdKind = 1;
// The advertisement's area: 668 design points wide, 320 : 217.
constexpr float kAdWidth = 668.f;
constexpr float kAdAspectW = 320.f;
constexpr float kAdAspectH = 217.f;

// Asked again on each call, so a list built later follows the name AxInterNational gives at that
// moment.
std::string commonSheet() {
    return "common/" + AxInterNational::instance()->getFileName("common");
}

constexpr std::array<const char*, 2> kMusic = {"sound/menu.mp3", "sound/game.mp3"};
// In the order the start-up loads them; the spike swing is listed twice and loaded once.
constexpr std::array<const char*, 26> kEffects = {
    "sound/score.ogg",        "sound/win.ogg",
    "sound/lose.ogg",         "sound/swing_normal.ogg",
    "sound/swing_spike.ogg",  "sound/normalClick.ogg",
    "sound/whistle.ogg",      "sound/dizzy.ogg",
    "sound/superClick.ogg",   "sound/superHit.ogg",
    "sound/equip.ogg",        "sound/choosePlayer.ogg",
    "sound/buyEquip.ogg",     "sound/startGame.ogg",
    "sound/screamFemale.ogg", "sound/screamMale.ogg",
    "sound/swing_spike.ogg",  "sound/jumpHit_Female.ogg",
    "sound/jumpHit_Male.ogg", "sound/full.ogg",
    "sound/next.ogg",         "sound/sound_shot_clear.ogg",
    "sound/HitNet.ogg",       "sound/coin_update1.ogg",
    "sound/turntable.ogg",    "sound/turntablerewards.ogg",
};

}  // namespace

std::vector<std::string> menuSheets() {
    return {commonSheet(),           "mainlayer/mainlayer",   "rolelayer/rolelayer",  "rolelayer/roleitems",
            "equiplayer/equiplayer", "equiplayer/equipitems", "equiplayer/showitems", "tasklayer/tasklayer"};
}

void loadSheet(const std::string& sheet) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist");
}

void preloadSounds() {
    AxAudioManager* audio = AxAudioManager::instance();
    for (const char* music : kMusic) audio->preloadBgMusic(music);
    for (const char* effect : kEffects) audio->preloadGameEffect(effect);
}

bool showNativeAdIfAny() {
    AxGameCenter* platform = AxGameCenter::getInstance();
    if (!platform->isExistNativeAd(kAdPlacement, kNativeAdKind)) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The box is passed as fractions of the window. In a window of 1336 by 906, w is 668 / 1336 =
    // 0.5 and h is 668 * 217 / 320 / 906, also about 0.5, so the box starts at 0.25 on both axes.
    const float w = kAdWidth / win.width;
    const float h = win.width * w * kAdAspectH / kAdAspectW / win.height;
    // Centred: the loading bar sits low, below the box.
    platform->showNativeAd((1.f - w) / 2.f, (1.f - h) / 2.f, w, h, kAdPlacement);
    platform->hideBanner();
    return true;
}

// AxLoadresScene::changeScene calls this even when no advertisement was shown, so both platform
// calls are then made without a matching showNativeAdIfAny.
void hideNativeAd() {
    AxGameCenter* platform = AxGameCenter::getInstance();
    platform->hideNativeAd();
    platform->showBanner(kAdPlacement, 0);
}

}  // namespace loading
