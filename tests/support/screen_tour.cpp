/*
 * Drives the running game through its screens in a fixed order, and turns the textures a frame
 * used into readable names. The tour swaps scenes through the director, lets waitFor call the
 * caller's frame callback until the wanted screen is on, then hands over to stop, which draws that
 * screen's own frames. The tutorial, pause and result stops all act on one match scene, so their
 * order matters.
 */
#include "tests/support/screen_tour.h"

#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Rewards/AxPanelSampleLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/texture_cache.h"
#include "tests/support/screen_on_stage.h"

namespace testing_support {

bool tourScreens(const std::function<void()>& frame, const std::function<void(const TourStop&)>& stop,
                 std::string& why) {
    auto fail = [&](const char* what) {
        why = what;
        return false;
    };
    engine::Director* director = engine::Director::getInstance();
    stop({"1_loading", 1, false});
    if (!waitFor<AxHomeScene>(frame, 900)) return fail("no home screen");
    stop({"2_home", 60, false});
    director->replaceScene(AxPlayerScene::createScene());
    AxPlayerScene* role = waitFor<AxPlayerScene>(frame, 900);
    if (!role) return fail("no role scene");
    stop({"3_role", 60, false});
    role->cbClickRoleLayerNext(nullptr);
    stop({"4_shop", 60, false});
    director->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
    stop({"5_match_loading", 1, false});
    AxGameScene* match = waitFor<AxGameScene>(frame, 900);
    if (!match) return fail("no match");
    stop({"6_match_tutorial", 900, true});
    match->openPauseLayer();
    stop({"7_pause", 30, false});
    match->callbackClickPauseResume(nullptr);
    frame();
    match->setGameOver(true);
    // Ends as soon as the result layer exists, or after 600 frames; the check below tells the two
    // apart.
    for (int i = 0; i < 600 && !match->getChildByTag(AxGameScene::kTagResult); ++i) frame();
    if (!match->getChildByTag(AxGameScene::kTagResult)) return fail("no result layer");
    stop({"8_result", 60, false});
    // A match of a player who has had the tutorial and the first tips: a stretch of play, a super hit
    // or two, as most matches are.
    settings::set(settings::kTutorial, false);
    settings::set(settings::kFirstPlay, false);
    director->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
    // Right after replaceScene the first match can still be on stage. waitFor also wants no
    // pending scene change, so it doesn't take the old match for the new one; the panels below,
    // all of one type, rely on this too.
    if (!waitFor<AxGameScene>(frame, 900)) return fail("no second match");
    stop({"8_match", 1800, true});
    for (const char* panel : {"tasks", "wheel", "giftbox", "video", "rate"}) {
        director->replaceScene(AxPanelSampleLayer::createScene(panel));
        if (!waitFor<AxPanelSampleLayer>(frame, 900)) return fail("no panel sample");
        stop({std::string("9_panel_") + panel, 60, false});
    }
    return true;
}

std::string drawnTextureNames(const std::vector<unsigned>& textures) {
    std::string names;
    for (unsigned texture : textures) {
        std::string key = texture ? engine::TextureCache::getInstance()->keyOfName(texture) : "(none)";
        // Drops everything through the last "/assets/" (8 characters): "x/assets/gamelayer/a.png"
        // becomes "gamelayer/a.png". A key without it stays whole.
        if (const size_t at = key.rfind("/assets/"); at != std::string::npos) key.erase(0, at + 8);
        names += (names.empty() ? "" : " ") + (key.empty() ? std::string("(made)") : key);
    }
    return names;
}

}  // namespace testing_support
