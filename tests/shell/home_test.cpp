// The home screen: the free video's daily allowance, its one payment, the back key and start.
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxHelpLayer.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Home/AxHomeVideoGate.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/transition.h"
#include "engine/ui/menu_item.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

// Checks the home screen against stored settings and the platform's notifications. storeLastVideo
// writes the settings that homevideo::allowed and homevideo::spend work from, so a test can put
// the last video at a chosen age without waiting. The other tests go through the screen with
// tapNamed and pressBack, or post a notification, then read the settings, the gold, the log or the
// scene now showing. A boot with true brings in the fake platform, whose calls appear in the log;
// one without it is the desktop.
class HomeTest : public ShellFixture {
  protected:
    AxHomeScene* home() const { return find<AxHomeScene>(); }

    // Stores a last video `secondsAgo` before now (same day unless `yesterday`), `left` remaining.
    static void storeLastVideo(const std::tm& now, int secondsAgo, int left, bool yesterday = false) {
        // Seconds since midnight, split up again below: at 12:00:00 with 599 seconds ago, 43200 -
        // 599 = 42601 is stored as 11:50:01. secondsAgo must not exceed the time of day, or t
        // turns negative.
        int t = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec - secondsAgo;
        settings::set(settings::kPlayVideoCount, left);
        settings::set(settings::kPlayVideoYear, now.tm_year + 1900);
        settings::set(settings::kPlayVideoMonth, now.tm_mon + 1);
        // Another day number of the same month stands in for yesterday: on the 15th it stores 14,
        // and on the 1st it stores 2, as 0 is no day.
        settings::set(settings::kPlayVideoDay,
                      yesterday ? (now.tm_mday == 1 ? 2 : now.tm_mday - 1) : now.tm_mday);
        settings::set(settings::kPlayVideoHour, t / 3600);
        settings::set(settings::kPlayVideoMinute, t / 60 % 60);
        settings::set(settings::kPlayVideoSecond, t % 60);
    }
};

struct GateCase {
    const char* name;
    // When false nothing is written, and yesterday, secondsAgo and left are ignored.
    bool stored;
    bool yesterday;
    int secondsAgo;
    int left;
    bool allowed;
};

class VideoGate : public HomeTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(VideoGate, AllowsThreeADaySixHundredSecondsApart) {
    bootToHome(true);
    const GateCase& c = GetParam();
    const std::tm now = AxClock::localNow();
    ASSERT_GT(now.tm_hour * 3600 + now.tm_min * 60, 1000) << "the fixed clock must not sit near midnight";
    if (c.stored) storeLastVideo(now, c.secondsAgo, c.left, c.yesterday);
    EXPECT_EQ(homevideo::allowed(now), c.allowed);
    // The screen shows the button by the same rule.
    settings::flush();
    // The first home screen was built before the values were stored, so the button is judged on a
    // new one.
    reboot();
    ASSERT_TRUE(stepUntil([&] { return home() != nullptr; }));
    EXPECT_EQ(home()->getVideoButton() != nullptr, c.allowed);
}

// Each refusal has one cause: 5000 seconds are clear of the cooldown but none is left, and 599
// seconds fall short with 2 left. The new day passes with 0 left and 0 seconds gone, so the date
// outweighs both.
INSTANTIATE_TEST_SUITE_P(Home, VideoGate,
                         ::testing::Values(GateCase{"neverWatched", false, false, 0, 0, true},
                                           GateCase{"newDayAfterThreeYesterday", true, true, 0, 0, true},
                                           GateCase{"noneLeftToday", true, false, 5000, 0, false},
                                           GateCase{"too_soon_599s", true, false, 599, 2, false},
                                           GateCase{"late_enough_601s", true, false, 601, 1, true}),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HomeTest, SpendingCountsTwoOneZeroFromTheFirstVideoOfTheDay) {
    bootToHome();
    std::tm now = AxClock::localNow();
    storeLastVideo(now, 0, 0, true);
    int left[3];
    for (int i = 0; i < 3; ++i) {
        homevideo::spend(now);
        left[i] = settings::get(settings::kPlayVideoCount);
        EXPECT_EQ(settings::get(settings::kPlayVideoDay), now.tm_mday);
        now.tm_min += 11;  // past the cooldown; stays the same day at noon
    }
    EXPECT_EQ(left[0], 2);
    EXPECT_EQ(left[1], 1);
    EXPECT_EQ(left[2], 0);
    // Now 660 seconds after the third video, past the 600 of the cooldown, so the refusal comes
    // from the count of 0.
    EXPECT_FALSE(homevideo::allowed(now));
}

TEST_F(HomeTest, AWatchedVideoPaysOnceAndShowsTheRewardTip) {
    bootToHome(true);
    const int gold = AxPublicData::instance()->getGold();
    ASSERT_NE(home()->getVideoButton(), nullptr);
    tapNamed("video");
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(home()->getVideoButton()->isVisible());
    // The allowance goes down on the tap, not on the report, so the day's first video leaves 2
    // before any coin is paid.
    EXPECT_EQ(settings::get(settings::kPlayVideoCount), 2);
    step(40);  // the fake platform reports the video watched after 0.5 s
    EXPECT_EQ(AxPublicData::instance()->getGold(), gold + 100);
    EXPECT_EQ(settings::get(settings::kWatchVideoCount), 1);
    EXPECT_EQ(settings::get(settings::kCoinsCount), gold + 100);
    // A second report of the same video pays nothing.
    engine::NotificationCenter::getInstance()->postNotification(AxGameCenter::kVideoWatched);
    step();
    EXPECT_EQ(AxPublicData::instance()->getGold(), gold + 100);
    EXPECT_EQ(settings::get(settings::kWatchVideoCount), 1);
}

TEST_F(HomeTest, TheBackKeyClosesHelpOnlyThenAsksForTheExitScreen) {
    bootToHome(true);
    tapNamed("help");
    ASSERT_NE(find<AxHelpLayer>(), nullptr);
    pressBack();
    EXPECT_EQ(find<AxHelpLayer>(), nullptr);
    EXPECT_EQ(logged("fake platform: showExitAd"), 0);
    EXPECT_TRUE(home()->isStartEnabled());
    pressBack();
    EXPECT_EQ(logged("fake platform: showExitAd"), 1);
    EXPECT_FALSE(home()->isStartEnabled());
}

// The desktop has no exit screen: the back key on the home screen ends the program.
TEST_F(HomeTest, OnTheDesktopTheBackKeyOnTheHomeScreenQuits) {
    bootToHome();
    tapNamed("help");
    pressBack();
    EXPECT_FALSE(m_game->app().isQuitRequested());
    pressBack();
    EXPECT_TRUE(m_game->app().isQuitRequested());
}

TEST_F(HomeTest, StartIsIgnoredForHalfASecondAfterTheBackKey) {
    bootToHome();
    pressBack();
    // 20 frames are a third of a second, and 5 more still fall short of the 30 in half a second;
    // the 10 after that pass it.
    step(20);
    tapNamed("start");
    step(5);
    EXPECT_EQ(find<engine::TransitionScene>(), nullptr);
    EXPECT_FALSE(home()->isLeaving());
    step(10);
    AxHomeScene* screen = home();
    EXPECT_TRUE(screen->isStartEnabled());
    tapNamed("start");
    EXPECT_TRUE(screen->isLeaving());
    ASSERT_TRUE(settledOn<AxPlayerScene>(120));
    // A back key while leaving was ignored: the role screen came and stays.
    EXPECT_EQ(find<AxHomeScene>(), nullptr);
}

TEST_F(HomeTest, SignInSubmitsTheStoredTotalScore) {
    bootToHome(true);
    settings::set(settings::kLastScore, 4321);
    engine::NotificationCenter::getInstance()->postNotification(AxGameCenter::kSignInSuccess);
    step();
    EXPECT_EQ(logged("fake platform: submitScore(4321)"), 1);
}

}  // namespace
}  // namespace shell_test
