// The options over a paused match of two people: a key bound for player 2 moves player 2 once the
// match goes on, and Escape closes the options before it resumes the match.
#include <gtest/gtest.h>

#include "Data/AxPublicData.h"
#include "Match/AxGamePauseLayer.h"
#include "Match/AxMatchSetup.h"
#include "Objects/AxGamePlayer.h"
#include "Scenes/Options/AxOptionsLayer.h"
#include "engine/core/director.h"
#include "tests/match/match_fixture.h"

namespace {

using engine::KeyCode;
using engine::keyForChar;

class OptionsKeysTest : public testing_support::MatchTest {
  protected:
    void SetUp() override {
        // Chosen before the base SetUp, since next() describes the match about to be set up.
        AxMatchSetup::next().opponent = AxSeatKind::Person;
        MatchTest::SetUp();
    }
    void TearDown() override {
        // next() outlives the test, so it goes back to its defaults or later tests would inherit a
        // second person.
        AxMatchSetup::next() = AxMatchSetup{};
        MatchTest::TearDown();
    }
    void key(KeyCode code, bool down) {
        engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(code, down, 0);
    }
    void tap(KeyCode code) {
        key(code, true);
        key(code, false);
        step();
    }
    // Null when no pause layer is open, so the tests also use it to tell whether the match is
    // paused.
    AxGamePauseLayer* pause() const {
        return dynamic_cast<AxGamePauseLayer*>(scene()->getChildByTag(AxGameScene::kTagPause));
    }
};

TEST_F(OptionsKeysTest, AKeyBoundForPlayer2MovesPlayer2) {
    serve();
    step(40);
    tap(keyForChar('P'));
    ASSERT_NE(pause(), nullptr);
    step(30);
    pause()->onClickOptions(nullptr);
    auto* options = dynamic_cast<AxOptionsLayer*>(pause()->getChildByTag(AxOptionsLayer::kTag));
    ASSERT_NE(options, nullptr);
    // From here the next key pressed is taken as the binding, so the tap of L below names the key
    // instead of playing.
    options->startBinding(2, AxControl::Left);
    step();
    tap(keyForChar('L'));
    EXPECT_EQ(options->keyCaption(2, AxControl::Left), "L");

    tap(KeyCode::Back);
    ASSERT_NE(pause(), nullptr) << "Escape closes the options first";
    EXPECT_EQ(pause()->getChildByTag(AxOptionsLayer::kTag), nullptr);
    tap(KeyCode::Back);
    ASSERT_EQ(pause(), nullptr) << "then the pause layer";

    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 250.f, halfWidth() + 250.f);
    const float x2 = player2()->viewPosition().x;
    key(keyForChar('L'), true);
    step(10);
    // Direction 1 is left, hence the falling x checked next.
    EXPECT_EQ(scene()->getMoveDirection2(), 1) << "L walks player 2 left";
    EXPECT_LT(player2()->viewPosition().x, x2 - 20.f);
    // L has to be up before the old key is tried; while it was held the direction would be 1
    // whatever the arrow key did.
    key(keyForChar('L'), false);
    step();
    key(KeyCode::Left, true);
    step();
    EXPECT_EQ(scene()->getMoveDirection2(), 0) << "its old key is no longer bound";
    key(KeyCode::Left, false);
}

}  // namespace
