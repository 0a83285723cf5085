/*
 * Starts the game through GameHarness and checks what a launch sets up and how going to the
 * background, coming back and closing change it. A harness launches the app when it is built and
 * closes it when it goes out of scope, so tests that look at the state after closing put it in an
 * inner block. What they check sits in shared singletons such as Director, the settings and the
 * audio manager. Only the design size test needs no harness, because it calls a function that
 * takes just an aspect ratio.
 */
#include <gtest/gtest.h>

#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxInterNational.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

struct AspectCase {
    float aspect;
    float width, height;
};

TEST(DesignResolution, EachScreenShapeGetsTheFirstSizeWideEnough) {
    const AspectCase cases[] = {
        {1024.f / 768.f, 1024, 768},  // 4:3
        {1.34f, 1024, 768},           // inside the 0.01 tolerance
        {1.3434f, 960, 640},          // just beyond it
        {1.5f, 960, 640},             // 3:2
        {1.6f, 1066, 640},            // 16:10
        {16.f / 9.f, 1136, 640},      // 16:9
        {2.2f, 1136, 640},            // wider than every size: the widest
        {1.0f, 1024, 768},            // narrower than every size: the first
    };
    // The limit lies between two rows: 4:3 is 1.3333, so 1.34 is 0.0067 above it and keeps
    // 1024x768, while 1.3434 is 0.0101 above it and moves on to 960x640.
    for (const AspectCase& c : cases) {
        const engine::Size s = AppDelegate::designResolutionForAspect(c.aspect);
        EXPECT_EQ(s.width, c.width) << c.aspect;
        EXPECT_EQ(s.height, c.height) << c.aspect;
    }
}

TEST(AppLaunch, TheViewIsFittedShowAllToTheDesignSizeOfTheScreen) {
    GameHarness::Options o;
    o.frameWidth = 2048;
    o.frameHeight = 1536;
    GameHarness game(o);
    ASSERT_TRUE(game.launched());
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDesignResolutionSize().width, 1024);
    EXPECT_EQ(view->getDesignResolutionSize().height, 768);
    // 2048/1024 and 1536/768 both give 2, so the view fills the frame with no bars on either axis.
    EXPECT_FLOAT_EQ(view->getScale(), 2.f);
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 0.016666666666666666);
    EXPECT_FALSE(engine::Director::getInstance()->isDisplayStats());
}

TEST(AppLaunch, ChineseDevicesReadTheChineseFilesAndEveryOtherLanguageTheEnglishOnes) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh", "cn_"}, {"zh_TW", "cn_"}, {"en", "en_"}, {"fr", "en_"}, {"ja", "en_"}, {"xx", "en_"},
    };
    for (const auto& [language, head] : cases) {
        // The language is an option of the harness, so each row needs a launch of its own.
        GameHarness::Options o;
        o.language = language;
        GameHarness game(o);
        ASSERT_TRUE(game.launched());
        EXPECT_EQ(AxInterNational::instance()->getFileHead(), head) << language;
    }
}

TEST(AppLaunch, TheFirstSceneRunsAfterTheFirstFrame) {
    GameHarness game;
    // Launching does not yet make a scene the running one; the first step does.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    game.step();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST(AppLaunch, PerLaunchSettingsAreResetAndTheChartboostFlagFollowsNewcomerStatus) {
    testing_support::TempDir save;
    GameHarness::Options o;
    o.dataDir = save.str();
    {
        GameHarness fresh(o);
        // The fallback passed here is the opposite of the expected value, so a key that was never
        // written fails the test. The checks after the second launch do the same with false and
        // -1.
        EXPECT_FALSE(settings::get(settings::kShowChartboost, true));
        EXPECT_EQ(settings::get(settings::kVideoRewardCoin), 0);
        // The first match clears "isNewer"; rewards are pending when the app is closed.
        settings::set(settings::kIsNewer, false);
        settings::set(settings::kVideoRewardCoin, 100);
        settings::set(settings::kRateRewardCoin, 1000);
        // Puts 100 and 1000 in the save, so that the zeros read after the second launch come from
        // a reset and not from values that were lost.
        settings::flush();
    }
    GameHarness again(o);
    EXPECT_TRUE(settings::get(settings::kShowChartboost, false));
    EXPECT_EQ(settings::get(settings::kVideoRewardCoin, -1), 0);
    EXPECT_EQ(settings::get(settings::kRateRewardCoin, -1), 0);
}

TEST(AppLifecycle, BackgroundStopsFramesAndSoundAndForegroundBringsBackOnlyTheMusic) {
    GameHarness game;
    game.step();
    AxAudioManager::instance()->playBgMusic("sound/menu.mp3");
    // Drops the calls made by starting the track, leaving just those of the change to the
    // background.
    game.audio().clearCalls();

    game.app().enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(game.audio().calls(), (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects"}));
    game.audio().clearCalls();

    game.app().enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // The paused track goes on where it was, still looping.
    EXPECT_EQ(game.audio().calls(), (std::vector<std::string>{"resumeBackgroundMusic"}));
    EXPECT_EQ(game.audio().currentMusic(), "sound/menu.mp3");
    EXPECT_TRUE(game.audio().isMusicLooping());
    EXPECT_TRUE(game.audio().isBackgroundMusicPlaying());
}

TEST(AppLifecycle, ClosingTheAppReleasesTheServices) {
    {
        GameHarness game;
        AxInterNational::instance()->setFileHead("cn_");
        AxAudioManager::instance();
    }
    // Asking again after the release builds a new object, whose head is empty; had the old one
    // survived, this would read "cn_".
    EXPECT_EQ(AxInterNational::instance()->getFileHead(), "");
    // The check above created an instance after the harness had gone, so it is released by hand.
    AxInterNational::releaseInstance();
}

}  // namespace
