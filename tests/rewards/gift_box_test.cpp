// The gift box: the prize drawn for every b, the coin ranges, what closing before and after the
// prize pays, one prize however often the animation reports its end, and the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "SDK/Cores/AxClock.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"
#include "tests/data/data_fixture.h"
#include "tests/rewards/panel_fixture.h"

namespace rewards_tests {
namespace {

using GiftBox = PanelFixture;

// The first second of the clock from `from` on whose draw b satisfies `wanted`.
std::time_t secondDrawing(const std::function<bool(int b)>& wanted,
                          std::time_t from = AxClock::kSeededStart) {
    // The search has no end of its own: a `wanted` that no value from 0 to 99 meets never returns.
    // Seeding anew for each second makes the draw depend on that second alone, so a test can fix
    // the clock there and expect showGift to draw the same b. The search runs at test time because
    // srand and rand give different sequences in different C libraries.
    for (std::time_t s = from;; ++s) {
        std::srand(static_cast<unsigned>(s));
        if (wanted(std::rand() % 100)) return s;
    }
}

// `kind` must be one that kindForDraw can give, 1 to 10, or the search never ends. Kind 10 comes
// from b = 0 alone, so it takes about a hundred seconds of the clock on average to find.
std::time_t secondDrawingKind(int kind) {
    return secondDrawing([kind](int b) { return AxGiftBoxLayer::kindForDraw(b) == kind; });
}

TEST_F(GiftBox, EveryDrawMapsToItsPrizeWithTheGivenOdds) {
    std::map<int, int> odds;
    for (int b = 0; b < 100; ++b) ++odds[AxGiftBoxLayer::kindForDraw(b)];
    // Comparing the whole map also fails on a kind that should not exist. The counts add up to the
    // 100 draws.
    EXPECT_EQ(odds, (std::map<int, int>{
                        {1, 49}, {2, 30}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 1}}));
    // The counts alone would not notice two kinds trading places, so these pin where the bands
    // meet: kind 2 runs from b = 21 to 50, its 30 draws, and 51 starts kind 1.
    const std::pair<int, int> edges[] = {{0, 10}, {1, 9},  {2, 9},  {3, 8},  {5, 7},  {8, 6}, {9, 5},
                                         {12, 4}, {16, 3}, {21, 2}, {50, 2}, {51, 1}, {99, 1}};
    for (const auto& [b, kind] : edges) EXPECT_EQ(AxGiftBoxLayer::kindForDraw(b), kind) << "b " << b;
    // Kinds 6 to 10 give an item of one equipment type each; -1 marks a kind that gives no item.
    const std::pair<int, int> types[] = {{6, kEquipShoes}, {7, kEquipPants},   {8, kEquipClothes},
                                         {9, kEquipHat},   {10, kEquipRacket}, {5, -1},
                                         {1, -1}};
    for (const auto& [kind, type] : types)
        EXPECT_EQ(AxPayment::giftBoxItemType(kind), type) << "kind " << kind;
}

TEST_F(GiftBox, CoinPrizesLieInTheirRanges) {
    // Kinds 2 to 5 are the coin prizes. Each spans 50 amounts from its base, both ends included:
    // kind 2 pays 1 to 50, kind 5 pays 150 to 199.
    for (int kind = 2; kind <= 5; ++kind) {
        const int low = AxGiftBoxLayer::coinBase(kind);
        std::time_t s = AxClock::kSeededStart;
        for (int draw = 0; draw < 8; ++draw) {
            // Starting at s + 1 gives each of the eight draws a later second; starting at s would
            // find the same one again.
            s = secondDrawing([kind](int b) { return AxGiftBoxLayer::kindForDraw(b) == kind; }, s + 1);
            AxGiftBoxLayer* box = show(AxGiftBoxLayer::create());
            // Set after show(), because show() steps a frame and a fixed clock moves with the
            // frames.
            AxClock::fix(s);
            box->showGift(0);
            EXPECT_EQ(box->kind, kind);
            EXPECT_GE(box->amount, low) << "kind " << kind;
            EXPECT_LE(box->amount, low + 49) << "kind " << kind;
            box->removeFromParentAndCleanup(true);
        }
    }
    EXPECT_EQ(AxGiftBoxLayer::coinBase(2), 1);
    EXPECT_EQ(AxGiftBoxLayer::coinBase(5), 150);
}

TEST_F(GiftBox, ClosingBeforeThePrizePaysNothingAndAfterItPaysIt) {
    // The layer hands itself over as the report, so the owner reads the prize from its fields.
    // Closed before a prize is drawn, kind is still 0 and this payment leaves the gold as it was.
    m_owner->react = [](engine::Ref* panel) {  // pays as the match does
        const auto* box = static_cast<AxGiftBoxLayer*>(panel);
        AxPayment::payGiftBoxPrize(box->kind, box->itemId, box->amount);
    };
    const int gold = goldOnDisk();
    AxGiftBoxLayer* early = show(AxGiftBoxLayer::create());
    const engine::RefPtr<AxGiftBoxLayer> heldEarly(early);  // read after its close button let it go
    tap(early->getOpenButton());
    tap(early->getCloseButton());  // while the box is still opening
    EXPECT_EQ(m_owner->calls, 1);
    EXPECT_EQ(early->kind, 0);
    EXPECT_EQ(goldOnDisk(), gold);

    AxGiftBoxLayer* box = show(AxGiftBoxLayer::create());
    const engine::RefPtr<AxGiftBoxLayer> held(box);  // read after its play button let it go
    ASSERT_NE(box->getArmature(), nullptr);
    EXPECT_EQ(box->getArmature()->getAnimation()->getCurrentMovementID(), "Animation2");
    const std::time_t coins = secondDrawingKind(4);
    tap(box->getOpenButton());
    EXPECT_FALSE(box->getOpenButton()->isVisible());
    EXPECT_TRUE(m_log.contains("showGiftAd(0)"));
    // The prize appears when the opening animation ends. The limit of 600 frames, ten seconds,
    // turns an animation that never ends into a failure instead of a hang.
    for (int i = 0; i < 600 && !box->getPrize(); ++i) {
        // Without this the clock would pass into the next second within 60 frames, and b would be
        // drawn from another seed.
        AxClock::fix(coins);  // the clock held where the draw gives coins
        step();
    }
    ASSERT_NE(box->getPrize(), nullptr) << "the opening ends and the prize shows";
    EXPECT_EQ(box->kind, 4);
    EXPECT_TRUE(box->getPlayButton()->isVisible() && box->getPlayButton()->isEnabled());
    tap(box->getPlayButton());
    EXPECT_EQ(m_owner->calls, 2);
    // The early box paid nothing, so the whole difference is this box's amount.
    EXPECT_EQ(goldOnDisk(), gold + box->amount);
}

TEST_F(GiftBox, AnItemPrizeNamesTheFirstLockedItemOrBecomesARoundWin) {
    AxPublicData* data = AxPublicData::instance();
    const std::time_t racket = secondDrawingKind(10);
    AxGiftBoxLayer* box = show(AxGiftBoxLayer::create());
    AxClock::fix(racket);
    box->showGift(0);
    EXPECT_EQ(box->kind, 10);
    EXPECT_EQ(box->itemId, data->getLockEquipment(kEquipRacket));

    data_tests::execSql(savePath(), "update racket set lock = 0");
    AxGiftBoxLayer* empty = show(AxGiftBoxLayer::create());
    // The same second as before, so b is 0 again and the save alone accounts for the different
    // prize.
    AxClock::fix(racket);
    empty->showGift(0);
    EXPECT_EQ(empty->kind, 1) << "nothing left to unlock: a round win";
    EXPECT_EQ(empty->amount, 5);
}

TEST_F(GiftBox, ASecondCompletionEventDrawsNoSecondPrize) {
    AxGiftBoxLayer* box = show(AxGiftBoxLayer::create());
    AxClock::fix(secondDrawingKind(3));
    // The end is reported twice before a frame runs, and once more below when the prize already
    // shows. Both cases must leave a single draw.
    box->openGiftBoxAnimation(nullptr, engine::MovementEventType::Complete, "Animation3");
    box->openGiftBoxAnimation(nullptr, engine::MovementEventType::Complete, "Animation3");
    seconds(0.2f);
    ASSERT_EQ(box->kind, 3);
    const int amount = box->amount;
    engine::Sprite* prize = box->getPrize();

    AxClock::fix(secondDrawingKind(5));  // a new draw would differ
    box->openGiftBoxAnimation(nullptr, engine::MovementEventType::Complete, "Animation3");
    seconds(0.2f);
    EXPECT_EQ(box->kind, 3);
    EXPECT_EQ(box->amount, amount);
    EXPECT_EQ(box->getPrize(), prize);

    AxGiftBoxLayer* other = show(AxGiftBoxLayer::create());
    // Neither event may open the box: the first is the end of another animation, the second the
    // start of the right one.
    other->openGiftBoxAnimation(nullptr, engine::MovementEventType::Complete, "Animation2");
    other->openGiftBoxAnimation(nullptr, engine::MovementEventType::Start, "Animation3");
    seconds(0.2f);
    EXPECT_EQ(other->getPrize(), nullptr) << "only the opening's end shows the prize";
}

TEST_F(GiftBox, TheBackKeyIsIgnoredWhileTheBoxIsShown) {
    // Turned on first, so that the box has something to switch off and later restore.
    m_sample->setKeypadEnabled(true);
    AxGiftBoxLayer* box = show(AxGiftBoxLayer::create());
    EXPECT_FALSE(m_sample->isKeypadEnabled()) << "the opener's back key is off";
    pressBack();
    EXPECT_EQ(box->getParent(), m_sample);
    EXPECT_EQ(m_owner->calls, 0);
    tap(box->getCloseButton());
    EXPECT_TRUE(m_sample->isKeypadEnabled()) << "and on again once the box is gone";
}

}  // namespace
}  // namespace rewards_tests
