// The two loading screens: what they load and drop, how the progress reads, and when they hand
// over to the next screen.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/TxEquipType.h"
#include "Match/AxGameScene.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Loading/AxLoadingScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

// Asks by the sheet's plist, so it tells whether the frames are registered, not whether a texture
// happens to be in memory.
bool sheetLoaded(int character) {
    return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
        "skillanims/skillanim" + std::to_string(character) + ".plist");
}

// Starts a loading screen straight through the director, without the taps that lead to it in the
// game, so each test picks its own kind of loading and the state it starts from.
class LoadingTest : public ShellFixture {
  protected:
    // The new scene comes up with a later frame, so step before looking for it.
    void run(engine::Scene* scene) { engine::Director::getInstance()->replaceScene(scene); }
    // The full loading into a match, as the shop's play button starts it.
    void playMatch() {
        // The limit of 200 frames leaves room for the longer wait when a native advertisement is
        // shown.
        run(AxLoadresScene::createScene(AxLoadingType::Match));
        ASSERT_TRUE(stepUntil([&] { return matchRunning(); }, 200));
    }
    bool matchRunning() const { return find<AxGameScene>() != nullptr; }
};

// The text jumps from 10% to 30%: the step in between is the purge, and 20% must never be seen.
TEST_F(LoadingTest, StartLoadingCountsTenStepsAndSkipsTheDisplayOfThePurge) {
    boot();
    std::vector<std::string> shown;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Looks at the text after each frame and keeps it only when it differs from the last
            // one, so the list holds the order of the changes however many frames each text stays
            // up.
            if (AxLoadresScene* loading = find<AxLoadresScene>()) {
                const std::string text = loading->getPercentText();
                if (shown.empty() || shown.back() != text) shown.push_back(text);
            }
            return find<AxHomeScene>() != nullptr;
        },
        200));
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "10%", "30%", "40%", "50%", "60%", "70%", "80%", "90%",
                                               "100%"}));
    // The start loading also preloads every sound once.
    const auto& calls = m_game->audio().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "preloadBackgroundMusic sound/menu.mp3"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "preloadEffect sound/turntablerewards.ogg"), 1);
}

// `sheets` is the size of the whole set: 11 shared ones plus one skill sheet for each different
// character. Two players of character 3 make 12, characters 0 and 4 make 13.
struct MatchSetCase {
    int player;
    int opponent;
    size_t sheets;
};

class MatchSet : public LoadingTest, public ::testing::WithParamInterface<MatchSetCase> {};

TEST_P(MatchSet, HoldsOneSkillSheetPerCharacterAndRecordsThem) {
    bootToHome();
    AxPublicData* data = AxPublicData::instance();
    data->setCheckedEquip(true, kEquipHero, GetParam().player);
    data->setCheckedEquip(false, kEquipHero, GetParam().opponent);
    // The screen is created but never run: the list of sheets and the record of both characters
    // must already be there once it exists.
    AxLoadresScene* loading = AxLoadresScene::create(AxLoadingType::Match);
    ASSERT_NE(loading, nullptr);
    const std::vector<std::string>& sheets = loading->getSheets();
    EXPECT_EQ(sheets.size(), GetParam().sheets);
    EXPECT_EQ(sheets.front(), "skillanims/skillanim" + std::to_string(GetParam().player));
    // Taking off the 11 shared sheets leaves the skill sheets, 1 or 2 of them. A sheet listed
    // twice for the same character would break this count.
    EXPECT_EQ(std::count_if(sheets.begin(), sheets.end(),
                            [](const std::string& s) { return s.rfind("skillanims/", 0) == 0; }),
              GetParam().sheets - 11);
    EXPECT_EQ(data->playerSkillSheet, GetParam().player);
    EXPECT_EQ(data->aiSkillSheet, GetParam().opponent);
}

INSTANTIATE_TEST_SUITE_P(Loading, MatchSet,
                         ::testing::Values(MatchSetCase{3, 3, 12}, MatchSetCase{0, 4, 13}));

// The fresh save plays character 0, hence its sheet. The halo frame stands for the match's own
// sheets and the help button for those of the menu.
TEST_F(LoadingTest, MatchLoadingLoadsTheSetAndStartsTheMatchOnTheNextFrame) {
    bootToHome();
    run(AxLoadresScene::createScene(AxLoadingType::Match));
    ASSERT_TRUE(stepUntil([&] { return matchRunning(); }, 120));
    EXPECT_TRUE(sheetLoaded(0));
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("halo0000.png"), nullptr);
    // The menu sheets went with the purge.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->findSpriteFrame("btn_help.png"), nullptr);
}

// A picture the screen left behind still holds: only a narrow frame drops it with the whole cache.
struct PurgeCase {
    // The size of the window's frame, and whether the held picture's texture is expected to leave
    // the cache.
    float width, height;
    bool dropped;
};

class Purge : public LoadingTest, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(Purge, ANarrowFramePurgesTheTexturesToo) {
    // The frame size is an option of the boot, so this test cannot use the plain way to the home
    // screen.
    testing_support::GameHarness::Options options;
    options.frameWidth = GetParam().width;
    options.frameHeight = GetParam().height;
    boot(options);
    ASSERT_TRUE(stepUntil([&] { return find<AxHomeScene>() != nullptr; }));
    // The sprite keeps its texture in use. Dropping only unused textures would therefore leave it
    // in the cache, and its absence shows that the whole cache was emptied.
    engine::RefPtr<engine::Sprite> held(engine::Sprite::create("axLoading.png"));
    ASSERT_TRUE(held);
    run(AxLoadresScene::createScene(AxLoadingType::Home));
    // Makes sure the loading screen is really up. Otherwise the wait below, for a home screen with
    // no loading screen, could be met at once by the old home screen.
    step();
    ASSERT_NE(find<AxLoadresScene>(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return find<AxLoadresScene>() == nullptr && find<AxHomeScene>(); }));
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("axLoading.png") == nullptr,
              GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(Loading, Purge,
                         ::testing::Values(PurgeCase{320.f, 240.f, true}, PurgeCase{1136.f, 640.f, false}));

// Follows the way back from a match to the role screen. The pause sheet's texture must be gone,
// and the total may end at most 7 above the match's, which leaves room for the menu's own textures
// but not for both sets piling up.
TEST_F(LoadingTest, UnusedSheetTexturesGoWithTheirFrames) {
    bootToHome();
    run(AxLoadresScene::createScene(AxLoadingType::Match));
    ASSERT_TRUE(stepUntil([&] { return matchRunning(); }, 120));
    const size_t inMatch = engine::TextureCache::getInstance()->count();
    run(AxLoadresScene::createScene(AxLoadingType::Role));
    ASSERT_TRUE(stepUntil([&] { return find<AxPlayerScene>() != nullptr; }, 120));
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("gamelayer/gamepause.png"), nullptr);
    EXPECT_LT(engine::TextureCache::getInstance()->count(), inMatch + 8);
}

// The short loading between matches: which skill sheets it drops and loads. `oldPlayer` and
// `oldAi` are the sheets the last match had; `player` and `ai` the next match's characters.
struct ShortLoadCase {
    // `loaded` lists the sheets that must be there after the short loading, whether kept or newly
    // read; `gone` lists those that must have been dropped.
    const char* name;
    int oldPlayer, oldAi;
    int player, ai;
    std::vector<int> loaded;
    std::vector<int> gone;
};

class ShortLoading : public LoadingTest, public ::testing::WithParamInterface<ShortLoadCase> {};

// The full loading sets the scene by loading the old pair and recording it. Only then are the
// characters changed, so the short loading has a real difference to work out between the recorded
// sheets and the new pair.
TEST_P(ShortLoading, SwapsOnlyTheSheetsTheNextMatchChanges) {
    const ShortLoadCase& c = GetParam();
    bootToHome();
    AxPublicData* data = AxPublicData::instance();
    data->setCheckedEquip(true, kEquipHero, c.oldPlayer);
    data->setCheckedEquip(false, kEquipHero, c.oldAi);
    run(AxLoadresScene::createScene(AxLoadingType::Match));
    ASSERT_TRUE(stepUntil([&] { return matchRunning(); }, 120));

    data->setCheckedEquip(true, kEquipHero, c.player);
    data->setCheckedEquip(false, kEquipHero, c.ai);
    run(AxLoadingScene::createScene());
    // Five frames in all, far fewer than the 50 ticks before the next match starts, so the sheets
    // are checked while the short loading is still up.
    step(2);
    ASSERT_NE(find<AxLoadingScene>(), nullptr);
    step(3);
    for (int sheet : c.loaded) EXPECT_TRUE(sheetLoaded(sheet)) << "sheet " << sheet;
    for (int sheet : c.gone) EXPECT_FALSE(sheetLoaded(sheet)) << "sheet " << sheet;
    // The record has to follow the swap, as the next short loading compares against it.
    EXPECT_EQ(data->playerSkillSheet, c.player);
    EXPECT_EQ(data->aiSkillSheet, c.ai);
    // The player's super hit finds its frames whatever changed.
    char frame[32];
    // The first frame of a character is its number times 100, padded to four digits: character 9
    // gives effect0900.png and character 0 gives effect0000.png.
    std::snprintf(frame, sizeof frame, "effect%04d.png", c.player * 100);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame), nullptr);
}

// The cases with 9 are the delicate ones: the sheet was loaded for the opponent and is now the
// player's, so it must survive while 8 is dropped. In "opponentBecomesPlayer" both sides end on
// sheet 3, which must be kept once while 0 goes.
INSTANTIATE_TEST_SUITE_P(
    Loading, ShortLoading,
    ::testing::Values(ShortLoadCase{"swap", 0, 1, 0, 2, {0, 2}, {1}},
                      ShortLoadCase{"keep", 0, 1, 0, 1, {0, 1}, {}},
                      ShortLoadCase{"same", 2, 2, 2, 2, {2}, {}},
                      ShortLoadCase{"opponentBecomesPlayer", 3, 0, 3, 3, {3}, {0}},
                      ShortLoadCase{"playerTakesBeatenNine", 8, 9, 9, 9, {9}, {8}},
                      ShortLoadCase{"playerTakesNineAgainstAnother", 8, 9, 9, 4, {9, 4}, {8}}),
    [](const ::testing::TestParamInfo<ShortLoadCase>& info) { return std::string(info.param.name); });

// After 1 + 48 frames the match must not be there yet, and after 2 more it must. A change to the
// length of the short loading has to be carried over into these counts.
TEST_F(LoadingTest, ShortLoadingStartsTheMatchAtTheFiftiethTick) {
    bootToHome();
    playMatch();
    run(AxLoadingScene::createScene());
    step();
    AxLoadingScene* loading = find<AxLoadingScene>();
    ASSERT_NE(loading, nullptr);
    step(48);
    EXPECT_FALSE(matchRunning());
    step(2);
    EXPECT_TRUE(matchRunning());
}

// With a native advertisement on screen the change waits so it can be seen: 1.5 s after the last
// sheet, 150 ticks for the short loading; the banner comes back when it goes.
TEST_F(LoadingTest, ANativeAdKeepsTheLoadingScreensUpLonger) {
    // The argument boots with the fake platform, whose log lines show the calls made for the
    // advertisement.
    bootToHome(true);
    run(AxLoadresScene::createScene(AxLoadingType::Role));
    step();
    AxLoadresScene* loading = find<AxLoadresScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isNativeAdShown());
    EXPECT_EQ(logged("fake platform: showNativeAd("), 1);
    // Counting starts when 100% appears. At 60 frames a second 1.5 s are 90 frames, so the role
    // screen must be missing after 85 and there within the next 10.
    ASSERT_TRUE(stepUntil([&] { return loading->getPercentText() == "100%"; }, 120));
    step(85);
    EXPECT_EQ(find<AxPlayerScene>(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return find<AxPlayerScene>() != nullptr; }, 10));
    EXPECT_GE(logged("fake platform: hideNativeAd"), 1);

    playMatch();
    run(AxLoadingScene::createScene());
    step();
    ASSERT_TRUE(find<AxLoadingScene>()->isNativeAdShown());
    // With the frame stepped above this makes 141, still short of the 150 ticks. The 15 that
    // follow reach past them.
    step(140);
    EXPECT_FALSE(matchRunning());
    ASSERT_TRUE(stepUntil([&] { return matchRunning(); }, 15));
}

// The bridge takes the box as (x, y, width, height, placement), fractions of the window from its
// lower left corner: an area 668 points wide at 320 : 217, inside the window and above the bar.
TEST_F(LoadingTest, TheNativeAdBoxIsGivenInTheBridgesOrderInsideTheWindowAboveTheBar) {
    bootToHome(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The order is needed: the full loading ends in a match, and the short one then starts from
    // that match.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full loading" : "short loading");
        // Cleared in each round so that the line found below belongs to this loading and not to
        // the one before.
        m_log.clear();
        run(full ? AxLoadresScene::createScene(AxLoadingType::Match) : AxLoadingScene::createScene());
        step();
        const std::vector<std::string> lines = m_log.lines();
        const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("fake platform: showNativeAd(") != std::string::npos;
        });
        ASSERT_NE(line, lines.end());
        float x = 0, y = 0, w = 0, h = 0;
        int placement = 0;
        // Reads the box back from the logged call. All five values must be found, or the checks
        // below would run on the zeros set above.
        ASSERT_EQ(std::sscanf(line->c_str() + line->find('('), "(%f, %f, %f, %f, %d)", &x, &y, &w, &h,
                              &placement),
                  5)
            << *line;
        EXPECT_EQ(placement, 2);
        // The fake platform logs two decimals.
        EXPECT_NEAR(w * win.width, 668.f, 0.005f * win.width);
        // Two decimals can be off by 0.005 of the window, which is the tolerance here. The
        // expected height is 668 * 217 / 320, about 453.
        EXPECT_NEAR(h * win.height, 668.f * 217.f / 320.f, 0.005f * win.height);
        EXPECT_GE(x, 0.f);
        // The small excess over 1 allows for float rounding in the sum when the box ends right at
        // the edge.
        EXPECT_LE(x + w, 1.0001f);
        EXPECT_NEAR(x + w / 2.f, 0.5f, 0.01f) << "centred across";
        EXPECT_LE(y + h, 1.0001f);
        if (full) {
            // Above the loading bar, which sits low on the screen.
            const float barTop = win.height * 0.1f + 24.f;
            // The box's y is a fraction from the bottom, so it is turned into points first. In a
            // window 640 high the bar's top is taken as 64 + 24 = 88.
            EXPECT_GE(y * win.height, barTop);
        } else {
            EXPECT_GE(y, 0.f);
        }
        // Waits for the match in both rounds, so the next loading does not cut into this one. The
        // limit covers the extra time the advertisement takes.
        ASSERT_TRUE(stepUntil([&] { return matchRunning(); }, 300));
    }
}

// The loading must go on to the match although one sheet of the set does not exist. The log has to
// name that sheet, and the halo frame shows that the shared ones were still loaded.
TEST_F(LoadingTest, AMissingSheetIsLoggedAndPassedOver) {
    expectMissingAssets();
    bootToHome();
    // A character beyond the ten has no skill sheet.
    AxPublicData::instance()->setCheckedEquip(false, kEquipHero, 12);
    run(AxLoadresScene::createScene(AxLoadingType::Match));
    ASSERT_TRUE(stepUntil([&] { return matchRunning(); }, 120));
    EXPECT_GE(logged("skillanims/skillanim12"), 1);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("halo0000.png"), nullptr);
}

}  // namespace
}  // namespace shell_test
