// The equipment shop: buying (and a purchase that cannot be saved), wearing, the attribute bars,
// the preview and the page arrows.
#include <algorithm>
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Data/TxEquipType.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxEquipLayer.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxPlayerView.h"
#include "Scenes/Player/AxPropsDescLayer.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/transition.h"
#include "tests/data/data_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

// Gives the shop tests a common way in and fresh lookups. The accessors search the running scene
// on each call and keep no pointer, so a closed layer reads as nullptr, which is how the tests
// tell that the popup has gone.
class ShopTest : public ShellFixture {
  protected:
    // With `gold` in the purse when the screens are built.
    void openShop(int gold = -1) {
        // The order matters: the gold goes in after the boot, which provides the data, and before
        // "start", so that the screens are built with it. The default of -1 leaves the save's own
        // gold. ASSERT_ macros return from the function they stand in, so this helper has to stay
        // void.
        bootToHome();
        if (gold >= 0) AxPublicData::instance()->setGold(gold);
        tapNamed("start");
        ASSERT_TRUE(settledOn<AxPlayerScene>(120));
        tapNamed("next");
        ASSERT_NE(shop(), nullptr);
    }
    AxEquipLayer* shop() const { return find<AxEquipLayer>(); }
    AxPropsDescLayer* popup() const { return find<AxPropsDescLayer>(); }
    // The first locked item of the category shown.
    int firstLocked() const {
        // Needs an open shop, because the category is read from it. Gives -1 when every item is
        // owned, so callers check the index before using it.
        for (int i = 0; i < AxPublicData::instance()->equipCount(shop()->getCategory()); ++i)
            if (AxPublicData::instance()->isLock(shop()->getCategory(), i)) return i;
        return -1;
    }
    bool grey(int index) const {
        // Looks for the padlock on the item's picture, not at the data, so a test can check that
        // the list agrees with isLock().
        engine::Node* background = shop()->getListItem(index)->getNormalImage();
        return background->getChildByTag(AxEquipLayer::kPadlockTag) != nullptr;
    }
    static bool shows(engine::Sprite* sprite, const std::string& frame) {
        // A missing sprite counts as not showing the frame, so the caller's EXPECT fails instead
        // of the test crashing.
        return sprite &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
    }
};

// Gold against the price: exactly enough buys and leaves 0; one coin short shows "no_money" and
// changes nothing.
struct BuyCase {
    const char* name;
    // Added to the item's price to fill the purse; after a successful purchase it is also exactly
    // the gold that must be left.
    int goldOverPrice;
    bool bought;
};

class Buying : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, TakesThePriceOnlyWhenTheGoldReachesIt) {
    openShop();
    const int index = firstLocked();
    ASSERT_GE(index, 0);
    // Read before the purchase, to prove afterwards that buying leaves the worn racket alone.
    const int worn = AxPublicData::instance()->getCheckedEquip(true, kEquipRacket);
    const int price = AxPublicData::instance()->getEquipInfo(kEquipRacket, index)->price;
    AxPublicData::instance()->setGold(price + GetParam().goldOverPrice);
    tap(shop()->getListItem(index));
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->isLocked());
    tapNamed("buy");
    if (GetParam().bought) {
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(AxPublicData::instance()->getGold(), GetParam().goldOverPrice);
        EXPECT_FALSE(AxPublicData::instance()->isLock(kEquipRacket, index));
        EXPECT_FALSE(grey(index));
        // A save with nothing bought counts 5 unlocked items, as the failed purchase below
        // expects, so one purchase makes 6.
        EXPECT_EQ(settings::get(settings::kUnlockEquipCount), 6);
        EXPECT_EQ(settings::get(settings::kCoinsCount), GetParam().goldOverPrice);
        // Bought is not worn: the old item stays on until the new one is pressed again.
        EXPECT_EQ(AxPublicData::instance()->getCheckedEquip(true, kEquipRacket), worn);
        step(120);
        EXPECT_EQ(shop()->getGoldLabel()->getString(), screen::goldText(GetParam().goldOverPrice));
    } else {
        // A refusal leaves the item's popup open, with the message dialog shown as well.
        ASSERT_NE(popup(), nullptr);
        EXPECT_NE(find<AxMsgDialog>(), nullptr);
        // The purse as it was filled: the one refused case has goldOverPrice -1. Another shortfall
        // would need its own figure here.
        EXPECT_EQ(AxPublicData::instance()->getGold(), price - 1);
        EXPECT_TRUE(AxPublicData::instance()->isLock(kEquipRacket, index));
        EXPECT_TRUE(grey(index));
    }
}

// The lambda turns each case's name into the end of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shop, Buying, ::testing::Values(BuyCase{"exactPrice", 0, true}, BuyCase{"oneCoinShort", -1, false}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(ShopTest, APurchaseThatCannotBeSavedChangesNothing) {
    const int index = 1;
    openShop(100000);
    ASSERT_TRUE(AxPublicData::instance()->isLock(kEquipRacket, index));
    const int price = AxPublicData::instance()->getEquipInfo(kEquipRacket, index)->price;
    // 50 coins above the price, so a lack of gold cannot be what stops this purchase; only the
    // failed save can.
    AxPublicData::instance()->setGold(price + 50);
    // The shop keeps a gold figure of its own besides the data's. Both start from the same amount,
    // so the label check at the end compares like with like.
    shop()->getGold().reset(price + 50);
    // Another program holds the save's write lock.
    {
        // The lock lives only as long as this block: the tap on "buy" must stay inside it, and the
        // checks below run after it is released.
        data_tests::SaveLock other(m_dataDir + AxPublicData::kDatabaseName);
        tap(shop()->getListItem(index));
        tapNamed("buy");
    }
    EXPECT_EQ(AxPublicData::instance()->getGold(), price + 50);
    EXPECT_TRUE(AxPublicData::instance()->isLock(kEquipRacket, index));
    EXPECT_TRUE(grey(index));
    EXPECT_EQ(settings::get(settings::kUnlockEquipCount), 5);
    // The failure must be reported twice over: exactly one log line for the maintainer and a
    // translated notice for the player.
    EXPECT_EQ(logged("buying item"), 1);
    EXPECT_EQ(AxNotice::currentText(), AxInterNational::instance()->getString("save_failed"));
    step(120);
    EXPECT_EQ(shop()->getGoldLabel()->getString(), screen::goldText(price + 50));
}

TEST_F(ShopTest, WearingAnItemChangesTheTabThePreviewAndTheBars) {
    openShop();
    AxPublicData* data = AxPublicData::instance();
    tapNamed("tab_hat");
    ASSERT_EQ(shop()->getCategory(), kEquipHat);
    // This unlocks the hat in the data only; showing the category again brings the list up to date
    // before the item is tapped.
    data->unLock(kEquipHat, 3);
    shop()->showEquipment(kEquipHat);
    // Keeps the number itself, not the property pointer, so that the later comparison is with the
    // value from before the change.
    const float powerBefore = data->getPlayerProperty(true)->power;
    tap(shop()->getListItem(3));
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(popup()->isLocked());
    tapNamed("equip");
    EXPECT_EQ(data->getCheckedEquip(true, kEquipHat), 3);
    EXPECT_TRUE(shows(shop()->getTabIcon(kEquipHat), "hat0003.png"));
    EXPECT_TRUE(shows(shop()->getPlayerView()->getPart(kEquipHat), "h0003.png"));
    // Wearing a hat must leave the other parts of the preview as they were.
    EXPECT_TRUE(shows(shop()->getPlayerView()->getPart(kEquipRacket), "racket0000.png"));
    step(30);  // the bars take 0.3 s
    const TxPlayerProperty* p = data->getPlayerProperty(true);
    EXPECT_NE(p->power, powerBefore);
    // Speed is scaled by 1/16 and the other two by 1/50: a speed of 8 or a power of 25 fills half
    // a bar. The comparison is nearly exact, so the bars must have stopped moving.
    EXPECT_FLOAT_EQ(shop()->getBar(0)->getScaleX(), p->speed * 0.0625f);
    EXPECT_FLOAT_EQ(shop()->getBar(1)->getScaleX(), p->power / 50.f);
    EXPECT_FLOAT_EQ(shop()->getBar(2)->getScaleX(), p->handing / 50.f);
    // The worn item opens nothing.
    tap(shop()->getListItem(3));
    EXPECT_EQ(popup(), nullptr);
}

// The price box belongs to the price: an item to buy shows the box with the gold icon and the price
// in it; an owned one shows no box (an empty one read as a price gone missing).
TEST_F(ShopTest, OnlyAnItemToBuyShowsAPriceBoxAndItHoldsThePrice) {
    openShop();
    AxPublicData* data = AxPublicData::instance();
    tapNamed("tab_hat");
    data->unLock(kEquipHat, 3);
    shop()->showEquipment(kEquipHat);
    // One owned and one locked hat. The list is built once, after hat 3 was unlocked, so
    // firstLocked() cannot return 3 as well.
    for (const int index : {3, firstLocked()}) {
        SCOPED_TRACE(index);
        ASSERT_GE(index, 0);
        const bool locked = data->isLock(kEquipHat, index);
        tap(shop()->getListItem(index));
        ASSERT_NE(popup(), nullptr);
        engine::Node* box = named("price_box");
        EXPECT_EQ(box != nullptr, locked);
        if (box) {
            const engine::Rect area = box->boundingBox();
            int inside = 0;  // the gold icon and the price's digits
            // Counts the siblings whose centre lies within the box, leaving out the box itself.
            // Any further node centred there would raise the count and fail the test.
            for (engine::Node* sibling : box->getParent()->getChildren()) {
                const engine::Rect r = sibling->boundingBox();
                if (sibling != box && area.containsPoint({r.getMidX(), r.getMidY()})) ++inside;
            }
            EXPECT_EQ(inside, 2);
        }
        // The popup must be gone before the next pass, or its lookups could find the old one.
        tapNamed("close");
        ASSERT_EQ(popup(), nullptr);
    }
}

// The page label and its arrows sit on one strip: it holds all three, the label in its middle.
TEST_F(ShopTest, ThePageLabelAndBothArrowsSitOnThePageStrip) {
    openShop();
    engine::Node* bar = named("page_bar");
    ASSERT_NE(bar, nullptr);
    const engine::Rect strip = bar->boundingBox();
    engine::Node* parts[] = {shop()->getPageLabel(), shop()->getPageArrowL(), shop()->getPageArrowR()};
    for (engine::Node* part : parts) {
        ASSERT_NE(part, nullptr);
        const engine::Rect r = part->boundingBox();
        EXPECT_GE(r.getMinX(), strip.getMinX());
        EXPECT_LE(r.getMaxX(), strip.getMaxX());
        // One point of tolerance leaves room for rounding when the sizes differ.
        EXPECT_NEAR(r.getMidY(), strip.getMidY(), 1.f);
    }
    EXPECT_NEAR(shop()->getPageLabel()->boundingBox().getMidX(), strip.getMidX(), 1.f);
    EXPECT_FALSE(
        shop()->getPageArrowR()->boundingBox().intersectsRect(shop()->getPageLabel()->boundingBox()));
    EXPECT_FALSE(
        shop()->getPageArrowL()->boundingBox().intersectsRect(shop()->getPageLabel()->boundingBox()));
}

// The next-page arrow only when a second page holds something; page two starts at item 12.
struct PageCase {
    // A page holds 12 items: 12 still give "1/1", while 13 give "1/2" and the arrow.
    int items;
    const char* label;
    bool arrow;
};

class Pages : public ShopTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pages, ShowTheNextArrowOnlyWithASecondPage) {
    // openShop() is not used here because the rows must be deleted between the boot and "start",
    // before the shop is built from them.
    bootToHome();
    data_tests::execSql(m_dataDir + AxPublicData::kDatabaseName,
                        "delete from hat where id > " + std::to_string(GetParam().items) + ";");
    tapNamed("start");
    ASSERT_TRUE(settledOn<AxPlayerScene>(120));
    tapNamed("next");
    tapNamed("tab_hat");
    // Confirms that the deletion reached the game's data; without this, a wrong label could come
    // from a wrong item count.
    ASSERT_EQ(AxPublicData::instance()->equipCount(kEquipHat), GetParam().items);
    EXPECT_EQ(shop()->getPageLabel()->getString(), GetParam().label);
    EXPECT_EQ(shop()->getPageArrowR()->isVisible(), GetParam().arrow);
    EXPECT_FALSE(shop()->getPageArrowL()->isVisible());
    if (!GetParam().arrow) return;
    tapNamed("page_right");
    // Going forward moves the content left, hence the minus sign: page two is at minus one page
    // width.
    EXPECT_EQ(shop()->getListView()->getContentOffset().x, -AxEquipLayer::kPageWidth);
    EXPECT_EQ(shop()->getPageLabel()->getString(), "2/2");
    EXPECT_TRUE(shop()->getPageArrowL()->isVisible());
    EXPECT_FALSE(shop()->getPageArrowR()->isVisible());
    // Indices start at 0, so 12 is the thirteenth item, the first one on page two.
    EXPECT_EQ(shop()->getListItem(12)->getPositionX(), AxEquipLayer::kPageWidth);
    tapNamed("page_left");
    EXPECT_EQ(shop()->getListView()->getContentOffset().x, 0.f);
    EXPECT_EQ(shop()->getPageLabel()->getString(), "1/2");
}

// The cases stand on both sides of the page edge, 12 and 13, with a shorter first page and a
// longer second one besides.
INSTANTIATE_TEST_SUITE_P(Shop, Pages,
                         ::testing::Values(PageCase{10, "1/1", false}, PageCase{12, "1/1", false},
                                           PageCase{13, "1/2", true}, PageCase{23, "1/2", true}));

TEST_F(ShopTest, PlayGoesToTheMatchLoadingWithTheShopStillOpen) {
    openShop();
    // Drops the sounds recorded on the way to the shop, so that a match below can only come from
    // tapping "play".
    m_game->audio().clearCalls();
    tapNamed("play");
    const auto& calls = m_game->audio().calls();
    EXPECT_NE(
        std::find_if(calls.begin(), calls.end(),
                     [](const std::string& c) { return c.find("sound/startGame.ogg") != std::string::npos; }),
        calls.end());
    step();
    // find() also looks through both scenes of a running transition, so the loading scene is found
    // without waiting for the change to finish.
    EXPECT_NE(find<AxLoadresScene>(), nullptr);
    EXPECT_EQ(find<AxLoadresScene>()->getType(), AxLoadingType::Match);
}

}  // namespace
}  // namespace shell_test
