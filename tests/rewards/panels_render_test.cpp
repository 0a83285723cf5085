// The reward panels drawn by the sdl backend (under Xvfb): the board, the wheel at rest and on a
// prize, the gift box closed and open on a prize, the video offer mid-countdown and the rating offer.
// Each picture is checked at known points and kept as <build>/render/rewards_<name>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Match/AxBotPress.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxFakePlatform.h"
#include "SDK/Cores/AxGameCenter.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "Scenes/Rewards/AxPanelSampleLayer.h"
#include "Scenes/Rewards/AxRateLayer.h"
#include "Scenes/Rewards/AxTaskItemLayer.h"
#include "Scenes/Rewards/AxTaskLayer.h"
#include "Scenes/Rewards/AxWatchVideoLayer.h"
#include "engine/backend/sdl/gl_texture_store.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/director.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/menu_item.h"
#include "render_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace rewards_render {
namespace {

// Channels are ints, so differences and sums cannot wrap as bytes would. spread() tells colour
// from grey: {90, 90, 90} gives 0, {200, 90, 40} gives 160, however bright either is.
struct Rgb {
    int r, g, b;
    int spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    int sum() const { return r + g + b; }
};

class PanelsRender : public ::testing::Test {
  protected:
    // The clock, the fake platform, the writable folder and the language are all set before
    // startEmbedded(), so the app's start already runs with them.
    void SetUp() override {
        testing_support::resetEngine();
        AxClock::fix(AxClock::kSeededStart);
        AxGameCenter::releaseInstance();
        AxGameCenter::setBridgeFactory([] { return std::make_unique<AxFakePlatform>(); });
        engine::FileUtils::getInstance()->setWritablePath(m_data.str());
        engine::FileUtils::getInstance()->addSearchPath(testing_support::assetDir());
        m_app = std::make_unique<AppDelegate>();
        m_app->setLanguageOverride("en");
        m_opened = m_app->startEmbedded(std::make_unique<engine::SdlBackend>());
        // Without a window m_sample stays null, and show() would dereference it. Each test
        // therefore begins with OPEN_WINDOW_OR_SKIP(m_opened), before it shows a panel.
        if (!m_opened) return;
        engine::Scene* scene = AxPanelSampleLayer::createScene("");
        // The cast is unchecked: it relies on the sample layer being the first child of the scene
        // that createScene() returns.
        m_sample = static_cast<AxPanelSampleLayer*>(scene->getChildren().front());
        engine::Director::getInstance()->replaceScene(scene);
        step(2);
    }
    // The log is checked while the app still exists, so a picture missing at any point of the test
    // fails it, even when every sampled pixel was right. The raw m_sample pointer is cleared
    // before the app it belongs to goes.
    void TearDown() override {
        EXPECT_EQ(m_log.count("not found"), 0);
        EXPECT_EQ(m_log.count("cannot find"), 0);
        m_sample = nullptr;
        m_app.reset();
        testing_support::resetEngine();
        AxGameCenter::releaseInstance();
        AxGameCenter::setBridgeFactory({});
        AxClock::release();
    }

    // Input is pumped before the draw, so a frame shows what its own events changed.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_app->getBackend()->pumpEvents();
            engine::Director::getInstance()->drawScene();
        }
    }
    template <class Panel>
    Panel* show(Panel* panel) {
        // The panel gets no callback here. The frames that follow also move the fixed clock, so a
        // test that depends on the exact moment has to fix it again after show().
        m_sample->addChild(panel, AxPanelSampleLayer::kPanelZOrder);
        step(3);
        return panel;
    }

    // Saves the window and reads it back.
    void capture(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / ("rewards_" + name + ".png")).string();
        ASSERT_TRUE(m_app->getBackend()->saveScreenshot(path));
        // Each capture replaces m_pixels, so at() and share() read the latest picture only;
        // colours needed from an earlier one must be checked before the next capture.
        ASSERT_TRUE(engine::loadImagePremultiplied(path, m_pixels, m_width, m_height)) << path;
        // at() uses design coordinates as pixel positions without scaling, which holds only at
        // exactly this size.
        ASSERT_EQ(m_width, 1136);
        ASSERT_EQ(m_height, 640);
    }
    // The colour at a design point (the window shows the 1136 x 640 design area one to one).
    Rgb at(engine::Vec2 p) const {
        // Design y grows upwards while image rows run from the top, hence the flip: in a 640 high
        // picture, y = 8 reads row 631. A point outside the window reads the nearest edge pixel.
        const int x = std::clamp(static_cast<int>(p.x), 0, m_width - 1);
        const int y = std::clamp(m_height - 1 - static_cast<int>(p.y), 0, m_height - 1);
        const uint8_t* px = m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
        return {px[0], px[1], px[2]};
    }
    // The share of the pixels of a box (centre, half size) that `test` holds for.
    double share(engine::Vec2 centre, float half, const std::function<bool(Rgb)>& test) const {
        int yes = 0, all = 0;
        // Samples every second pixel both ways, ends included: half = 6 gives 7 x 7 = 49 samples,
        // so a share above 0.6 needs at least 30 of them. A negative half would leave nothing to
        // divide by.
        for (float dx = -half; dx <= half; dx += 2)
            for (float dy = -half; dy <= half; dy += 2) {
                yes += test(at({centre.x + dx, centre.y + dy}));
                ++all;
            }
        return static_cast<double>(yes) / all;
    }
    // boundingBox() is in the parent's space, so it is the parent that converts the centre to
    // world space; the node must have one.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }
    // Outside every panel: the dimmed backdrop.
    void expectDimmedCorner() const {
        const Rgb corner = at({8, 8});
        EXPECT_LT(corner.sum(), 90) << "the panel darkens what lies under it";
    }

    testing_support::LogCapture m_log;
    testing_support::TempDir m_data;
    std::unique_ptr<AppDelegate> m_app;
    bool m_opened = false;
    AxPanelSampleLayer* m_sample = nullptr;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

// The lead of more than 70 over both other channels rejects white and grey, and also gold such as
// {255, 200, 60}, where 255 is not above 270.
bool red(Rgb c) {
    return c.r > 150 && c.r > c.g + 70 && c.r > c.b + 70;
}
// The box's own purple, brighter than the rays behind it.
bool purple(Rgb c) {
    return c.b > 180 && c.r > 120 && c.g < 140;
}
// The band on green separates orange from its neighbours: {230, 150, 40} passes, while {230, 40,
// 40} is too red and {230, 210, 40} too yellow.
bool orange(Rgb c) {
    return c.r > 200 && c.g > 90 && c.g < 200 && c.b < 90;
}
bool green(Rgb c) {
    return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 30;
}

TEST_F(PanelsRender, TaskBoard) {
    OPEN_WINDOW_OR_SKIP(m_opened);
    AxPublicData::instance()->setUnlockCharacter(0, 1);  // row 0 claimable, the others not
    AxTaskLayer* board = show(AxTaskLayer::create());
    capture("task_board");
    expectDimmedCorner();
    EXPECT_GT(at(centreOf(board->getBackground()) + engine::Vec2{0, -260}).sum(), 300) << "the board's frame";
    const Rgb claimable = at(centreOf(board->getRow(0)->getClaimButton()));
    const Rgb waiting = at(centreOf(board->getRow(1)->getClaimButton()));
    // The two limits leave a gap between 40 and 60, so a half-faded button passes neither check.
    EXPECT_GT(claimable.spread(), 60) << "an enabled claim button is in colour";
    EXPECT_LT(waiting.spread(), 40) << "a disabled one is grey";
    // Row 5 is scrolled below the window: nothing of it shows under the board's bottom edge.
    const engine::Vec2 hidden = centreOf(board->getRow(5)->getClaimButton());
    // This compares world positions, not pixels: the button's centre must lie more than 225 below
    // the centre of the scroll view.
    ASSERT_LT(hidden.y, centreOf(board->getScrollView()).y - 225);
}

TEST_F(PanelsRender, WheelAtRestAndOnAPrize) {
    OPEN_WINDOW_OR_SKIP(m_opened);
    AxGameTurntableLayer* wheel = show(AxGameTurntableLayer::create());
    capture("wheel_at_rest");
    expectDimmedCorner();
    // Above and below the caption of the centre button.
    const engine::Vec2 button[] = {{568, 365}, {568, 272}};
    for (const engine::Vec2& p : button) EXPECT_GT(share(p, 6, red), 0.6) << "the red centre button";

    // A second whose draw is the 1000 coins.
    const std::array<int, AxGameTurntableLayer::kSlots> slots = AxGameTurntableLayer::odds();
    // Repeats the draw expected of the wheel: seed with the moment in milliseconds, take rand() %
    // 100, look up the slot. The search ends only if odds() holds an 8 among its first 100
    // entries. Should the wheel draw differently, the check of its result below fails.
    std::time_t s = AxClock::kSeededStart;
    for (;; ++s) {
        std::srand(static_cast<unsigned>(s * 1000));
        if (slots[std::rand() % 100] == 8) break;
    }
    // Fixed right before the click with no frame between, because the frames drawn since the panel
    // was shown have moved the clock, and other milliseconds mean another seed.
    AxClock::fix(s);
    wheel->onClickGo(nullptr);
    // The whole spin at 60 frames a second, and ten frames more so that the prize is up.
    step(static_cast<int>(AxGameTurntableLayer::kSpinSeconds * 60) + 10);
    ASSERT_EQ(wheel->result, 8);
    ASSERT_NE(wheel->getPrize(), nullptr);
    capture("wheel_on_a_prize");
    for (const engine::Vec2& p : button)
        EXPECT_LT(share(p, 6, red), 0.2) << "the prize covers the centre button";
    const engine::Rect prize = wheel->getPrize()->boundingBox();
    // Half the side is a third of the prize's width, so the box spans its middle two thirds: a
    // width of 120 samples 40 to each side.
    EXPECT_GT(share({prize.getMidX(), prize.getMidY()}, prize.size.width / 3,
                    [](Rgb c) { return c.r > 180 && c.g > 130 && c.b < 120; }),
              0.15)
        << "gold coins of the prize";
}

TEST_F(PanelsRender, GiftBoxClosedOpeningAndOnItsPrize) {
    OPEN_WINDOW_OR_SKIP(m_opened);
    AxGiftBoxLayer* box = show(AxGiftBoxLayer::create());
    capture("giftbox_closed");
    expectDimmedCorner();
    // The box's body, left of its ribbon.
    const engine::Vec2 body{510, 300};
    EXPECT_GT(share(body, 15, purple), 0.5) << "the closed box";
    EXPECT_GT(share(centreOf(box->getOpenButton()) + engine::Vec2{-80, 0}, 6, orange), 0.6)
        << "the open button";

    // Opened as a player opens it: the button goes, the box plays its opening, then the prize.
    bot_press::tap(box->getOpenButton(), 1);
    // Twenty frames, a third of a second, must fall inside the opening: the button already hidden,
    // the prize not yet made.
    step(20);
    ASSERT_EQ(box->getPrize(), nullptr);
    capture("giftbox_opening");
    EXPECT_FALSE(box->getOpenButton()->isVisible());
    // Waits for the prize instead of assuming how long the opening lasts, but for 600 frames at
    // most; the assertion after it turns a prize that never comes into a failure.
    for (int frame = 0; frame < 600 && !box->getPrize(); ++frame) step();
    ASSERT_NE(box->getPrize(), nullptr);
    // The prize may have appeared in the very last step, so a few more frames are drawn before the
    // picture is taken.
    step(3);
    capture("giftbox_open");
    EXPECT_LT(share(body, 15, purple), 0.2) << "the box is gone, the prize shows";
    EXPECT_FALSE(box->getOpenButton()->isVisible()) << "no open button over the prize";
    EXPECT_TRUE(box->getPlayButton()->isVisible());
    EXPECT_GT(share(centreOf(box->getPlayButton()) + engine::Vec2{-80, 0}, 6, green), 0.6)
        << "the green play button, where the orange open button was";
}

TEST_F(PanelsRender, VideoOfferMidCountdown) {
    OPEN_WINDOW_OR_SKIP(m_opened);
    AxWatchVideoLayer* offer = show(AxWatchVideoLayer::create());
    step(150);  // about half the offer gone
    capture("video_offer");
    expectDimmedCorner();
    const engine::ProgressTimer* bar = offer->getBar();
    const engine::Rect box = bar->boundingBox();
    // Maps a fraction of the bar's width, from its left end, to a world point 5 below its middle
    // line. On a bar 300 wide starting at x = 100, 0.2 gives x = 160.
    auto onBar = [&](float fraction) {
        return bar->getParent()->convertToWorldSpace(
            {box.getMinX() + box.size.width * fraction, box.getMidY() - 5});
    };
    EXPECT_NEAR(bar->getPercentage(), 50.f, 2.f);
    // The bar empties from its left end: with about half the time gone, 0.2 lies in the spent part
    // and 0.8 in what remains.
    EXPECT_FALSE(green(at(onBar(0.2f)))) << "the spent part of the bar";
    EXPECT_TRUE(green(at(onBar(0.8f)))) << "the time left";
    EXPECT_GT(share(centreOf(offer->getWatchButton()) + engine::Vec2{0, -25}, 8, green), 0.5)
        << "the watch button, under its caption";
}

TEST_F(PanelsRender, RatingOffer) {
    OPEN_WINDOW_OR_SKIP(m_opened);
    AxRateLayer* offer = show(AxRateLayer::create());
    capture("rate_offer");
    expectDimmedCorner();
    EXPECT_GT(share(centreOf(offer->getRateButton()) + engine::Vec2{-90, 0}, 8, orange), 0.5)
        << "the rate button";
    // This box is much larger than the others, 26 x 26 = 676 samples, and the share asked for is
    // lower, which leaves room for pixels of the button that are not red.
    EXPECT_GT(share(centreOf(offer->getCloseButton()), 25, red), 0.35) << "the red close button";
}

}  // namespace
}  // namespace rewards_render
