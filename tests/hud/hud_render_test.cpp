// The match's HUD, tutorial, match end and pop-ups drawn by the game itself in a window (under
// Xvfb). Each picture is kept as <build>/render/hud_<name>.png for looking at, and checked where
// its parts must have drawn: each part, hidden, changes the picture where it stands.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGamePauseLayer.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "Match/AxUnlockLayer.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/menu.h"
#include "tests/hud/hud_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace hud_tests {
namespace {

// The design area. Test coordinates are given in these units, and it also serves as the window
// size to ask for before one exists.
constexpr int kWidth = 1136, kHeight = 640;

// The window backend with the game's frame size known before the window opens.
class SizedSdlBackend : public engine::SdlBackend {
  public:
    // Until the window is open the base class reports a width of 0 and the constants stand in for
    // it. Afterwards the real size is returned, so a window opened at another size is still
    // described correctly.
    engine::Size frameSize() const override {
        const engine::Size opened = engine::SdlBackend::frameSize();
        return opened.width > 0.f ? opened : engine::Size{float(kWidth), float(kHeight)};
    }
};

// A frame read back from the window, four bytes per pixel, with the rows running from the top
// down.
struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // The colour at a design point (the design area fills the window).
    std::array<int, 3> at(engine::Vec2 p) const {
        // Scales from design units to pixels and turns y over, as design points count from the
        // bottom. In a 1136 by 640 picture the point (200, 320) is column 200, row 639 - 320 =
        // 319. The point must lie inside the design area: a y of 640 would give row -1.
        const int x = static_cast<int>(p.x * width / kWidth),
                  y = height - 1 - static_cast<int>(p.y * height / kHeight);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// The sum of the three channel differences, from 0 to 765. For example (10, 20, 30) against (40,
// 20, 0) gives 30 + 0 + 30 = 60.
int difference(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// From 0 for black to 765 for white; the thresholds in the tests are on this scale.
int brightness(const std::array<int, 3>& c) {
    return c[0] + c[1] + c[2];
}

// Runs the real application in a window, with only the platform bridge scripted. A test starts a
// match, lets it run to the state it wants, saves a picture and then compares that picture with
// later frames in which single parts are hidden. Without a window the fixture still sets up and
// tears down, and the test itself decides to skip or fail.
class HudRender : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card under Xvfb
        testing_support::resetEngine();
        // Each test writes its settings to its own temporary directory, so nothing stored by one
        // test changes the next. It is set after the reset, which drops the earlier engine state,
        // and before the application starts.
        engine::FileUtils::getInstance()->setWritablePath(m_data.str());
        engine::FileUtils::getInstance()->addSearchPath(testing_support::assetDir());
        AxGameCenter::releaseInstance();
        // The old instance is released first, so that the next use builds one through this
        // factory. The lambda holds this fixture, which is why TearDown has to take the factory
        // back.
        AxGameCenter::setBridgeFactory([this] { return std::make_unique<ScriptedBridge>(&m_platform); });
        m_app = std::make_unique<AppDelegate>();
        m_app->setLanguageOverride("en");
        m_opened = m_app->startEmbedded(std::make_unique<SizedSdlBackend>());
        if (m_opened) {
            // The app opens on the start loading (which purges the sheets): the match's come after it.
            for (int i = 0; i < 300 && testing_support::startLoadingRuns(); ++i) step();
            loadMatchSheets();
        }
        std::filesystem::create_directories(std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render");
    }
    // The order matters: the application goes first, then the engine with its scenes, and the
    // platform last, because a leaving scene can create the game centre again.
    void TearDown() override {
        AxSceneRouter::reset();
        m_app.reset();
        testing_support::resetEngine();
        // The scene leaving as the engine goes may have asked for the platform again.
        AxGameCenter::releaseInstance();
        // Cleared while the fixture is still alive, as the factory points at m_platform through
        // it.
        AxGameCenter::setBridgeFactory({});
        // A missing picture or sound may leave a scene looking almost right, so the log is
        // searched after every test for files or frames that were not found.
        EXPECT_EQ(m_log.count("not found"), 0);
        EXPECT_EQ(m_log.count("cannot find"), 0);
    }
    bool windowOpened() const { return m_opened; }

    // One frame is the window's events followed by the engine's update and drawing.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_app->getBackend()->pumpEvents();
            engine::Director::getInstance()->drawScene();
        }
    }
    // Rounded to the nearest frame, so that 2.2 s is 132 frames even if the product falls slightly
    // short of it.
    void seconds(float s) { step(static_cast<int>(s * 60.f + 0.5f)); }

    // The tutorial setting is written before the scene is created, and a frame is stepped before
    // the match is looked for, because a replaced scene only becomes the running one with the next
    // frame. Null if the running scene holds no match.
    AxGameScene* match(bool tutorial = false) {
        settings::set(settings::kTutorial, tutorial);
        engine::Director::getInstance()->replaceScene(AxGameScene::createScene());
        step();
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* m = dynamic_cast<AxGameScene*>(child)) return m;
        return nullptr;
    }

    // Draws one more frame and reads it back.
    Picture grab() {
        // A node's changed visibility reaches the framebuffer only when a new frame is drawn.
        step();
        Picture p;
        static_cast<engine::SdlBackend*>(m_app->getBackend())
            ->glRenderer()
            .readFramebuffer(p.rgba, p.width, p.height);
        return p;
    }
    // Unlike grab() it steps no frame itself, so the picture shows the state the test has just
    // checked.
    Picture save(const std::string& name) {
        const std::string file =
            (std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render" / ("hud_" + name + ".png")).string();
        EXPECT_TRUE(m_app->getBackend()->saveScreenshot(file));
        Picture p;
        static_cast<engine::SdlBackend*>(m_app->getBackend())
            ->glRenderer()
            .readFramebuffer(p.rgba, p.width, p.height);
        return p;
    }
    // The part draws where it stands: hiding it changes the picture somewhere in its box.
    void expectDrawn(engine::Node* node, const Picture& shown, const std::string& what) {
        ASSERT_NE(node, nullptr) << what;
        // Hidden for a single frame and then shown again, so several parts can be checked one
        // after another against the same saved picture.
        node->setVisible(false);
        const Picture hidden = grab();
        node->setVisible(true);
        const engine::Size size = node->getContentSize();
        int most = 0;
        // Samples 49 points at the inner eighths of the box, leaving out its edges. For a node of
        // 80 by 40 the first is at (10, 5).
        for (int i = 1; i < 8; ++i)
            for (int j = 1; j < 8; ++j) {
                const engine::Vec2 at =
                    node->convertToWorldSpace({size.width * i / 8.f, size.height * j / 8.f});
                // Points off the design area have no pixel to read. If every point falls outside,
                // the greatest difference stays 0 and the check fails, as it should for a part
                // that cannot be seen.
                if (at.x < 0.f || at.y < 0.f || at.x >= kWidth || at.y >= kHeight) continue;
                most = std::max(most, difference(shown.at(at), hidden.at(at)));
            }
        // The strongest change at one point is enough, since text and round shapes leave much of
        // their box empty. Above 90 means an average of more than 30 in each channel.
        EXPECT_GT(most, 90) << what;
    }

    // Declared first, so it is destroyed last and captures the log while the other members go. The
    // platform script likewise outlives the application below it.
    testing_support::LogCapture m_log;
    testing_support::TempDir m_data;
    PlatformScript m_platform;
    std::unique_ptr<AppDelegate> m_app;
    bool m_opened = false;
};

// A macro and not a function, because the skip and the failure return from the function they stand
// in and must end the test itself. With a display set, a window that does not open counts as a
// failure, so a broken window backend cannot pass as skipped.
#define WINDOW_OR_SKIP()                                                                   \
    do {                                                                                   \
        if (!windowOpened()) {                                                             \
            if (std::getenv("DISPLAY")) FAIL() << "a display is set but no window opened"; \
            GTEST_SKIP() << "no display";                                                  \
        }                                                                                  \
    } while (0)

// Goes through the match's menus and returns the first item with the tag, or null, which
// expectDrawn() reports under the part's name.
engine::Node* menuItemTagged(AxGameScene* m, int tag) {
    for (engine::Node* child : m->getChildren())
        if (dynamic_cast<engine::Menu*>(child))
            if (engine::Node* item = child->getChildByTag(tag)) return item;
    return nullptr;
}

TEST_F(HudRender, TheHudAtTheFirstServe) {
    WINDOW_OR_SKIP();
    AxPublicData::instance()->setWinBallStatus(8, 1000);  // a task to claim: the badge shows
    settings::set(settings::kFirstPlay, true);            // and the first match's tip
    AxGameScene* m = match();
    ASSERT_EQ(m->getTurntableTimeLabel()->getString(), "03:00") << "a fresh day's wait";
    // Two ticks of the countdown and a margin: 180 - 2 = 178 s, shown as 02:58.
    seconds(2.2f);
    ASSERT_EQ(m->getScoreLabel1()->getString(), "00");
    ASSERT_EQ(m->getScoreLabel2()->getString(), "00");
    ASSERT_EQ(m->getTurntableTimeLabel()->getString(), "02:58") << "two seconds into the match";
    ASSERT_TRUE(m->getTaskTips()->isVisible());
    const Picture shown = save("first_serve");
    expectDrawn(m->getScoreBoard(), shown, "score board");
    expectDrawn(m->getScoreLabel1(), shown, "round score 1");
    // The bar itself is empty at this point and has little to show, so the panel that carries it
    // is checked.
    expectDrawn(m->getPowerBar1()->getParent(), shown, "player 1's panel");
    expectDrawn(m->getPowerBar2()->getParent(), shown, "player 2's panel");
    expectDrawn(m->getAutoToggle(), shown, "auto toggle");
    expectDrawn(menuItemTagged(m, AxGameScene::kTagPauseButton), shown, "pause button");
    expectDrawn(m->getTurntableButton(), shown, "turntable button");
    expectDrawn(m->getTaskTips(), shown, "task badge");
    expectDrawn(m->getTurntableTimeLabel(), shown, "countdown");
    for (int tag : {AxGameScene::kTagPadLeft, AxGameScene::kTagPadRight, AxGameScene::kTagPadHit})
        expectDrawn(m->getGameButtonPad()->getChildByTag(tag), shown, "pad button " + std::to_string(tag));
    // The first match's tip, its words readable on the bubble.
    engine::SpriteFrame* tipFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tipA.png");
    engine::Sprite* tip = nullptr;
    for (engine::Node* child : m->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->isFrameDisplayed(tipFrame))
            tip = sprite;
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->getChildren().size(), 1u);
    expectDrawn(tip->getChildren()[0], shown, "the tip's words");
    // The players' greetings, their words readable on the pale bubbles.
    for (const bool player1 : {true, false}) {
        engine::Sprite* bubble = m->getGreeting(player1);
        ASSERT_NE(bubble, nullptr);
        // Checked first, so a greeting that has already gone is told apart from one that fails to
        // draw.
        ASSERT_TRUE(bubble->isVisibleInTree());
        ASSERT_EQ(bubble->getChildren().size(), 1u);
        expectDrawn(bubble, shown, "a greeting bubble");
        // Hiding the bubble hides its words too, so the check before this one would pass with
        // words nobody can read. Hiding the words alone shows that they stand out from the bubble.
        expectDrawn(bubble->getChildren()[0], shown, "a greeting's words");
    }
    // The power bars start empty: their right ends show the background.
    EXPECT_FLOAT_EQ(m->getPowerBar1()->getPercentage(), 0.f);
}

TEST_F(HudRender, ATutorialStepDarkensAllButItsCircle) {
    WINDOW_OR_SKIP();
    settings::set(settings::kFirstPlay, true);  // the first match's tip shows under the mask too
    AxGameScene* m = match(true);
    seconds(2.2f);
    AxMaskLayer* mask = m->getTutorialMask();
    ASSERT_NE(mask, nullptr);
    const Picture dark = save("tutorial_step");
    m->getTutorialMask()->setVisible(false);
    // The hand belongs to the tutorial as well and would otherwise stay in the picture used as the
    // undarkened reference.
    m->getTutorialHand()->setVisible(false);
    const Picture plain = grab();
    const engine::Vec2 left = m->getGameButtonPad()->getChildByTag(AxGameScene::kTagPadLeft)->getPosition() +
                              engine::Vec2{0.f, 45.f};
    // The sample lies about 42 units from the circle's middle, still within the spotlight, where
    // the mask may change the colour only slightly.
    EXPECT_LT(
        difference(dark.at(left + engine::Vec2{30.f, -30.f}), plain.at(left + engine::Vec2{30.f, -30.f})), 30)
        << "inside the circle the button shows as it is";
    // Points well away from the circle must be at less than about half their plain brightness: 600
    // has to drop below 310. The added 10 keeps the check valid where the court is nearly black
    // already.
    for (engine::Vec2 p :
         {engine::Vec2{900.f, 500.f}, engine::Vec2{568.f, 300.f}, engine::Vec2{1000.f, 100.f}})
        EXPECT_LT(brightness(dark.at(p)), brightness(plain.at(p)) / 2 + 10)
            << "dark at " << p.x << "," << p.y;
    // The caption sits above the circle.
    int lit = 0;
    for (float x = left.x - 120.f; x < left.x + 120.f; x += 2.f)
        if (brightness(dark.at({x, left.y + 100.f})) > 500) ++lit;
    EXPECT_GT(lit, 5) << "caption above the circle";
}

TEST_F(HudRender, TheSkillReadyFireAndAWinBallFlag) {
    WINDOW_OR_SKIP();
    AxGameScene* m = match();
    seconds(2.2f);
    for (int i = 0; i < 5; ++i) {
        m->player1Win(nullptr);
        // Longer than the 2 s between a point and the next serve set-up, so each of the five wins
        // falls in a new rally.
        seconds(2.1f);
    }
    seconds(5.5f);  // the flag has flown; the next banner
    m->getGamePlayer1()->setPowerValue(100.f);
    step(10);
    ASSERT_TRUE(m->getSkillReady1()->isVisible());
    ASSERT_TRUE(m->getWinBallFlag(0)->isVisible());
    const Picture shown = save("fire_and_flag");
    expectDrawn(m->getWinBallFlag(0), shown, "win-ball flag");
    // The bar's update shows the fire again while the bar is full: empty it to see the place without.
    engine::Sprite* fire = m->getSkillReady1();
    const engine::Size size = fire->getContentSize();
    // expectDrawn() cannot be used for this part: its frame with the node hidden would have the
    // fire switched on again by the full bar.
    m->getGamePlayer1()->setPowerValue(0.f);
    fire->setVisible(false);
    const Picture without = grab();
    int most = 0;
    // Nine points around the middle of the fire, from 30 to 70 percent of each side, compared just
    // as expectDrawn() does.
    for (float fx : {0.3f, 0.5f, 0.7f})
        for (float fy : {0.3f, 0.5f, 0.7f}) {
            const engine::Vec2 at = fire->convertToWorldSpace({size.width * fx, size.height * fy});
            most = std::max(most, difference(shown.at(at), without.at(at)));
        }
    EXPECT_GT(most, 90) << "the skill-ready fire";
}

// The gift box's round win: the score jumps to the round's end, and a notice says where it came
// from, over the court and clear of the score.
TEST_F(HudRender, TheGiftBoxRoundWinSaysWhatItGave) {
    WINDOW_OR_SKIP();
    AxGameScene* m = match();
    seconds(2.2f);
    // The box is built here with its gift already filled in, so the round win is certain and needs
    // no offer or choice.
    AxGiftBoxLayer* box = AxGiftBoxLayer::create();
    box->kind = 1;
    box->amount = 5;
    // An offered box holds the match while it is up, so the callback has to start from a paused
    // match here too.
    m->pauseMatch();
    m->addChild(box, 2000, AxGameScene::kTagGiftBox);
    m->callbackClickOpenGiftBox(box);
    // Taken away by the test, so the notice is photographed without the box over it.
    box->removeFromParent();
    step(20);
    ASSERT_NE(AxNotice::current(), nullptr);
    const Picture shown = save("gift_round_win");
    expectDrawn(AxNotice::current()->getChildByName("notice_text"), shown, "the round win's notice");
}

TEST_F(HudRender, TheResultLayerWonLostAndBesideANativeAd) {
    WINDOW_OR_SKIP();
    struct Case {
        const char* name;
        bool won;
        bool nativeAd;
    };
    for (const Case& c : {Case{"result_won", true, false}, Case{"result_lost", false, false},
                          Case{"result_native_ad", true, true}}) {
        SCOPED_TRACE(c.name);
        m_platform.nativeAd = c.nativeAd;
        // The new script value has to be set before this release: the instance created next is the
        // one that reads it.
        AxGameCenter::releaseInstance();
        settings::set(settings::kUnlock2, 5);
        // Each case starts from no wins, so the match won in one case cannot affect the result
        // layer of the next.
        AxGameCenter::getInstance()->setWinCount(0);
        AxGameScene* m = match();
        seconds(2.2f);
        // Every point offered to the side that is to win, up to the match end.
        for (int frames = 0; !m->getChildByTag(AxGameScene::kTagResult) && frames < 60 * 120; ++frames) {
            // Offered in every frame until the result layer appears, for at most 7200 frames or
            // two minutes of play. If it never appears, the assertion on the layer ends the test.
            if (c.won) {
                m->player1Win(nullptr);
            } else {
                m->player2Win(nullptr);
            }
            step();
        }
        seconds(1.f);
        auto* layer = dynamic_cast<AxGameResultLayer*>(m->getChildByTag(AxGameScene::kTagResult));
        ASSERT_NE(layer, nullptr);
        const Picture shown = save(c.name);
        expectDrawn(layer->getBackground(), shown, "panel");
        expectDrawn(layer->getScoreLabel(), shown, "score");
        expectDrawn(layer->getCoinLabel(), shown, "coins");
        for (engine::Node* button : layer->getMenu()->getChildren()) expectDrawn(button, shown, "button");
        // With the advertisement the left of the screen is left to it: only the dark veil there.
        if (c.nativeAd) {
            // A point in the left part of the screen at half height. A panel or button drawn there
            // would be much brighter than the veil.
            EXPECT_LT(brightness(shown.at({200.f, 320.f})), 200);
        }
    }
}

TEST_F(HudRender, ThePauseLayer) {
    WINDOW_OR_SKIP();
    AxGameScene* m = match();
    seconds(2.2f);
    // Opened directly, as this test is about the drawing; the button and the keys that open it are
    // covered by the flow tests.
    m->openPauseLayer();
    seconds(0.6f);
    auto* layer = dynamic_cast<AxGamePauseLayer*>(m->getChildByTag(AxGameScene::kTagPause));
    ASSERT_NE(layer, nullptr);
    const Picture shown = save("pause");
    expectDrawn(layer->getPanel(), shown, "panel");
    for (engine::Node* button : layer->getMenu()->getChildren()) expectDrawn(button, shown, "button");
}

TEST_F(HudRender, AFrameOfTheUnlockAnimation) {
    WINDOW_OR_SKIP();
    AxGameScene* m = match();
    seconds(2.2f);
    // Shown straight over the match, so the animation can be drawn without first earning an
    // unlock.
    AxUnlockLayer* layer = AxUnlockLayer::create();
    m->addChild(layer, 2000);
    layer->unlockAnimate(4);
    seconds(0.55f);  // mid-wiggle
    const Picture shown = save("unlock");
    // The padlock at rest has no rotation, so a value other than 0 shows that the 33 frames
    // stopped in the middle of the movement and not before or after it.
    EXPECT_NE(layer->getLock()->getRotation(), 0.f);
    expectDrawn(layer->getBody(), shown, "the character");
    expectDrawn(layer->getLock(), shown, "padlock");
    // Near the top left corner, where the court would show through if the layer did not cover the
    // whole screen.
    EXPECT_LT(brightness(shown.at({60.f, 600.f})), 30) << "black around it";
}

}  // namespace
}  // namespace hud_tests
