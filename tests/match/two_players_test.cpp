// Two people at one machine: player 2 played by a person follows player 1's rules mirrored, both
// players' keys act together, and controllers play the sides of their slots.
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxKeyBindings.h"
#include "Match/AxGamePauseLayer.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxPersonSeat.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Scenes/Options/AxOptionsLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/menu_item.h"
#include "tests/match/match_fixture.h"

namespace {

using engine::KeyCode;
using engine::keyForChar;
using gbox2d::PTM_RATIO;
using testing_support::MatchTest;

class TwoPlayersTest : public MatchTest {
  protected:
    void SetUp() override {
        AxMatchSetup::next().opponent = AxSeatKind::Person;
        MatchTest::SetUp();
    }
    void TearDown() override {
        AxMatchSetup::next() = AxMatchSetup{};
        MatchTest::TearDown();
    }
    engine::KeyboardDispatcher* keys() const {
        return engine::Director::getInstance()->getKeyboardDispatcher();
    }
    void key(KeyCode code, bool down, int device = 0) { keys()->handleKey(code, down, device); }
    void tap(KeyCode code, int device = 0) {
        key(code, true, device);
        key(code, false, device);
        step();
    }
    // Player 2 is to serve: it won the last point.
    void waitForPlayer2Serve() {
        AxPublicData::instance()->hitInProgress = false;
        scene()->player2Win(nullptr);
        waitForServe();
        ASSERT_EQ(scene()->getKickOffState(), 1);
    }
    void giveShuttleToPlayer2(float x, float y) { giveShuttleTo(false, x, y); }
};

TEST_F(TwoPlayersTest, APersonPlaysTheRightSideWithoutTheComputersRules) {
    EXPECT_EQ(scene()->seatKind(2), AxSeatKind::Person);
    EXPECT_EQ(scene()->computerSeat(), nullptr);
    EXPECT_FALSE(scene()->getTutorial()) << "the tutorial belongs to the game against the computer";
}

TEST_F(TwoPlayersTest, Player2ServesBySwingingAndOnlyThen) {
    waitForPlayer2Serve();
    step(60);
    EXPECT_EQ(scene()->getKickOffState(), 1) << "no serve of its own after 0.3 s";
    EXPECT_FLOAT_EQ(player2()->viewPosition().x, halfWidth() + 300.f) << "it serves from its mark";
    tap(KeyCode::RightCtrl);
    ASSERT_TRUE(stepUntil([this] { return !scene()->getServeHit(); }, 10));
    EXPECT_TRUE(player2()->getHitLast());
    EXPECT_LT(ball()->getHeadBody()->GetLinearVelocity().x, -20.f) << "towards player 1";
}

TEST_F(TwoPlayersTest, Player2ReturnsAShuttleInReachOverItsHalfOnlyAndHasNoHitRoll) {
    serve();
    step(30);
    // Twenty returns of a shuttle in reach: every one connects (the computer's fourth and later
    // attempts after a serve miss now and then).
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        AxPublicData::instance()->hitInProgress = false;
        standPlayers(halfWidth() - 300.f, halfWidth() + 200.f);
        giveShuttleToPlayer2(halfWidth() + 160.f, player2()->viewPosition().y + 40.f);
        tap(keyForChar('J'));
        ASSERT_TRUE(stepUntil([this] { return player2()->getHitLast(); }, 5));
        step(2);  // launched at the next action step
        EXPECT_LT(ball()->getHeadBody()->GetLinearVelocity().x, -20.f)
            << "a mirrored flight, towards the left";
        step(6);
    }
    // Over the other half it never hits.
    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 300.f, halfWidth() + 60.f);
    giveShuttleToPlayer2(halfWidth() - 20.f, player2()->viewPosition().y + 40.f);
    ball()->getHeadBody()->SetGravityScale(0.f);
    tap(keyForChar('J'));
    step(10);
    EXPECT_FALSE(player2()->getHitLast());
}

TEST_F(TwoPlayersTest, Player2FiresASuperHitFromAFullBarOnlyByItsOwnKey) {
    serve();
    step(30);
    tap(keyForChar('K'));
    EXPECT_FALSE(player2()->getSuperHit()) << "an empty bar arms nothing";
    player2()->setPowerValue(101.f);
    step();
    EXPECT_FALSE(player2()->getSuperHit()) << "a full bar waits for the key";
    EXPECT_TRUE(scene()->getSkillReady2()->isVisible());
    tap(keyForChar('S'));
    EXPECT_FALSE(player2()->getSuperHit()) << "player 1's skill key is player 1's";
    tap(keyForChar('K'));
    ASSERT_TRUE(player2()->getSuperHit());
    // Its next hit is the super hit.
    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 300.f, halfWidth() + 200.f);
    giveShuttleToPlayer2(halfWidth() + 160.f, player2()->viewPosition().y + 40.f);
    tap(KeyCode::RightCtrl);
    ASSERT_TRUE(stepUntil([this] { return scene()->getPowerLocked(); }, 5));
    EXPECT_FLOAT_EQ(player2()->getPowerValue(), 0.f);
    EXPECT_FALSE(scene()->getControls2()) << "its controls are off while its shot is staged";
    EXPECT_TRUE(scene()->getGameButtonPad()->getEnabled()) << "player 1's stay on";
}

TEST_F(TwoPlayersTest, BothPlayersKeysHeldTogetherAllAct) {
    serve();
    step(40);
    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 250.f, halfWidth() + 250.f);
    const float x1 = player1()->viewPosition().x, x2 = player2()->viewPosition().x;
    // Player 1 walks right and jumps; player 2 walks left and jumps, all keys down at once.
    for (KeyCode k : {keyForChar('D'), keyForChar('W'), KeyCode::Left, KeyCode::Up}) key(k, true);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 2);
    EXPECT_EQ(scene()->getMoveDirection2(), 1);
    EXPECT_TRUE(player1()->isInAir());
    EXPECT_TRUE(player2()->isInAir());
    step(10);
    EXPECT_GT(player1()->viewPosition().x, x1 + 20.f);
    EXPECT_LT(player2()->viewPosition().x, x2 - 20.f);
    // Both swing in the same tick.
    key(KeyCode::Space, true);
    key(KeyCode::RightCtrl, true);
    step();
    EXPECT_TRUE(player1()->getSwinging());
    EXPECT_TRUE(player2()->getSwinging());
    for (KeyCode k :
         {keyForChar('D'), keyForChar('W'), KeyCode::Left, KeyCode::Up, KeyCode::Space, KeyCode::RightCtrl})
        key(k, false);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    EXPECT_EQ(scene()->getMoveDirection2(), 0);
}

TEST_F(TwoPlayersTest, ControllersPlayTheSidesOfTheirSlotsAndAnUnpluggedOneLetsGo) {
    waitForServe();
    keys()->deviceConnected(7);
    keys()->deviceConnected(9);
    // The first controller plugged in plays the left side, the second the right.
    key(KeyCode::Left, true, 9);
    step();
    EXPECT_EQ(scene()->getMoveDirection2(), 1);
    EXPECT_EQ(scene()->getMoveDirection(), 0);
    key(KeyCode::Right, true, 7);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 2);
    // Unplugged mid-match, the second controller lets go of what it held; the first plays on.
    keys()->deviceRemoved(9);
    step();
    EXPECT_EQ(scene()->getMoveDirection2(), 0);
    EXPECT_EQ(scene()->personSeat(2)->held(), 0);
    EXPECT_EQ(scene()->getMoveDirection(), 2);
    // Plugged in again it takes the free slot: the right side.
    keys()->deviceConnected(11);
    key(KeyCode::Left, true, 11);
    step();
    EXPECT_EQ(scene()->getMoveDirection2(), 1);
    keys()->deviceRemoved(11);
    keys()->deviceRemoved(7);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 0);
}

TEST(KeyBindings, AreWrittenAndReadBackAndABadTextIsRefusedByName) {
    for (int player : {1, 2}) {
        const AxKeyBindings b = defaultKeyBindings(player);
        std::string error;
        const std::optional<AxKeyBindings> back = parseKeyBindings(formatKeyBindings(b), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, b);
    }
    EXPECT_EQ(formatKeyBindings(defaultKeyBindings(1)), "left=A;right=D;jump=W;swing=SPACE;skill=S");
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case& c : {Case{"left=A;right=D", "not five controls"},
                          Case{"left=A;right=D;jump=W;swing=SPACE;fire=S", "control 5 is not skill"},
                          Case{"left=A;right=D;jump=W;swing=SPACE;skill=F13", "\"F13\" is not a key"},
                          Case{"left=;right=D;jump=W;swing=SPACE;skill=S", "\"\" is not a key"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parseKeyBindings(c.text, error));
        EXPECT_EQ(error, c.says);
    }
}

// One player alone keeps the game's keys: both tables play player 1.
TEST_F(MatchTest, OnePlayerAlonePlaysWithEveryKeyOfBothTables) {
    waitForServe();
    for (KeyCode k : {KeyCode::Left, keyForChar('A')}) {
        engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(k, true);
        step();
        EXPECT_EQ(scene()->getMoveDirection(), 1);
        engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(k, false);
        step();
        EXPECT_EQ(scene()->getMoveDirection(), 0);
    }
}

// One player alone on the right side (joining a match online: the left is the remote player's)
// plays it with the game's keys and the on-screen pad.
TEST_F(MatchTest, OnePlayerAloneOnTheRightPlaysItWithTheGamesKeysAndThePad) {
    struct Nobody : AxSeat {
        AxSeatKind kind() const override { return AxSeatKind::Remote; }
        AxSeatInput input(const AxGameScene&, int) override { return {}; }
    };
    scene()->setSeat(1, std::make_shared<Nobody>());
    auto right = std::make_shared<AxPersonSeat>();
    scene()->setSeat(2, right);
    for (KeyCode k : {KeyCode::Left, keyForChar('A')}) {
        engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(k, true);
        EXPECT_EQ(right->held(), kSeatLeft) << static_cast<int>(k);
        engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(k, false);
        EXPECT_EQ(right->held(), 0) << static_cast<int>(k);
    }  // The on-screen pad too.
    scene()->onPressedAB(ButtonB);
    EXPECT_EQ(right->held(), kSeatSwing);
    scene()->onReleasedAB(ButtonB);
    EXPECT_EQ(right->held(), 0);
}

// The other player over the line, pressing what the test gives it.
struct ScriptedRemote : AxSeat {
    AxSeatInput next;
    AxSeatKind kind() const override { return AxSeatKind::Remote; }
    AxSeatInput input(const AxGameScene&, int) override { return std::exchange(next, {next.held, 0}); }
};

// The joining side of an online match: the left is the remote player's, the right this machine's.
// The match plays by the same rules as on the host; the screen is from the right side's view.
class JoiningSideTest : public TwoPlayersTest {
  protected:
    void SetUp() override {
        TwoPlayersTest::SetUp();
        scene()->setSeat(1, remote);
        scene()->setSeat(2, own);
    }
    std::shared_ptr<ScriptedRemote> remote = std::make_shared<ScriptedRemote>();
    std::shared_ptr<AxPersonSeat> own = std::make_shared<AxPersonSeat>();
    // The name of the newest win or lose picture on the scene ("" for none).
    std::string pictureAfterPointTo(bool player1) {
        for (const char* name : {"win", "lose"})
            while (engine::Node* old = scene()->getChildByName(name)) old->removeFromParent();
        AxPublicData::instance()->hitInProgress = false;
        if (player1) {
            scene()->player1Win(nullptr);
        } else {
            scene()->player2Win(nullptr);
        }
        for (const char* name : {"win", "lose"})
            if (scene()->getChildByName(name)) return name;
        return "";
    }
};

TEST_F(JoiningSideTest, ThePicturesOfAPointAreFromTheRightSidesView) {
    EXPECT_EQ(scene()->ownSide(), 2);
    waitForServe();
    EXPECT_EQ(pictureAfterPointTo(false), "win");
    waitForServe();
    EXPECT_EQ(pictureAfterPointTo(true), "lose");
}

// The match's first seconds show each player's keys within its own half of the screen; player 1's
// auto switch is not there to flip by mistake (each person plays their own side).
TEST_F(TwoPlayersTest, EachPlayersKeysShowInItsHalfAndThereIsNoAutoSwitch) {
    const float half = halfWidth();
    for (int player = 1; player <= 2; ++player) {
        SCOPED_TRACE(player);
        auto* tip = dynamic_cast<engine::LabelTTF*>(scene()->getChildByName(player == 1 ? "keys1" : "keys2"));
        ASSERT_NE(tip, nullptr);
        const engine::Rect box = tip->boundingBox();
        EXPECT_GE(box.getMinX(), player == 1 ? 0.f : half);
        EXPECT_LE(box.getMaxX(), player == 1 ? half : 2.f * half);
        const std::string swing = player == 1 ? "SPACE swing" : "J/RCTRL/PERIOD swing";
        EXPECT_NE(tip->getString().find(swing), std::string::npos) << tip->getString();
    }
    ASSERT_NE(scene()->getAutoToggle(), nullptr);
    EXPECT_FALSE(scene()->getAutoToggle()->isVisible());
    EXPECT_FALSE(scene()->tapAutoToggle());
}

// Neither side's win or loss: the picture names the side that won the point.
TEST_F(TwoPlayersTest, TwoPeopleAtOneMachineSeeWhichSideWonThePoint) {
    EXPECT_EQ(scene()->ownSide(), 1);
    for (const bool player1 : {false, true}) {
        SCOPED_TRACE(player1 ? "player 1's point" : "player 2's point");
        waitForServe();
        AxPublicData::instance()->hitInProgress = false;
        if (player1) {
            scene()->player1Win(nullptr);
        } else {
            scene()->player2Win(nullptr);
        }
        EXPECT_NE(scene()->getChildByName(player1 ? "point1" : "point2"), nullptr);
        for (const char* other : {"win", "lose", player1 ? "point2" : "point1"})
            EXPECT_EQ(scene()->getChildByName(other), nullptr) << other;
        step(200);
    }
}

TEST_F(JoiningSideTest, ThePadLightsWithThisMachinesPlayersPressesOnly) {
    waitForServe();
    AxGameButtonPad* pad = scene()->getGameButtonPad();
    remote->next = {kSeatLeft, kSeatLeft};
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 1) << "the remote player walks";
    EXPECT_FALSE(pad->buttonOfType(ButtonLeft)->isSelected()) << "but not on this machine's pad";
    own->press(kSeatRight);
    step();
    EXPECT_EQ(scene()->getMoveDirection2(), 2);
    EXPECT_TRUE(pad->buttonOfType(ButtonRight)->isSelected());
    own->release(kSeatRight);
    step();
    EXPECT_FALSE(pad->buttonOfType(ButtonRight)->isSelected());
}

TEST_F(JoiningSideTest, TheSkillButtonFollowsTheRightSidesBarAndFiresItsSkill) {
    waitForServe();
    engine::MenuItem* button = scene()->getSkillButton();
    player1()->setPowerValue(100.5f);
    step();
    EXPECT_FALSE(button->isVisible()) << "the left side's full bar is not this machine's";
    // The left side's skill still fires by the same rules as on the host, button or none.
    remote->next = {0, kSeatSkill};
    step();
    EXPECT_TRUE(player1()->getSuperHit());

    player2()->setPowerValue(100.5f);
    step();
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(scene()->tapSkillButton());
    step();
    EXPECT_TRUE(player2()->getSuperHit());
    EXPECT_FALSE(button->isVisible()) << "gone once armed";
}

TEST_F(JoiningSideTest, YouMarksThisMachinesPlayerAtEachServe) {
    waitForServe();
    scene()->kickOff();
    engine::LabelTTF* mark = scene()->getOwnMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getString(), "YOU");
    EXPECT_GT(mark->getPositionX(), halfWidth()) << "over the right side's player";
    step(200);
    EXPECT_EQ(scene()->getOwnMark(), nullptr) << "it fades out of the way";
}

TEST_F(TwoPlayersTest, TwoPeopleAtOneMachineHaveNoYouMark) {
    waitForServe();
    scene()->kickOff();
    EXPECT_EQ(scene()->getOwnMark(), nullptr);
}

// The options over the paused match: a key bound for player 2 moves player 2 once it goes on, and
// Escape closes the options before it resumes the match.
TEST_F(TwoPlayersTest, AKeyBoundForPlayer2InTheOptionsMovesPlayer2) {
    serve();
    step(40);
    auto pauseLayer = [this] {
        return dynamic_cast<AxGamePauseLayer*>(scene()->getChildByTag(AxGameScene::kTagPause));
    };
    tap(keyForChar('P'));
    ASSERT_NE(pauseLayer(), nullptr);
    step(30);
    pauseLayer()->onClickOptions(nullptr);
    auto* options = dynamic_cast<AxOptionsLayer*>(pauseLayer()->getChildByTag(AxOptionsLayer::kTag));
    ASSERT_NE(options, nullptr);
    options->startBinding(2, AxControl::Left);
    step();
    tap(keyForChar('L'));
    EXPECT_EQ(options->keyCaption(2, AxControl::Left), "L");

    tap(KeyCode::Back);
    ASSERT_NE(pauseLayer(), nullptr) << "Escape closes the options first";
    EXPECT_EQ(pauseLayer()->getChildByTag(AxOptionsLayer::kTag), nullptr);
    tap(KeyCode::Back);
    ASSERT_EQ(pauseLayer(), nullptr) << "then the pause layer";

    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 250.f, halfWidth() + 250.f);
    const float x2 = player2()->viewPosition().x;
    key(keyForChar('L'), true);
    step(10);
    EXPECT_EQ(scene()->getMoveDirection2(), 1) << "L walks player 2 left";
    EXPECT_LT(player2()->viewPosition().x, x2 - 20.f);
    key(keyForChar('L'), false);
    step();
    key(KeyCode::Left, true);
    step();
    EXPECT_EQ(scene()->getMoveDirection2(), 0) << "its old key is no longer bound";
    key(KeyCode::Left, false);
}

}  // namespace
