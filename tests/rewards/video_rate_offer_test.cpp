// The video offer with the fake platform (countdown, lapse, a video watched, reported twice or
// never) and the rating offer. Each offer reports to its opener once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxFakePlatform.h"
#include "SDK/Cores/AxGameCenter.h"
#include "Scenes/Rewards/AxRateLayer.h"
#include "Scenes/Rewards/AxWatchVideoLayer.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/progress_timer.h"
#include "engine/platform/user_default.h"
#include "engine/ui/menu_item.h"
#include "tests/rewards/panel_fixture.h"

namespace rewards_tests {
namespace {

// Plays the opener of the two reward offers and checks what each reports to it. SetUp gives
// m_owner a react handler that copies the outcome into m_watched, pays the matching coins when it
// is positive, and removes the panel. The tests show a panel, tap it or let frames pass, then
// compare m_owner->calls, m_watched and the gold with what they were before. A higher call count
// with the gold unchanged is an offer that ended unpaid.
class Offers : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The opener of the match: removes the panel, pays what it reports, remembers it.
        m_owner->react = [this](engine::Ref* panel) {
            // The handler receives a plain Ref, so the cast tells the two offers apart. Whichever
            // it is, m_watched is overwritten, which for the rating offer makes it hold rated.
            if (auto* video = dynamic_cast<AxWatchVideoLayer*>(panel)) {
                m_watched = video->watched;
                if (video->watched) AxPayment::payVideoCoins();
            } else if (auto* rate = dynamic_cast<AxRateLayer*>(panel)) {
                m_watched = rate->rated;
                if (rate->rated) AxPayment::payRateCoins();
            }
            // Removal comes last, since the flags are read from the panel, which may not outlive
            // leaving its parent.
            static_cast<engine::Node*>(panel)->removeFromParentAndCleanup(true);
        };
        m_gold = goldOnDisk();
    }
    int observers() const {
        return engine::NotificationCenter::getInstance()->observerCount(AxGameCenter::kVideoWatched);
    }
    // Starts false, the same as after an unpaid report, so a false value proves something only
    // together with m_owner->calls.
    bool m_watched = false;
    int m_gold = 0;
};

TEST_F(Offers, TheCountdownShowsTheTimeLeftAndTheBarShrinksInStep) {
    AxWatchVideoLayer* offer = show(AxWatchVideoLayer::create());
    step(29);  // 30 frames of 1/60 s since the offer came up
    // Half a second of the five has passed: 5 - 0.5 = 4.5, and 4.5 / 5 * 100 = 90 percent for the
    // bar.
    EXPECT_NEAR(offer->getRemaining(), 4.5f, 1e-4);
    EXPECT_EQ(offer->getCountdownLabel()->getString(), "4.50");
    EXPECT_NEAR(offer->getBar()->getPercentage(), 90.f, 0.01f);
    seconds(2.f);
    char expected[16];
    // The expected text is built from the time left at this moment, so rounding that adds up over
    // the frames cannot set the label against a fixed literal.
    std::snprintf(expected, sizeof expected, "%.02f", offer->getRemaining());
    EXPECT_EQ(offer->getCountdownLabel()->getString(), expected);
    EXPECT_NEAR(offer->getBar()->getPercentage(), offer->getRemaining() / 5.f * 100.f, 0.01f);
}

TEST_F(Offers, ALapsedOfferReportsOnceUnwatchedAndTurnsTheButtonOff) {
    AxWatchVideoLayer* offer = show(AxWatchVideoLayer::create());
    engine::RefPtr<AxWatchVideoLayer> keep(offer);  // the opener removes it; look at it afterwards
    seconds(5.1f);
    EXPECT_EQ(m_owner->calls, 1);
    EXPECT_FALSE(m_watched);
    EXPECT_FALSE(offer->getWatchButton()->isEnabled()) << "no watching after the offer lapsed";
    EXPECT_EQ(offer->getRemaining(), 0.f);
    EXPECT_EQ(offer->getBar()->getPercentage(), 0.f);
    seconds(1.f);
    EXPECT_EQ(m_owner->calls, 1);
    EXPECT_EQ(goldOnDisk(), m_gold);
}

TEST_F(Offers, AWatchedVideoPaysOnceAQuarterSecondAfterItsReport) {
    const AxFakePlatform::VideoReport reports[] = {AxFakePlatform::VideoReport::kOnce,
                                                   AxFakePlatform::VideoReport::kTwice};
    for (const AxFakePlatform::VideoReport report : reports) {
        SCOPED_TRACE(report == AxFakePlatform::VideoReport::kOnce ? "reported once" : "reported twice");
        AxFakePlatform::setVideoReport(report);
        // Both rounds share one owner and one balance, so each is measured from its own start, not
        // from m_gold.
        const int calls = m_owner->calls, gold = goldOnDisk();
        AxWatchVideoLayer* offer = show(AxWatchVideoLayer::create());
        seconds(1.f);
        tap(offer->getWatchButton());
        EXPECT_TRUE(offer->isWaitingForVideo());
        const float frozen = offer->getRemaining();
        seconds(AxFakePlatform::kVideoDelay + 0.2f);  // reported, the quarter second not yet over
        EXPECT_EQ(offer->getRemaining(), frozen) << "the countdown stays where it stopped";
        EXPECT_EQ(m_owner->calls, calls);
        // Now 0.2 + 0.1 = 0.3 s after the report, past the 0.25 s wait, so the opener must have
        // been told.
        seconds(0.1f);
        EXPECT_EQ(m_owner->calls, calls + 1);
        EXPECT_TRUE(m_watched);
        seconds(1.f);
        EXPECT_EQ(m_owner->calls, calls + 1);
        EXPECT_EQ(goldOnDisk(), gold + AxPayment::kVideoCoins);
        EXPECT_EQ(observers(), 0);
    }
}

TEST_F(Offers, PressingWatchTwiceObservesOnceAndPaysOnce) {
    AxWatchVideoLayer* offer = show(AxWatchVideoLayer::create());
    tap(offer->getWatchButton());
    tap(offer->getWatchButton());
    EXPECT_EQ(observers(), 1);
    seconds(2.f);
    EXPECT_EQ(m_owner->calls, 1);
    EXPECT_EQ(goldOnDisk(), m_gold + AxPayment::kVideoCoins);
}

TEST_F(Offers, AVideoThatNeverReportsBackEndsUnwatchedOnTheBackKey) {
    AxFakePlatform::setVideoReport(AxFakePlatform::VideoReport::kNever);
    AxWatchVideoLayer* offer = show(AxWatchVideoLayer::create());
    tap(offer->getWatchButton());
    // Twice the five seconds an offer lasts, so a countdown still running would have lapsed.
    seconds(10.f);
    EXPECT_EQ(m_owner->calls, 0) << "waiting, the countdown frozen";
    pressBack();
    EXPECT_EQ(m_owner->calls, 1);
    EXPECT_FALSE(m_watched);
    EXPECT_EQ(observers(), 0);
    // A report arriving after all pays nothing.
    AxGameCenter::onGameVideoWatched();
    seconds(1.f);
    pressBack();
    EXPECT_EQ(m_owner->calls, 1);
    EXPECT_EQ(goldOnDisk(), m_gold);
}

TEST_F(Offers, RatingPaysWhenRateIsPressedAndClosingPaysNothing) {
    AxRateLayer* close = show(AxRateLayer::create());
    tap(close->getCloseButton());
    EXPECT_EQ(m_owner->calls, 1);
    EXPECT_FALSE(m_watched);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(settings::kClickRateButton.name))
        << "closing leaves the key as it was";
    EXPECT_EQ(goldOnDisk(), m_gold);

    AxRateLayer* rate = show(AxRateLayer::create());
    tap(rate->getRateButton());
    EXPECT_EQ(m_owner->calls, 2);
    EXPECT_TRUE(m_watched);
    EXPECT_TRUE(settings::get(settings::kClickRateButton));
    EXPECT_TRUE(m_log.contains("showGameReviews"));
    // Measured from the balance at SetUp, across both panels: the closed one must have added
    // nothing for this sum to hold.
    EXPECT_EQ(goldOnDisk(), m_gold + AxPayment::kRateCoins);
}

}  // namespace
}  // namespace rewards_tests
