// Role selection: stars, padlocks and refusals, wrapping arrows, the back key's order and the guard
// against leaving twice.
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Data/TxEquipType.h"
#include "Match/AxMatchSetup.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Player/AxEquipLayer.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxPropsDescLayer.h"
#include "Scenes/Player/AxRoleLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/transition.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

// Drives role selection from the home screen and reads the result from the role layer, its panels
// and the stored hero choice. The lookups search the running scene on each call, so they follow
// scene changes, and they give null once the screen is gone. `dialog()` goes through `role()`, so
// it may only be called while the role screen is up.
class RoleTest : public ShellFixture {
  protected:
    // Home, then start, then the fade: the role screen with its back key live.
    void openRole() {
        bootToHome();
        tapNamed("start");
        // A failed ASSERT in here ends this helper, not the test that called it.
        ASSERT_TRUE(settledOn<AxPlayerScene>(120));
    }
    AxPlayerScene* scene() const { return find<AxPlayerScene>(); }
    AxRoleLayer* role() const { return find<AxRoleLayer>(); }
    // Looks only at the role layer's own child with the pop-up tag. A pop-up opened by the shop is
    // not seen here.
    AxMsgDialog* dialog() const {
        return dynamic_cast<AxMsgDialog*>(role()->getChildByTag(AxRoleLayer::kPopupTag));
    }

    // Full and half stars drawn on a panel.
    static std::pair<int, int> stars(engine::Sprite* panel) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        int full = 0, half = 0;
        engine::Node* layer = panel->getChildByTag(AxRoleLayer::kStarsTag);
        // No real count can equal {-1, -1}, so a panel without a star layer fails the comparison
        // instead of passing as zero stars.
        if (!layer) return {-1, -1};
        for (engine::Node* child : layer->getChildren()) {
            auto* star = dynamic_cast<engine::Sprite*>(child);
            if (!star) continue;
            // Each comparison adds 0 or 1. A sprite showing some other frame counts as neither
            // full nor half.
            full += star->isFrameDisplayed(cache->findSpriteFrame("star2.png"));
            half += star->isFrameDisplayed(cache->findSpriteFrame("star1.png"));
        }
        return {full, half};
    }
};

// Character c shows c + 1 half stars, two of them making a full one. Character 4 has 5 halves, so
// 2 full and 1 half; character 9 has 10, so 5 full and none left over.
struct StarCase {
    int character;
    int full;
    int half;
};

class Stars : public RoleTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, ShowOneHalfStarPerCharacterStep) {
    openRole();
    // Both panels start at character 0, so c taps reach character c. Locked characters can be
    // paged to in this mode, which is why 9 is reachable on a fresh save.
    for (int i = 0; i < GetParam().character; ++i) tapNamed("player_right");
    for (int i = 0; i < GetParam().character; ++i) tapNamed("ai_right");
    EXPECT_EQ(stars(role()->getPlayerPanel()), std::make_pair(GetParam().full, GetParam().half));
    EXPECT_EQ(stars(role()->getOpponentPanel()), std::make_pair(GetParam().full, GetParam().half));
}

INSTANTIATE_TEST_SUITE_P(Role, Stars,
                         ::testing::Values(StarCase{0, 0, 1}, StarCase{4, 2, 1}, StarCase{5, 3, 0},
                                           StarCase{9, 5, 0}));

// Home's second button: the right panel is player 2's, whose arrows (and keys) skip the characters
// the save has not unlocked; the level button is the game against the computer's.
TEST_F(RoleTest, PlayerTwosArrowsAndKeysSkipLockedCharacters) {
    bootToHome();
    // Set before the role screen is opened, so that it starts with characters 0 to 3 unlocked.
    settings::set(settings::kUnlock1, 3);
    tapNamed("two_players");
    ASSERT_TRUE(settledOn<AxPlayerScene>(120));
    ASSERT_TRUE(role()->isTwoPlayers());
    auto* title = dynamic_cast<engine::LabelBMFont*>(role()->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "1P VS 2P");
    // From 0 the arrow goes 1, 2, 3, then passes over the locked 4 to 9 and comes round to 0 and
    // 1.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int c : expected) {
        tapNamed("ai_right");
        EXPECT_EQ(role()->getOpponentCharacter(), c);
        EXPECT_FALSE(role()->getOpponentPadlock()->isVisible());
    }
    // The loop ended on 1, so the first tap gives 0 and the second wraps to 3.
    tapNamed("ai_left");
    tapNamed("ai_left");
    EXPECT_EQ(role()->getOpponentCharacter(), 3) << "left from 0 wraps to the newest unlocked";
    // Player 2's right arrow key, player 1's D: each pages its own panel.
    engine::KeyboardDispatcher* keys = engine::Director::getInstance()->getKeyboardDispatcher();
    // Sent straight to the dispatcher, with no frame drawn before the check: the panel has to turn
    // at once. From 3 it wraps to 0.
    keys->handleKey(engine::KeyCode::Right, true);
    keys->handleKey(engine::KeyCode::Right, false);
    EXPECT_EQ(role()->getOpponentCharacter(), 0);
    keys->handleKey(engine::keyForChar('D'), true);
    keys->handleKey(engine::keyForChar('D'), false);
    EXPECT_EQ(role()->getPlayerCharacter(), 1);
    // The setup for the next match is not part of the role screen, so the two player choice is
    // cleared here to keep it from later tests.
    AxMatchSetup::next() = AxMatchSetup{};
}

TEST_F(RoleTest, AFreshInstallLocksEveryCharacterButTheFirst) {
    openRole();
    EXPECT_FALSE(role()->getPlayerPadlock()->isVisible());
    EXPECT_FALSE(role()->getOpponentPadlock()->isVisible());
    for (int c = 1; c <= 9; ++c) {
        tapNamed("player_right");
        EXPECT_TRUE(role()->getPlayerPadlock()->isVisible()) << c;
        // The opponent is still on character 0, yet its padlock shows as well: a locked choice on
        // the player's side puts one on both panels.
        EXPECT_TRUE(role()->getOpponentPadlock()->isVisible()) << c;
        tapNamed("next");
        ASSERT_NE(dialog(), nullptr) << c;
        // The message has to go before the next turn, which taps the arrow again and expects a new
        // message.
        pressBack();
        ASSERT_EQ(dialog(), nullptr);
    }
    // A locked choice is still stored as the hero.
    EXPECT_EQ(AxPublicData::instance()->getCheckedEquip(true, kEquipHero), 9);
    // Right from 9 wraps to 0, which is unlocked, so from here on only the opponent's choice can
    // raise a padlock.
    tapNamed("player_right");
    for (int c = 1; c <= 9; ++c) {
        tapNamed("ai_right");
        EXPECT_FALSE(role()->getPlayerPadlock()->isVisible());
        EXPECT_TRUE(role()->getOpponentPadlock()->isVisible()) << c;
    }
    tapNamed("next");
    EXPECT_NE(dialog(), nullptr);
    // The message must come instead of the shop, not on top of it.
    EXPECT_EQ(scene()->getEquipLayer(), nullptr);
}

TEST_F(RoleTest, ArrowsWrapAroundOnBothSides) {
    openRole();
    tapNamed("player_left");
    EXPECT_EQ(role()->getPlayerCharacter(), 9);
    // The stored hero follows the arrows at once, without waiting for the next button.
    EXPECT_EQ(AxPublicData::instance()->getCheckedEquip(true, kEquipHero), 9);
    tapNamed("player_right");
    EXPECT_EQ(role()->getPlayerCharacter(), 0);
    tapNamed("ai_left");
    EXPECT_EQ(role()->getOpponentCharacter(), 9);
    EXPECT_EQ(AxPublicData::instance()->getCheckedEquip(false, kEquipHero), 9);
    tapNamed("ai_right");
    EXPECT_EQ(role()->getOpponentCharacter(), 0);
    // Coming back to character 0 must also bring back its picture, not just its number.
    EXPECT_TRUE(role()->getPlayerBody()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("body0000.png")));
}

TEST_F(RoleTest, NextRefusesAnOpponentBeyondTheUnlockedOneEvenWithoutAPadlock) {
    bootToHome();
    settings::set(settings::kUnlock1, 3);
    settings::set(settings::kUnlock2, 2);
    // Both choices are stored before the screen opens, which then starts on them: player 1 is
    // within the unlocked range and opponent 5 is beyond it.
    AxPublicData::instance()->setCheckedEquip(true, kEquipHero, 1);
    AxPublicData::instance()->setCheckedEquip(false, kEquipHero, 5);
    tapNamed("start");
    ASSERT_TRUE(settledOn<AxPlayerScene>(120));
    EXPECT_FALSE(role()->getOpponentPadlock()->isVisible());
    tapNamed("next");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(scene()->getEquipLayer(), nullptr);
    pressBack();
    EXPECT_EQ(dialog(), nullptr);
    // Three taps take the opponent from 5 down to 2, the value given to kUnlock2.
    tapNamed("ai_left");
    tapNamed("ai_left");
    tapNamed("ai_left");  // opponent 2: allowed
    tapNamed("next");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(scene()->getEquipLayer(), nullptr);
}

// The back key takes away, in order: a pop-up of the role screen, a pop-up of the shop, the shop,
// and then the role screen itself (home, no fade).
TEST_F(RoleTest, TheBackKeyUnwindsOneLayerAtATime) {
    openRole();
    tapNamed("player_right");
    tapNamed("next");
    ASSERT_NE(dialog(), nullptr);
    pressBack();
    EXPECT_EQ(dialog(), nullptr);
    // Back to character 0, which is unlocked; otherwise the next button would show the message
    // again instead of the shop.
    tapNamed("player_left");
    tapNamed("next");
    AxEquipLayer* shop = scene()->getEquipLayer();
    ASSERT_NE(shop, nullptr);
    tap(shop->getListItem(1));
    ASSERT_NE(find<AxPropsDescLayer>(), nullptr);
    pressBack();
    EXPECT_EQ(find<AxPropsDescLayer>(), nullptr);
    // The same pointer as before: the back key closed the item's description and left this shop
    // open.
    EXPECT_EQ(scene()->getEquipLayer(), shop);
    // Changed while the shop covers the role screen, so the label can read 777 only if it is
    // brought up to date by the time the shop has closed.
    AxPublicData::instance()->setGold(777);
    pressBack();
    EXPECT_EQ(scene()->getEquipLayer(), nullptr);
    EXPECT_EQ(role()->getGoldLabel()->getString(), "777");
    pressBack();
    // The new scene takes over on a later frame than the key press, so one more step is needed
    // before looking for it.
    step();
    EXPECT_NE(find<AxHomeScene>(), nullptr);
    EXPECT_EQ(find<engine::TransitionScene>(), nullptr);
}

// Back, then back again (a tap or the key) during the second-long fade: one home screen comes and
// it is live (its back key and menu answer).
struct DoubleBackCase {
    const char* name;
    bool secondIsKey;
};

class DoubleBack : public RoleTest, public ::testing::WithParamInterface<DoubleBackCase> {};

TEST_P(DoubleBack, LeavesOnceAndTheHomeScreenWorks) {
    openRole();
    tapNamed("back");
    // Ten frames put the second request inside the fade, after leaving has begun and before the
    // home screen has settled.
    step(10);
    if (GetParam().secondIsKey)
        pressBack();
    else
        tapNamed("back");
    ASSERT_TRUE(settledOn<AxHomeScene>(200));
    step(5);
    AxHomeScene* home = find<AxHomeScene>();
    EXPECT_TRUE(home->isRunning());
    EXPECT_EQ(find<AxPlayerScene>(), nullptr);
    // One child under the running scene means the second request did not add another home screen
    // beside the first.
    EXPECT_EQ(runningScene()->getChildrenCount(), 1u);
    // Opening the help by touch and closing it with the back key shows that both kinds of input
    // reach this screen.
    tapNamed("help");
    EXPECT_NE(home->getChildByTag(AxHomeScene::kPopupTag), nullptr);
    pressBack();
    EXPECT_EQ(home->getChildByTag(AxHomeScene::kPopupTag), nullptr);
}

// GoogleTest builds the test names from these strings, so a new case needs a unique name made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Role, DoubleBack,
                         ::testing::Values(DoubleBackCase{"tapThenKey", true},
                                           DoubleBackCase{"tapTwice", false}),
                         [](const ::testing::TestParamInfo<DoubleBackCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace shell_test
