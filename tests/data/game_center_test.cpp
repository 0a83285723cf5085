// The desktop and fake builds of the platform bridge, and the callbacks' way to the main loop.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "SDK/Cores/AxGameCenter.h"
#include "Scenes/AxLaunchOptions.h"
#include "engine/core/notification_center.h"
#include "tests/support/engine_fixture.h"

namespace {

// Gives the fixture one identity to register its observers under, so that TearDown can remove them
// all in a single call; what is heard goes into the fixture's own vectors.
class Listener : public engine::Ref {
  public:
    Listener() = default;
};

// Each test starts from a new AxGameCenter with no bridge factory and the fake platform switched
// off. A test that wants the fake bridge sets the flag before its first getInstance().
class GameCenter : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AxGameCenter::releaseInstance();
        AxGameCenter::setBridgeFactory({});
        AxLaunchOptions::current().fakePlatform = false;
        for (const char* name : {AxGameCenter::kSignInSuccess, AxGameCenter::kVideoWatched}) {
            // The lambda copies the name pointer, so each observer records its own notification
            // after the loop has moved on. It also holds a bare this, so the observers must be
            // gone before the fixture is.
            engine::NotificationCenter::getInstance()->addObserver(
                &m_listener, name, [this, name](engine::Ref*) {
                    m_heard.push_back(name);
                    m_threads.push_back(std::this_thread::get_id());
                });
        }
    }
    void TearDown() override {
        // Observers go first, so nothing that happens during the rest of the teardown can still
        // write into the vectors.
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_listener);
        AxGameCenter::releaseInstance();
        // The launch options are shared by the whole process, so a flag left on would reach later
        // tests.
        AxLaunchOptions::current().fakePlatform = false;
        EngineFixture::TearDown();
    }

    // Every query of the bridge, as the game's callers ask them.
    std::vector<bool> askEverything() {
        AxGameCenter* c = AxGameCenter::getInstance();
        return {c->isExistVideoAd(2),     c->isExistOffer(2, 0),     c->isExistMoreGame(2),
                c->isExistNativeAd(2, 1), c->isExistIconRecommend(), c->isExistGiftAd(0),
                c->isExistInterstitial(3)};
    }
    // Leaves out showVideoAd(): the tests call it themselves, so that the steps they count start
    // from that call.
    void doEverything() {
        AxGameCenter* c = AxGameCenter::getInstance();
        c->hideBanner();
        c->showBanner(2, 0);
        c->showOffer(2, 0);
        c->showMoreGame(2);
        c->hideNativeAd();
        c->showNativeAd(0.1f, 0.2f, 0.3f, 0.4f, 2);
        c->hideIconRecommend();
        c->showIconRecommend(0.1f, 0.2f, 0.3f, 0.4f, 2);
        c->showGiftAd(0);
        c->showRankList();
        c->submitScore(100);
        c->showInterstitial(true, 1, 7, 0);
        c->showGameReviews();
        c->showExitAd();
        c->uploadEvent("taskitem_1000", "finish");
    }

    Listener m_listener;
    std::vector<std::string> m_heard;
    // Filled in step with m_heard: entry i is the thread on which notification i was delivered.
    std::vector<std::thread::id> m_threads;
};

TEST_F(GameCenter, DesktopAnswersNoAndDoesNothing) {
    EXPECT_STREQ(AxGameCenter::getInstance()->bridge().name(), "desktop");
    for (bool answer : askEverything()) EXPECT_FALSE(answer);
    doEverything();
    AxGameCenter::getInstance()->showVideoAd(2);
    // Far longer than the 81 steps within which the fake platform delivers both of its reports.
    step(600);
    EXPECT_TRUE(m_heard.empty()) << "no video is ever reported watched";
}

TEST_F(GameCenter, FakePlatformAnswersYesAndReportsAfterADelay) {
    AxLaunchOptions::current().fakePlatform = true;
    EXPECT_STREQ(AxGameCenter::getInstance()->bridge().name(), "fake");
    for (bool answer : askEverything()) EXPECT_TRUE(answer);
    doEverything();

    AxGameCenter::getInstance()->showVideoAd(2);
    step(1);
    EXPECT_TRUE(m_heard.empty()) << "the video takes a moment";
    step(40);  // past the video's half second
    // Comparing the whole list also checks what has not come yet: after 41 steps the sign-in must
    // still be outstanding, and after 81 it must stand behind the video.
    EXPECT_EQ(m_heard, std::vector<std::string>{"watchedVedioAd"});
    step(40);  // past the sign-in second
    EXPECT_EQ(m_heard, (std::vector<std::string>{"watchedVedioAd", "signInSuccess"}));
    step(120);
    EXPECT_EQ(m_heard.size(), 2u) << "each is reported once";
}

TEST_F(GameCenter, CountersStartAtZero) {
    AxGameCenter* c = AxGameCenter::getInstance();
    EXPECT_EQ(c->getWinCount(), 0);
    EXPECT_EQ(c->getLoseCount(), 0);
    // A non-zero value is needed here, or the zero read from the next instance would prove
    // nothing.
    c->setWinCount(2);
    AxGameCenter::releaseInstance();
    EXPECT_EQ(AxGameCenter::getInstance()->getWinCount(), 0) << "never saved";
}

TEST_F(GameCenter, CallbacksFromAnotherThreadArriveOnTheMainLoop) {
    std::thread platform([] {
        AxGameCenter::onGameSignInSuccessed(false);
        // Of these five calls only this one and the watched video lead to a name the fixture
        // observes; the failed sign-in and the last two must add nothing to the list.
        AxGameCenter::onGameSignInSuccessed(true);
        AxGameCenter::onGameVideoWatched();
        AxGameCenter::onGameTaskFinishReward();
        AxGameCenter::onGameIconClicked();
    });
    // Joining first means that all five callbacks have returned before the vectors are read, so
    // the empty list cannot be a matter of timing.
    platform.join();
    EXPECT_TRUE(m_heard.empty()) << "nothing is delivered on the platform's thread";
    step(1);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"signInSuccess", "watchedVedioAd"}));
    for (std::thread::id id : m_threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(GameCenter, FailedSignInPostsNothing) {
    AxGameCenter::onGameSignInSuccessed(false);
    // Gives a notification queued for the main loop its chance to arrive; without the step an
    // empty list would not rule one out.
    step(1);
    EXPECT_TRUE(m_heard.empty());
    AxGameCenter::onGameVideoWatched();
    EXPECT_EQ(m_heard, std::vector<std::string>{"watchedVedioAd"})
        << "on the main thread it is delivered at once";
}

}  // namespace
