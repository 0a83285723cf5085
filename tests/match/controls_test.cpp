/*
 * Drives a running match with key events and checks what reaches the seat, the pad and the match.
 * A key goes to the director's dispatcher and changes the seat's held buttons at once, while the
 * move direction and the serve state are read after step() has run a tick. Pausing differs: it
 * takes effect on the key press itself, with no tick between. The ControlsTest cases start at the
 * serve set-up; the last test uses the plain match fixture and a listener to check the order of
 * work inside one tick.
 */
#include <vector>

#include "Match/AxGameButtonPad.h"
#include "Match/AxGamePauseLayer.h"
#include "Match/AxPersonSeat.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxModalLayer.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/actions/instant_actions.h"
#include "engine/core/director.h"
#include "tests/match/match_fixture.h"

namespace {

using engine::KeyCode;
using testing_support::MatchTest;

// Keys press the left seat's buttons between ticks; the match takes them at the start of the next.
class ControlsTest : public MatchTest {
  protected:
    // Every case starts with the serve still to be struck: kick-off state 0 and the jump button
    // hidden.
    void SetUp() override {
        MatchTest::SetUp();
        waitForServe();
    }
    void key(KeyCode code, bool down) {
        engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(code, down);
    }
    // Down and up between two ticks, then the tick that takes it.
    void tap(KeyCode code) {
        key(code, true);
        key(code, false);
        step();
    }
    // The left seat's button bits as the keys stand now. They can be read before step(), unlike
    // getMoveDirection(), which follows at the next tick.
    std::uint8_t held() const { return scene()->personSeat(1)->held(); }
};

const KeyCode kA = engine::keyForChar('A');

TEST_F(ControlsTest, DirectionKeysHoldTheSeatsButtonsWithoutRepeatsAndTheOtherHeldKeyTakesOver) {
    struct Step {
        KeyCode key;
        bool down;
        std::uint8_t held;
        int direction;
    };
    // The rows run in order on one seat, so each relies on the keys left down by those before it.
    // Direction 1 is left, 2 right, 0 none. Right pressed over a held Left gives 2; releasing it
    // gives 1 again, because Left is still down.
    const Step steps[] = {
        {KeyCode::Left, true, kSeatLeft, 1},
        {KeyCode::Left, true, kSeatLeft, 1},  // key repeat
        {kA, true, kSeatLeft, 1},             // a second key of the same button
        {kA, false, kSeatLeft, 1},
        {KeyCode::Right, true, kSeatRight, 2},
        {KeyCode::Right, false, kSeatLeft, 1},
        {KeyCode::Left, false, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(s.key) << (s.down ? " down" : " up"));
        key(s.key, s.down);
        EXPECT_EQ(held(), s.held);
        step();
        EXPECT_EQ(scene()->getMoveDirection(), s.direction);
    }
}

TEST_F(ControlsTest, ActionKeysSwingJumpAndServe) {
    // Nothing is held any more when the tick comes, so the seat has to keep the short press until
    // the match takes it.
    tap(KeyCode::Space);
    step(3);
    EXPECT_EQ(scene()->getKickOffState(), 2) << "the swing served";
    step(20);
    // The jump is tried only after the serve, since its button is hidden until then.
    tap(engine::keyForChar('W'));
    step(3);
    EXPECT_TRUE(player1()->isInAir());
}

TEST_F(ControlsTest, AKeyDoesNothingWhereATapWouldDoNothing) {
    AxGameButtonPad* pad = scene()->getGameButtonPad();
    // Disabled pad.
    pad->setEnabled(false);
    tap(KeyCode::Left);
    pad->setEnabled(true);
    step();
    // A pop-up over the pad.
    AxModalLayer* popup = AxModalLayer::create(-129);
    scene()->addChild(popup, 2000);
    tap(KeyCode::Left);
    tap(KeyCode::Space);
    popup->removeFromParent();
    // The hidden jump button of the serve set-up and the hidden skill button.
    tap(KeyCode::Up);
    tap(engine::keyForChar('K'));
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    // Space was tapped under the pop-up; had it got through, the serve would have moved this on
    // from 0.
    EXPECT_EQ(scene()->getKickOffState(), 0);
    EXPECT_FALSE(player1()->getSuperHit());
    // With all that gone the same key goes through.
    key(KeyCode::Left, true);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 1);
}

TEST_F(ControlsTest, ADirectionHeldWhileThePadIsOffWalksOnceItIsOn) {
    AxGameButtonPad* pad = scene()->getGameButtonPad();
    pad->setEnabled(false);
    key(KeyCode::Left, true);
    // The key stays down throughout, so walking must begin without a second press.
    step(3);
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    pad->setEnabled(true);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 1);
}

TEST_F(ControlsTest, TheTutorialSpotlightLetsThroughOnlyTheButtonItShows) {
    AxGameButtonPad* pad = scene()->getGameButtonPad();
    AxMaskLayer* mask = AxMaskLayer::create();
    // The circle's centre lies 45 points above the left button's position, and its radius of 70
    // leaves the right button outside.
    const engine::Vec2 left =
        pad->getChildByTag(AxGameScene::kTagPadLeft)->getPosition() + engine::Vec2{0.f, 45.f};
    mask->drawCircle(70.f, left);
    scene()->addChild(mask, 10000);
    tap(KeyCode::Right);
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    key(KeyCode::Left, true);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 1);
    // The tutorial hides its spotlight on the press; from then on it blocks every new touch, but the
    // key's release still lets go of the button it pressed, as a lifting finger would.
    mask->setVisible(false);
    key(KeyCode::Left, false);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    tap(KeyCode::Left);
    key(KeyCode::Left, true);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 0) << "a new press is blocked by the hidden spotlight";
    key(KeyCode::Left, false);
    mask->removeFromParent();
}

TEST_F(ControlsTest, AutoModeForgetsAHeldDirectionWhoseButtonHides) {
    key(KeyCode::Left, true);
    step();
    ASSERT_EQ(scene()->getMoveDirection(), 1);
    ASSERT_TRUE(scene()->tapAutoToggle());
    step();
    EXPECT_TRUE(scene()->getAutoMode());
    // Left is still down here: auto mode drops the direction without waiting for the release.
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    key(KeyCode::Left, false);
    tap(KeyCode::Right);
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    ASSERT_TRUE(scene()->tapAutoToggle());
    step();
    EXPECT_FALSE(scene()->getAutoMode());
    // Left was released during auto mode, so walking again takes a new press.
    key(KeyCode::Left, true);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 1);
}

TEST_F(ControlsTest, PAndEscapePauseAndResumeTheWorldAndTheMatch) {
    // Both keys run on the same match, so the second pass needs the first to have resumed it
    // fully.
    for (KeyCode k : {engine::keyForChar('P'), KeyCode::Back}) {
        SCOPED_TRACE(static_cast<int>(k));
        key(k, true);
        key(k, false);
        ASSERT_TRUE(scene()->isMatchPaused());
        EXPECT_TRUE(gbox2d::GB2Engine::peekInstance()->isPaused());
        auto* layer = dynamic_cast<AxGamePauseLayer*>(scene()->getChildByTag(AxGameScene::kTagPause));
        ASSERT_NE(layer, nullptr) << "the pause layer is up";
        const std::uint64_t ticks = scene()->getTick();
        const float y = player1()->getBody()->GetPosition().y;
        // Frames go on while paused, but neither the tick count nor the physics body may move.
        step(30);
        EXPECT_EQ(scene()->getTick(), ticks);
        EXPECT_FLOAT_EQ(player1()->getBody()->GetPosition().y, y);
        key(k, true);
        key(k, false);
        EXPECT_FALSE(scene()->isMatchPaused()) << "the key that paused resumes from the pause layer";
        EXPECT_EQ(scene()->getChildByTag(AxGameScene::kTagPause), nullptr);
        step();
        // One step gives exactly one tick: the 30 paused frames are not made up for.
        EXPECT_EQ(scene()->getTick(), ticks + 1);
    }
}

}  // namespace

namespace {

// The listener's word comes first in every tick: before the actions and before the world step.
struct TickWatcher : AxMatchListener {
    // Registers itself for its lifetime; the destructor clears the pointer, also when an assertion
    // leaves the test early, so no later match calls a dead listener.
    TickWatcher() { setCurrent(this); }
    ~TickWatcher() override { setCurrent(nullptr); }
    void matchTick(AxGameScene& scene, std::uint64_t) override {
        order.push_back("tick");
        bodyY.push_back(scene.getGamePlayer1()->getBody()->GetPosition().y);
    }
    std::vector<std::string> order;
    std::vector<float> bodyY;
};

TEST_F(MatchTest, TheListenersTickComesBeforeTheActionsAndTheWorldStep) {
    TickWatcher watcher;
    std::vector<std::string>& order = watcher.order;
    // The action writes to the same list as the listener, so the list shows which of the two ran
    // first.
    scene()->runAction(engine::CallFunc::create([&] { order.push_back("action"); }));
    const float before = player1()->getBody()->GetPosition().y;
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "action"}));
    ASSERT_EQ(watcher.bodyY.size(), 1u);
    EXPECT_FLOAT_EQ(watcher.bodyY[0], before) << "player 1 is still falling, and had not moved yet this tick";
    EXPECT_NE(player1()->getBody()->GetPosition().y, before);
}

}  // namespace
